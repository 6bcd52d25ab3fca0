// A new version of the site on the server replaces the installed one at the next start, and a
// page never runs a mixed set of files. Two builds of the same game that differ in their
// version (make web-test builds the second one, brickstorm-web-next) are served from one
// address, the way a deploy swaps the folder behind a running server:
//
// - for each way a server may speak about caching (nothing, old file dates, a day's max-age):
//   load version A and reload it (the service worker and the browser's HTTP cache both hold
//   A), switch the folder to B, reload: B runs, whole; and B starts offline afterwards;
// - a folder caught half-way through the copy (B's page with A's program): the installed A
//   keeps running, whole, and B takes over once the copy is complete; a browser with nothing
//   installed refuses the mixed set and says so, instead of starting it;
// - caches of this origin named like a build whose completion mark cannot be read: the
//   installed build starts, offline and online, and those caches are deleted; a kept build
//   whose own mark cannot be read is downloaded again.
//
//   node update-test.mjs --site build-web/site --next build-web/site-next
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import { option, requireSite, serveSite, launchBrowser, phoneContext, watchConsole, isErrorLine, checks, debugHook,
  waitFor, expectErrors } from './harness.mjs';

const siteA = path.resolve(option('--site', 'build-web/site'));
const siteB = path.resolve(option('--next', 'build-web/site-next'));
requireSite(siteA);
requireSite(siteB);

const buildOf = (site) => /data-build="([0-9a-f]+)"/.exec(fs.readFileSync(path.join(site, 'index.html'), 'utf8'))?.[1];
const A = buildOf(siteA), B = buildOf(siteB);

// The half-copied folder, in a temporary folder of its own.
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'brickstorm-update-'));
const half = path.join(scratch, 'half');
fs.cpSync(siteB, half, { recursive: true });
fs.copyFileSync(path.join(siteA, 'brickstorm.wasm'), path.join(half, 'brickstorm.wasm'));

const { check, finish } = checks();
const server = await serveSite({ root: siteA });
const browser = await launchBrowser();

// What runs in a page: the build its page and scripts belong to, and the version the
// program itself reports. A mixed set shows as a version that is not its build's.
async function running(page) {
  const hook = debugHook(page);
  await hook.waitReady(20000);
  const stats = await hook.stats();
  return { build: await page.evaluate(() => Module.brickstormBuild), version: stats.version };
}
const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
// A first visit to A, served with these headers, until its service worker runs the page.
async function installA(page, headers) {
  server.headers = headers;
  server.root = siteA;
  await page.goto(`${server.origin}/`);
  await running(page);
  await controlled(page);
}
// A reload and what it runs, or why it did not load.
const reloaded = (page) => page.reload().then(() => running(page)).catch((e) => ({ error: e.message.split('\n')[0] }));
const COMPLETE = 'brickstorm-complete';
// Completion marks the worker cannot read, each in a cache of its own named like a build.
const BAD_MARKS = [
  { what: 'not JSON', text: '{"build": ' },
  { what: 'JSON, not a mark', text: 'null' },
  { what: "another cache's mark, the newest", text: JSON.stringify({ build: 'elsewhere', installed: Date.now() + 1e9 }) },
];
const putMark = (page, name, text) => page.evaluate(async ({ name, text, complete }) => {
  await (await caches.open(name)).put(complete, new Response(text));
}, { name, text, complete: COMPLETE });
const cacheNames = (page) => page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('brickstorm-')));

async function session(what, body) {
  const context = await phoneContext(browser);
  const page = await context.newPage();
  const lines = [];
  watchConsole(page, lines, what);
  try {
    await body(page, context, lines);
  } catch (e) {
    check(false, `${what}: the run finished`, e.stack || String(e));
  } finally {
    await context.close();
  }
}

try {
  check(A && B && A !== B, 'the two builds have different ids', `${A} and ${B}`);
  let versionA = null, versionB = null;

  for (const headers of ['none', 'old-files', 'max-age']) {
    await session(`[${headers}]`, async (page, context, lines) => {
      server.headers = headers;
      server.root = siteA;
      await page.goto(`${server.origin}/`);
      const first = await running(page);
      versionA = first.version;
      await controlled(page);
      await page.reload();
      const again = await running(page);
      check(again.build === A && again.version === versionA, `[${headers}] version A runs, installed`, JSON.stringify(again));

      server.root = siteB;
      await page.reload();
      const next = await running(page);
      versionB = next.version;
      check(next.build === B && next.version !== versionA, `[${headers}] after the switch, one reload runs version B`,
        `${JSON.stringify(next)}, A was ${versionA}`);
      const names = await waitFor(async () => { const n = await cacheNames(page); return n.length === 1 ? n : null; }, 5000);
      check(names && names[0] === `brickstorm-${B}`, `[${headers}] only B is kept for offline play`, JSON.stringify(await cacheNames(page)));

      await context.setOffline(true);
      await page.reload();
      const offline = await running(page);
      check(offline.build === B && offline.version === versionB, `[${headers}] offline, B starts`, JSON.stringify(offline));
      const errors = lines.filter(isErrorLine);
      check(errors.length === 0, `[${headers}] no errors in the page console`, errors.slice(0, 3).join(' | '));
    });
  }

  await session('[half-copied, installed]', async (page, context, lines) => {
    await installA(page, 'max-age');
    server.root = half;
    await page.reload();
    const during = await running(page);
    check(during.build === A && during.version === versionA, 'a half-copied folder: the installed A runs on, whole',
      JSON.stringify(during));
    check(!(await cacheNames(page)).includes(`brickstorm-${B}`), 'a half-copied folder is not installed');
    server.root = siteB;
    await page.reload();
    const after = await running(page);
    check(after.build === B && after.version === versionB, 'once the copy is complete, B runs', JSON.stringify(after));
    const errors = lines.filter(isErrorLine);
    check(errors.length === 0, 'no errors in the page console', errors.slice(0, 3).join(' | '));
  });

  await session('[unreadable marks]', async (page, context, lines) => {
    await installA(page, 'no-cache');
    const onlyA = async () => JSON.stringify(await cacheNames(page)) === JSON.stringify([`brickstorm-${A}`]);
    for (const offline of [true, false]) {
      const where = offline ? 'offline' : 'online';
      expectErrors(`${where}: a warning for each cache with an unreadable mark, that it is deleted`);
      for (const [i, bad] of BAD_MARKS.entries()) await putMark(page, `brickstorm-broken-${i}`, bad.text);
      await context.setOffline(offline);
      const loaded = await reloaded(page);
      check(loaded.build === A && loaded.version === versionA,
        `${where}, beside marks that cannot be read (${BAD_MARKS.map((b) => b.what).join('; ')}), A starts`, JSON.stringify(loaded));
      check(await waitFor(onlyA, 5000), `${where}: those caches are deleted`, JSON.stringify(await cacheNames(page).catch(() => null)));
    }
    expectErrors("a warning that A's own cache is deleted, its mark unreadable");
    await putMark(page, `brickstorm-${A}`, BAD_MARKS[0].text);
    const again = await reloaded(page);
    const mark = () => page.evaluate(async ({ name, complete }) => {
      const response = await (await caches.open(name)).match(complete);
      try { return (await response.json()).build; } catch (e) { return null; }
    }, { name: `brickstorm-${A}`, complete: COMPLETE });
    check(again.build === A && await waitFor(async () => (await mark()) === A, 5000),
      "A's own mark cannot be read: A runs, downloaded and kept again", `${JSON.stringify(again)}, mark of ${await mark()}`);
    await context.setOffline(true);
    const offline = await reloaded(page);
    check(offline.build === A, 'and starts offline', JSON.stringify(offline));
    const errors = lines.filter(isErrorLine);
    check(errors.length === 0, 'no errors in the page console', errors.slice(0, 3).join(' | '));
  });

  await session('[half-copied, first visit]', async (page) => {
    expectErrors('the browser refuses the half-copied program by its integrity hash, at the first try and at the one ' +
      'fresh start: each time two errors of the refusal and a warning that the program did not load');
    server.headers = 'no-cache';
    server.root = half;
    await page.goto(`${server.origin}/`);
    // One fresh start is tried (a stale page is the likelier cause), then the page says so.
    const refused = await page.waitForFunction(
      () => /could not be loaded/.test(document.getElementById('status')?.textContent || ''), null, { timeout: 15000 })
      .then(() => true, () => false);
    const ready = await page.evaluate(() => Module.brickstormReady);
    check(refused && !ready, 'a first visit to a half-copied folder refuses the mixed set and says so',
      await page.evaluate(() => document.getElementById('status')?.textContent));
  });
} catch (e) {
  check(false, 'the run finished', e.stack || String(e));
} finally {
  await browser.close();
  await server.close();
  fs.rmSync(scratch, { recursive: true, force: true });
}
finish();
