// What the browser tests share: a static server for a built site, Debian's chromium on a
// phone-sized touch screen, the page's console, checks, and the debug hook.
import fs from 'node:fs';
import { spawn } from 'node:child_process';
import http from 'node:http';
import net from 'node:net';
import path from 'node:path';
import process from 'node:process';
import { chromium } from 'playwright-core';

export const VIEWPORT = { width: 412, height: 915 };
export const SCALE = 2.625;
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export function option(name, fallback) {
  const args = process.argv.slice(2);
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
}

export function requireSite(site) {
  if (!fs.existsSync(path.join(site, 'brickstorm.wasm'))) {
    console.error(`no built page in ${site} (run make web first)`);
    process.exit(2);
  }
}

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json' };
// What a server says about caching, from nothing at all to a day's freshness. 'old-files' is
// a plain static server over files copied with their old dates, which browsers then keep for
// days by their own rule (a tenth of the file's age).
const MONTH_AGO = new Date(Date.now() - 30 * 24 * 3600 * 1000).toUTCString();
export const CACHE_HEADERS = {
  'no-cache': { 'Cache-Control': 'no-cache' },
  'none': {},
  'old-files': { 'Last-Modified': MONTH_AGO },
  'max-age': { 'Cache-Control': 'public, max-age=86400', 'Last-Modified': MONTH_AGO },
};

// A plain static server on a free port of 127.0.0.1 (the page needs http for its service
// worker and IndexedDB). `root` and `headers` may change between requests, as a deploy
// changes the folder behind a running server; `delay(file)` holds a file back; while
// `unreachable` is set every request's connection is dropped unanswered, as for a browser
// without a connection, and not counted in `requests`.
export async function serveSite({ root, headers = 'no-cache', delay = () => 0 }) {
  const state = { root: path.resolve(root), headers, delay, requests: [], unreachable: false };
  const server = http.createServer((req, res) => {
    if (state.unreachable) { req.socket.destroy(); return; }
    const url = new URL(req.url, 'http://localhost');
    const base = state.root;
    let file = path.join(base, decodeURIComponent(url.pathname));
    if (!file.startsWith(base)) { res.writeHead(403); res.end(); return; }
    state.requests.push(url.pathname + url.search);
    // Asked by browsers for any page that names no icon, such as site.json shown as a page.
    if (url.pathname === '/favicon.ico') { res.writeHead(204); res.end(); return; }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404); res.end('not found'); return; }
      const send = () => {
        res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
          ...CACHE_HEADERS[state.headers] });
        res.end(data);
      };
      const ms = state.delay(file);
      if (ms > 0) setTimeout(send, ms); else send();
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  state.origin = `http://127.0.0.1:${server.address().port}`;
  state.close = () => new Promise((resolve) => server.close(resolve));
  return state;
}

// Debian's chromium, never a downloaded one; the sandbox is left on unless we are root.
export async function launchBrowser(browserPath = option('--browser', '/usr/bin/chromium')) {
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: browserPath, headless: true, args });
}

export function phoneContext(browser) {
  return browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: SCALE, isMobile: true, hasTouch: true });
}

// The page's console goes to ours as it comes, and is kept for the error check at the end.
export function watchConsole(page, lines, label = 'page') {
  page.on('console', (m) => {
    const text = m.text();
    if (/GL Driver Message/.test(text)) return;  // software WebGL's notes on reading pixels back
    lines.push(text);
    console.log(`     ${label} ${m.type()}: ${text}`);
  });
  page.on('pageerror', (e) => {
    lines.push(`page error: ${e.message}`);
    console.log(`     ${label} error: ${e.stack || e.message}`);
  });
}

export const isErrorLine = (line) => /error|abort|exception/i.test(line);

// check(condition, what, detail) prints one line; failures() counts the checks that failed;
// finish() ends the run as every test runner of the project does, with one line of the counts,
// and exits 0 only when none failed.
export function checks() {
  let passes = 0;
  let failures = 0;
  const check = (condition, what, detail = '') => {
    console.log(`${condition ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
    if (condition) passes++;
    else failures++;
  };
  const finish = () => {
    console.log(`${passes} passed, ${failures} failed`);
    process.exit(failures === 0 ? 0 : 1);
  };
  return { check, failures: () => failures, finish };
}

// Error lines a test brings about on purpose are announced before they come, so that a reader
// of the log tells them from real ones.
export function expectErrors(what) {
  console.log(`     expected now: ${what}`);
}

// The debug hook of one page (Module.brickstormDebug), and the game's own figures.
export function debugHook(page) {
  const run = (line) => page.evaluate((l) => Module.brickstormDebug(l), line);
  const runOk = async (line) => {
    const reply = await run(line);
    if (reply.startsWith('ERROR')) throw new Error(`${line}: ${reply}`);
    return reply;
  };
  const values = async (...keys) => JSON.parse(await runOk(`print ${keys.join(' ')}`));
  return {
    run,
    runOk,
    stats: async () => JSON.parse(await runOk('web-stats')),
    values,
    value: async (key) => (await values(key))[key],
    waitReady: (ms = 30000) => page.waitForFunction(() => window.Module && Module.brickstormReady === true, null, { timeout: ms }),
  };
}

export async function waitFor(test, ms = 5000) {
  const end = Date.now() + ms;
  for (;;) {
    const got = await test();
    if (got || Date.now() > end) return got;
    await sleep(50);
  }
}

export function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => { const { port } = probe.address(); probe.close(() => resolve(port)); });
  });
}

// A virtual display (Xvfb) for a browser with a window; Xvfb picks a free display itself and
// writes its number to the given descriptor. stop() ends it.
export function startDisplay({ width = 1024, height = 1024 } = {}) {
  return new Promise((resolve, reject) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${width}x${height}x24`, '-nolisten', 'tcp'],
      { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    let text = '';
    xvfb.on('error', reject);
    xvfb.on('exit', (code) => reject(new Error(`Xvfb stopped (${code})`)));
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve({ process: xvfb, display: `:${text.trim()}`, stop: () => { xvfb.removeAllListeners('exit'); xvfb.kill(); } });
    });
  });
}
