// Plays the web build in Debian's chromium on a phone-sized touch screen: start-up at the
// device's pixel ratio, the safe area, a real finger steering the racket, sound after the
// first tap, pausing in a hidden tab, saved files surviving a reload, and offline play.
//
//   node browser-test.mjs --site build-web/site [--screenshot docs/images/web.png] [--perf]
//
// Exit code 0 when every check held. --perf also measures frames per second with the
// sprite stress scene and prints it (a figure for the docs, not a pass/fail check).
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import process from 'node:process';
import { chromium } from 'playwright-core';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const site = path.resolve(option('--site', 'build-web/site'));
const screenshotPath = option('--screenshot', '');
const perf = args.includes('--perf');
const browserPath = option('--browser', '/usr/bin/chromium');

const VIEWPORT = { width: 412, height: 915 };
const SCALE = 2.625;

if (!fs.existsSync(path.join(site, 'brickstorm.wasm'))) {
  console.error(`no built page in ${site} (run make web first)`);
  process.exit(2);
}

// A plain static server: the page must come over http for the service worker and IndexedDB.
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json' };
const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://localhost');
  let file = path.join(site, decodeURIComponent(url.pathname));
  if (!file.startsWith(site)) { res.writeHead(403); res.end(); return; }
  if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
  fs.readFile(file, (err, data) => {
    if (err) { res.writeHead(404); res.end('not found'); return; }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
    res.end(data);
  });
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

let failures = 0;
function check(condition, what, detail = '') {
  console.log(`${condition ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  if (!condition) failures++;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const launchArgs = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];
if (process.getuid && process.getuid() === 0) launchArgs.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: browserPath, headless: true, args: launchArgs });
const context = await browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: SCALE, isMobile: true, hasTouch: true });
const page = await context.newPage();
const consoleLines = [];
page.on('console', (m) => consoleLines.push(m.text()));
page.on('pageerror', (e) => consoleLines.push(`page error: ${e.message}`));

const run = (line) => page.evaluate((l) => Module.ccall('brickstorm_debug', 'string', ['string'], [l]), line);
async function runOk(line) {
  const reply = await run(line);
  if (reply.startsWith('ERROR')) throw new Error(`${line}: ${reply}`);
  return reply;
}
const stats = async () => JSON.parse(await runOk('web-stats'));
const value = async (key) => Object.values(JSON.parse(await runOk(`print ${key}`)))[0];
async function waitReady() {
  await page.waitForFunction(() => window.Module && Module.ccall &&
    !Module.ccall('brickstorm_debug', 'string', ['string'], ['web-stats']).startsWith('ERROR'), null, { timeout: 30000 });
}
// World position to a CSS pixel of the page, by the engine's own camera numbers.
async function worldToCss(x, y) {
  const s = await stats();
  const size = await value('Global.m_Camera.orthographicSize');
  const ppu = s.height / (2 * size);  // the camera sits at the origin
  return { x: (x * ppu + s.width / 2) / s.pixelRatio, y: (s.height - (y * ppu + s.height / 2)) / s.pixelRatio };
}
// Colours of canvas pixels, sampled in the page (points in CSS pixels).
async function samplePixels(points) {
  return page.evaluate((pts) => {
    const canvas = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = canvas.width; copy.height = canvas.height;
    const c = copy.getContext('2d');
    c.drawImage(canvas, 0, 0);
    const ratio = canvas.width / canvas.getBoundingClientRect().width;
    return pts.map((p) => Array.from(c.getImageData(Math.round(p.x * ratio), Math.round(p.y * ratio), 1, 1).data));
  }, points);
}

try {
  await page.goto(`${origin}/`);
  await waitReady();

  // --- Start-up at the phone's pixel ratio ---------------------------------------------------
  let s = await stats();
  const expectW = Math.round(VIEWPORT.width * SCALE), expectH = Math.round(VIEWPORT.height * SCALE);
  check(s.width === expectW && s.height === expectH, 'screen is the canvas at the device pixel ratio',
    `${s.width}x${s.height}, want ${expectW}x${expectH}`);
  const backing = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  check(backing[0] === s.width && backing[1] === s.height, 'canvas backing store matches', backing.join('x'));
  check(s.renderer !== 'none', 'a renderer was found', s.renderer);
  check(await value('GC.m_CurrentGameState') === 'MAIN_MENU', 'start-up ends in the main menu');
  const f0 = s.frames;
  await sleep(500);
  s = await stats();
  check(s.frames > f0 + 5, 'the frame loop runs', `${s.frames - f0} frames in 0.5 s`);

  // --- Safe area: the probe's padding, in pixels from the bottom-left ---------------------------
  await page.evaluate(() => {
    document.getElementById('safe-area-probe').style.padding = '24px 0px 34px 0px';
    window.dispatchEvent(new Event('resize'));
  });
  await sleep(100);
  s = await stats();
  const [sx, sy, sw, sh] = s.safeArea;
  check(sx === 0 && Math.abs(sy - 34 * SCALE) < 0.6 && sw === s.width && Math.abs(sh - (s.height - 58 * SCALE)) < 0.6,
    'safe area from the insets, origin bottom-left', s.safeArea.join(','));
  await page.evaluate(() => { document.getElementById('safe-area-probe').style.padding = ''; window.dispatchEvent(new Event('resize')); });

  // --- Into play --------------------------------------------------------------------------------
  // The menu panels have no buttons laid out yet in this build, so the way to a stage is the
  // debug hook; everything from the first touch on is real touch input.
  await runOk('push GC mySetGameMode NORMAL NORMAL');
  await runOk('push GC loadStage 0');
  if (await value('count.breakableBlocks') === 0) {
    console.log('     stage 0 is empty (stand-in designs): filling it with blocks');
    await runOk('web-fill-stage');
  }
  await runOk('push GC setCurrentGameState PLAY_____START');
  check(await value('GC.m_CurrentGameState') === 'PLAY_____TOUCH_WAIT', 'a stage is waiting for the first touch');
  check(!(await stats()).audioUnlocked, 'sound is locked before any tap');

  // A real tap under the touch limit puts the racket under the finger and launches.
  const limit = await value('GC.m_TouchLimitYforRacketMove');
  const tapAt = await worldToCss(4.0, limit - 6);
  await page.touchscreen.tap(tapAt.x, tapAt.y);
  await sleep(150);
  const afterTap = await value('GC.m_CurrentGameState');
  // Without a ball in play the game moves on at once (a lost ball, or game over), but only
  // after passing through play.
  const launched = afterTap === 'PLAY_____PLAYING' || await value('GC.m_PreviousGameState') === 'PLAY_____PLAYING';
  check(launched, 'the tap launched into play', afterTap);
  if (await value('count.balls') === 0) {
    // Launching is still a stand-in that makes no ball, so the ball was "lost" at once.
    console.log('     launching made no ball (stand-in ball code): holding one in play');
    await runOk('web-hold-ball');
    await runOk('push GC setCurrentGameState PLAY_____PLAYING');
  }
  const tappedX = await value('RacketClass.m_RacketClass.posX');
  check(Math.abs(tappedX - 4.0) < 0.2, 'the tap put the racket under the finger', `posX ${tappedX}, finger at 4`);
  await sleep(200);
  s = await stats();
  check(s.audioUnlocked, 'the first tap unlocked sound');
  const started = s.audioStarted;
  await runOk('web-beep');
  check((await stats()).audioStarted === started + 1, 'a clip played through WebAudio');

  // A finger held and dragged steers the racket to where it is (control type 0).
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const target = await worldToCss(-6.5, limit - 8);
  await touch('touchStart', [{ x: 300, y: target.y }]);
  await sleep(80);
  for (let i = 1; i <= 6; i++) {
    await touch('touchMove', [{ x: 300 + (target.x - 300) * i / 6, y: target.y }]);
    await sleep(40);
  }
  await sleep(100);
  const racketX = await value('RacketClass.m_RacketClass.posX');
  check(Math.abs(racketX - -6.5) < 0.2, 'the racket follows the finger', `posX ${racketX}, finger at -6.5`);
  await touch('touchEnd', []);

  // A few seconds of play at the page's real frame rate.
  const before = await stats();
  const wallStart = Date.now();
  await sleep(3000);
  const after = await stats();
  const wall = (Date.now() - wallStart) / 1000;
  check(Math.abs((after.realtime - before.realtime) - wall) < 0.5, 'the engine clock follows real time',
    `${(after.realtime - before.realtime).toFixed(2)} s in ${wall.toFixed(2)} s`);
  const inPlay = await value('GC.m_CurrentGameState');
  check(inPlay === 'PLAY_____PLAYING' || inPlay === 'PLAY_____TOUCH_WAIT', 'still in play after 3 s', inPlay);
  console.log(`     balls in play: ${await value('count.balls')} (launching comes with the ball physics)`);

  // The picture: racket where the game put it, blocks in their cells, the back plate, and
  // black outside the field.
  const racketY = await value('RacketClass.m_RacketClass.posY');
  const limitY = await value('Global.m_LimitY');
  const points = [await worldToCss(racketX, racketY), await worldToCss(0, racketY + 6),
    await worldToCss(0, limitY + 1.5), await worldToCss(-11.25 + 0.25, limitY - 0.25 - 2 * 0.5),
    await worldToCss(11.25 - 0.25, limitY - 0.25 - 18 * 0.5)];
  const [racketPx, platePx, outsidePx, redPx, lowerPx] = await samplePixels(points);
  check(racketPx[0] > 120 && racketPx[1] > 120 && racketPx[2] > 140, 'racket pixels are light', racketPx.join(','));
  check(platePx[2] > platePx[0] && platePx[2] >= 20 && platePx[2] < 80, 'back plate is its dark blue', platePx.join(','));
  check(outsidePx[0] < 10 && outsidePx[1] < 10 && outsidePx[2] < 10, 'above the field is black', outsidePx.join(','));
  check(redPx[0] > 150 && redPx[1] < 60 && redPx[2] < 60, 'the top band of blocks is red', redPx.join(','));
  check(lowerPx[0] + lowerPx[1] + lowerPx[2] > 150 && !(lowerPx[0] > 150 && lowerPx[1] < 60),
    'a lower band has another colour', lowerPx.join(','));
  // Text on a panel, through the user-interface path the game's panels take.
  await runOk('web-label Brickstorm on the web');
  await sleep(200);
  const row = [];
  for (let x = 0.2; x <= 0.8; x += 0.01) row.push({ x: VIEWPORT.width * x, y: VIEWPORT.height * 0.07 });
  const rowPx = await samplePixels(row);
  const bright = rowPx.filter((p) => p[0] > 200 && p[1] > 200 && p[2] > 200).length;
  const panel = rowPx.filter((p) => p[2] > 90 && p[0] < 90).length;
  check(bright >= 3 && panel >= 10, 'a label draws white text on its panel', `${bright} text, ${panel} panel pixels`);
  if (screenshotPath) {
    fs.mkdirSync(path.dirname(path.resolve(screenshotPath)), { recursive: true });
    await page.screenshot({ path: screenshotPath, scale: 'css' });
    console.log(`     screenshot: ${screenshotPath}`);
  }

  // --- A hidden tab pauses and stops the loop --------------------------------------------------
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const pausesBefore = (await stats()).pauseLogs;
  const stateBeforeHiding = await value('GC.m_CurrentGameState');
  await setHidden(true);
  const hiddenAt = await stats();
  await sleep(1500);
  const stillHidden = await stats();
  check(stillHidden.hidden && stillHidden.frames === hiddenAt.frames, 'no frames while hidden',
    `${stillHidden.frames - hiddenAt.frames} frames`);
  check(stillHidden.pauseLogs === pausesBefore + 1, 'the game heard the pause');
  if (stateBeforeHiding === 'PLAY_____PLAYING') {
    check(await value('GC.m_CurrentGameState') === 'PAUSE', 'play went to the pause screen');
  }
  await setHidden(false);
  await sleep(300);
  const back = await stats();
  check(back.frames > hiddenAt.frames, 'frames again when visible');
  check(back.realtime - hiddenAt.realtime < 0.9, 'the time away is not played as one burst',
    `clock moved ${(back.realtime - hiddenAt.realtime).toFixed(2)} s over 1.8 s`);

  // --- Many sprites: frames per second (a figure, not a check) ----------------------------------
  if (perf) {
    await runOk('push GC mySetGameMode MORE_BRICKS NORMAL');
    await runOk('push GC loadStage 0');
    await runOk('push GC setCurrentGameState PLAY_____TOUCH_WAIT');
    const stress = JSON.parse(await runOk('web-stress'));
    await sleep(1000);
    const a = await stats();
    const t0 = Date.now();
    await sleep(5000);
    const b = await stats();
    const fps = (b.frames - a.frames) / ((Date.now() - t0) / 1000);
    console.log(`perf: ${fps.toFixed(1)} frames/s with ${stress.blocks} blocks and ${stress.balls} balls ` +
      `(${b.quads} quads, ${b.renderer}, ${b.width}x${b.height}, ${b.drawMs.toFixed(1)} ms to batch)`);
    const [blockPx] = await samplePixels([await worldToCss(-22.75 + 0.25, (await value('Global.m_LimitY')) - 0.25)]);
    check(blockPx[0] + blockPx[1] + blockPx[2] > 150, 'stress scene: the corner block is drawn', blockPx.join(','));
  }

  // --- Saved files survive a reload -----------------------------------------------------------------
  const token = `${Date.now() % 100000}`;
  await runOk(`web-write web_check.txt ${token}`);
  await runOk('app-pause');  // the game's own saves, when it has them
  await runOk('web-flush');
  await page.waitForFunction(() => !Module.brickstormStorage.busy, null, { timeout: 10000 });
  const listing = (await runOk('web-list')).trim().split(/\s+/).filter(Boolean);
  await page.reload();
  await waitReady();
  check((await runOk('web-read web_check.txt')).trim() === token, 'a file in the data folder survives a reload');
  const gameFiles = listing.filter((n) => n !== 'web_check.txt');
  if (gameFiles.length === 0) {
    console.log('     the game wrote no save files yet; only the data folder round trip was checked');
  } else {
    const reloaded = (await runOk('web-list')).trim().split(/\s+/).filter(Boolean);
    check(gameFiles.every((n) => reloaded.includes(n)), 'the game\'s save files survive a reload', gameFiles.join(' '));
  }

  // --- Offline: the service worker serves the page ------------------------------------------------------
  const cached = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const cache = await caches.open(names.find((n) => n.startsWith('brickstorm-')));
    return !!(await cache.match('brickstorm.wasm'));
  });
  check(cached, 'the service worker cached the program');
  await context.setOffline(true);
  await page.reload();
  await waitReady();
  check((await runOk('web-read web_check.txt')).trim() === token, 'offline: the page starts and has its data');
  await context.setOffline(false);
} catch (e) {
  check(false, 'the run finished', e.stack || String(e));
} finally {
  const errors = consoleLines.filter((l) => /error|abort/i.test(l));
  check(errors.length === 0, 'no errors in the page console', errors.slice(0, 3).join(' | '));
  await browser.close();
  server.close();
}
process.exit(failures === 0 ? 0 : 1);
