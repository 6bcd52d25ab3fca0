// Offline play: the page and the program are kept in a cache named after their build, so a
// new build replaces the old files as a whole and never mixes a new .js with an old .wasm.
const CACHE = 'brickstorm-@BUILD_ID@';
const FILES = [
  './',
  'index.html',
  'boot.js',
  'brickstorm.js',
  'brickstorm.wasm',
  'manifest.webmanifest',
  'icons/icon-192.png',
  'icons/icon-512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('brickstorm-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      // The query string only picks options of the page (?renderer=2d); the file is the same.
      cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});
