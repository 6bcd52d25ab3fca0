// Offline play. The cache holds one build of the site, whole and checked: every file is
// fetched past the browser's HTTP cache and must match the hash the build wrote here, or
// the new version is not installed at all and the one before keeps running. The page asks
// for its scripts and the program under the build id (boot.js?v=ID), so whichever cache
// answers, one page only ever gets the files of its own build. assemble-site.cmake fills in
// the id and the list.
const BUILD = '@BUILD_ID@';
const CACHE = 'brickstorm-' + BUILD;
const FILES = [
@SITE_FILES@
];
const PAGE = 'index.html';
// Written last, once every file is in: a cache without it is an unfinished one.
const COMPLETE = 'brickstorm-complete';
// How long a start waits for a new version to be looked for and installed before it goes on
// with the installed one (the new one then takes over at the next start).
const UPDATE_WAIT_MS = 4000;

async function fill() {
  const cache = await caches.open(CACHE);
  try {
    const responses = await Promise.all(FILES.map(async (file) => {
      const response = await fetch(new Request(file.url, { cache: 'no-store', integrity: file.integrity }));
      if (!response.ok) throw new Error(`${file.url}: HTTP ${response.status}`);
      return response;
    }));
    await Promise.all(FILES.map((file, i) => cache.put(file.url, responses[i])));
    await cache.put(COMPLETE, new Response(JSON.stringify({ build: BUILD, installed: Date.now() })));
  } catch (e) {
    await caches.delete(CACHE);
    throw e;
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(fill().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('brickstorm-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Looks for a new version of the worker and, when there is one, waits for it to install.
async function update() {
  if (!navigator.onLine) return;
  const registration = self.registration;
  await registration.update();
  const worker = registration.installing;
  if (!worker) return;
  await new Promise((resolve) => {
    const settled = () => worker.state !== 'installing';
    if (settled()) { resolve(); return; }
    worker.addEventListener('statechange', () => { if (settled()) resolve(); });
  });
}

// The complete cache installed last: this worker's own, or a newer one that has just been
// installed and is taking over.
async function newestCache() {
  let best = null, bestTime = -1;
  for (const name of await caches.keys()) {
    if (!name.startsWith('brickstorm-')) continue;
    const cache = await caches.open(name);
    const mark = await cache.match(COMPLETE);
    if (!mark) continue;
    const { installed } = await mark.json();
    if (installed > bestTime) { best = cache; bestTime = installed; }
  }
  return best;
}

async function startPage(request) {
  await Promise.race([update().catch(() => {}), sleep(UPDATE_WAIT_MS)]);
  const cache = await newestCache();
  const page = cache && await cache.match(PAGE);
  return page || fetch(request);
}

async function file(request) {
  const own = await (await caches.open(CACHE)).match(request);
  return own || (await caches.match(request)) || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // A start of the page, whatever its query (?renderer=2d only picks an option of the page).
  const home = new URL(self.registration.scope).pathname;
  if (request.mode === 'navigate' && (url.pathname === home || url.pathname === home + PAGE)) {
    event.respondWith(startPage(request));
    return;
  }
  event.respondWith(file(request));
});
