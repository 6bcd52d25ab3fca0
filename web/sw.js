// Offline play, and new versions at the next start.
//
// A build of the site is kept in a cache of its own, whole and checked: every file is fetched
// past the browser's HTTP cache and must match the hash its build listed, or the build is not
// kept at all. The page asks for its scripts and the program under the build id
// (boot.js?v=ID), so whichever cache answers, a page only ever gets the files of its own build.
//
// At every start of the page the worker asks the server which build it has (site.json) and,
// when that is one it has not kept yet, downloads it before it answers, for a few seconds at
// most; so a new version runs at once, and if the download takes longer it goes on in the
// background and runs at the next start. This does not wait for the browser to update the
// worker itself, which it defers while a page is busy (a game always is).
//
// assemble-site.cmake fills in this build's id and files.
const BUILD = '@BUILD_ID@';
const FILES = [
@SITE_FILES@
];
const PREFIX = 'brickstorm-';
const PAGE = 'index.html';
// Written last, once every file of a build is in: a cache without it is unfinished.
const COMPLETE = 'brickstorm-complete';
const CHECK_MS = 3000;    // the longest a start waits for site.json
const INSTALL_MS = 8000;  // and then for a new build's files
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Builds being downloaded by this worker, so that two starts download one build once.
const filling = new Map();

// A kept build's completion mark, or null for a cache still being filled. A mark that cannot
// be read (not JSON, not this cache's, left by something else of this origin, damaged) makes
// its cache a broken build: it is deleted, never served.
async function markOf(name) {
  const response = await (await caches.open(name)).match(COMPLETE);
  if (!response) return null;
  try {
    const mark = await response.json();
    if (mark && typeof mark.build === 'string' && PREFIX + mark.build === name && Number.isFinite(mark.installed)) return mark;
  } catch (e) {
    // not JSON: as broken as a mark of the wrong shape
  }
  console.warn(`brickstorm: ${name} is deleted, its completion mark cannot be read`);
  await caches.delete(name);
  return null;
}

async function isComplete(build) {
  return (await caches.has(PREFIX + build)) && (await markOf(PREFIX + build)) !== null;
}

async function fillNow(build, files) {
  if (await isComplete(build)) return;
  const name = PREFIX + build;
  try {
    const responses = await Promise.all(files.map(async (file) => {
      const response = await fetch(new Request(file.url, { cache: 'no-store', integrity: file.integrity }));
      if (!response.ok) throw new Error(`${file.url}: HTTP ${response.status}`);
      return response;
    }));
    const cache = await caches.open(name);
    await Promise.all(files.map((file, i) => cache.put(file.url, responses[i])));
    await cache.put(COMPLETE, new Response(JSON.stringify({ build, installed: Date.now() })));
  } catch (e) {
    await caches.delete(name);
    throw e;
  }
}

function fill(build, files) {
  if (!filling.has(build)) filling.set(build, fillNow(build, files).finally(() => filling.delete(build)));
  return filling.get(build);
}

self.addEventListener('install', (event) => {
  event.waitUntil(fill(BUILD, FILES).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

// The build the server has now, or null when it cannot be asked (offline, slow, broken).
async function serverBuild() {
  if (!navigator.onLine) return null;
  try {
    const response = await Promise.race([fetch('site.json', { cache: 'no-store' }), sleep(CHECK_MS).then(() => null)]);
    if (!response || !response.ok) return null;
    const site = await response.json();
    return typeof site.build === 'string' && Array.isArray(site.files) ? site : null;
  } catch (e) {
    return null;
  }
}

// The kept builds, newest first.
async function keptBuilds() {
  const builds = [];
  for (const name of await caches.keys()) {
    if (!name.startsWith(PREFIX)) continue;
    const mark = await markOf(name);
    if (mark) builds.push(mark);
  }
  return builds.sort((a, b) => b.installed - a.installed);
}

// Only the build that was just started is kept (and any still downloading).
async function forgetAllBut(build) {
  for (const name of await caches.keys()) {
    const other = name.slice(PREFIX.length);
    if (name.startsWith(PREFIX) && other !== build && !filling.has(other)) await caches.delete(name);
  }
}

async function startPage(event) {
  const site = await serverBuild();
  if (site && !(await isComplete(site.build))) {
    const download = fill(site.build, site.files);
    event.waitUntil(download.catch(() => {}));
    await Promise.race([download.catch(() => {}), sleep(INSTALL_MS)]);
  }
  const kept = await keptBuilds();
  const chosen = (site && kept.find((b) => b.build === site.build)) || kept[0];
  if (!chosen) return fetch(event.request);
  const page = await (await caches.open(PREFIX + chosen.build)).match(PAGE);
  if (!page) return fetch(event.request);
  event.waitUntil(forgetAllBut(chosen.build));
  return page;
}

async function file(request) {
  return (await caches.match(request)) || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // A start of the page, whatever its query (?renderer=2d only picks an option of the page).
  const home = new URL(self.registration.scope).pathname;
  if (request.mode === 'navigate' && (url.pathname === home || url.pathname === home + PAGE)) {
    // Whatever goes wrong with the kept builds, the server can still start the page.
    event.respondWith(startPage(event).catch((e) => {
      console.warn(`brickstorm: the kept builds could not be used: ${e}`);
      return fetch(event.request);
    }));
    return;
  }
  event.respondWith(file(request));
});
