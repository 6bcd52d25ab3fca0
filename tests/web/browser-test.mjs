// Plays the web build in Debian's chromium on a phone-sized touch screen, with real touch
// events only: start-up at the device's pixel ratio, the menus tapped through into normal
// stage 0, a launched ball in play, the stage's colours on the screen, a full-screen ad that
// keeps the game's presses and closes with its button, the settings and the stage kept over
// a reload, the menus worked by keys and by a game controller, and offline play. The debug hook only reads the game (and, for the figures and
// for progress a player would need hours for, sets it up); it never presses anything.
//
//   node browser-test.mjs --site build-web/site [--screenshot docs/images/web.png] [--perf]
//                         [--screenshot-busy docs/images/web_effects.png]
//
// Exit code 0 when every check held. --perf also measures frames per second with 1,800
// balls on a more-bricks stage and prints it, and the page's frame work by part (the step,
// the batch, the hand-over) in both scenes, at full speed and under Chromium's 4x CPU
// throttling (figures for the docs, not checks).
import fs from 'node:fs';
import path from 'node:path';
import process from 'node:process';
import { VIEWPORT, SCALE, sleep, option, requireSite, serveSite, launchBrowser, phoneContext, watchConsole,
  isErrorLine, checks, debugHook, waitFor as waitUntil, expectErrors } from './harness.mjs';
import { describe, formatMs, measure, throttle } from './perf.mjs';

const args = process.argv.slice(2);
const site = path.resolve(option('--site', 'build-web/site'));
const screenshotPath = option('--screenshot', '');
const perf = args.includes('--perf');
// With --perf: the picture of the 1,800-ball field, effects and all.
const busyScreenshotPath = option('--screenshot-busy', '');
requireSite(site);

// While `slowProgram` is set the program arrives late, as over a phone's connection, which
// opens the gap between brickstorm.js running and the program being ready.
let slowProgram = true;
const server = await serveSite({ root: site, delay: (file) => (slowProgram && file.endsWith('.wasm') ? 1500 : 0) });
const origin = server.origin;

const { check, finish } = checks();
const browser = await launchBrowser();
const context = await phoneContext(browser);
const page = await context.newPage();
const consoleLines = [];
watchConsole(page, consoleLines);

const { runOk, stats, values, value, waitReady } = debugHook(page);
const waitFor = (what, test, ms = 5000) => waitUntil(test, ms);

// Engine pixels (origin bottom-left) to the page's CSS pixels, through the canvas's place.
async function pixelToCss(x, y) {
  const [s, box] = await Promise.all([stats(), page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  })]);
  return { x: box.left + x * box.width / s.width, y: box.top + (s.height - y) * box.height / s.height };
}
// World position to CSS pixels, by the camera the engine reports.
async function worldToCss(x, y) {
  const s = await stats();
  const [cx, cy, size] = s.camera;
  const ppu = s.height / (2 * size);
  return pixelToCss((x - cx) * ppu + s.width / 2, (y - cy) * ppu + s.height / 2);
}
async function elementRect(name) {
  const reply = JSON.parse(await runOk(`web-rect ${name}`));
  if (!reply.visible) throw new Error(`${name} is not on the screen`);
  return reply.rect;
}
// A real finger on the middle of a button, as the page's touch events deliver it.
async function tapElement(name) {
  const [x, y, w, h] = await elementRect(name);
  const at = await pixelToCss(x + w / 2, y + h / 2);
  await page.touchscreen.tap(at.x, at.y);
  await sleep(120);  // a press and a release take a frame each
}
const activePanel = () => value('ui.activePanel');
async function tapTo(name, panel) {
  await tapElement(name);
  const reached = await waitFor(`${panel}`, async () => (await activePanel()) === panel, 2000);
  if (!reached) throw new Error(`tapping ${name} did not lead to ${panel} (on ${await activePanel()})`);
}

// The screen wake lock as the browser holds it: 'held', 'released' or 'none' (never taken).
const wakeLock = () => page.evaluate(() => {
  const lock = Module.brickstormScreen.lock;
  return lock ? (lock.released ? 'released' : 'held') : 'none';
});
const waitWakeLock = (want) => waitFor('wake lock', async () => (await wakeLock()) === want, 2000);

// Colours of canvas pixels, sampled in the page (points in CSS pixels).
async function samplePixels(points) {
  return page.evaluate((pts) => {
    const canvas = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = canvas.width; copy.height = canvas.height;
    const c = copy.getContext('2d', { willReadFrequently: true });
    c.drawImage(canvas, 0, 0);
    const box = canvas.getBoundingClientRect();
    const ratio = canvas.width / box.width;
    return pts.map((p) => Array.from(c.getImageData(Math.round((p.x - box.left) * ratio),
      Math.round((p.y - box.top) * ratio), 1, 1).data));
  }, points);
}
// The colour table's block colours; a block's face is the painter's white under the tint, as
// in the window.
const BLOCK_COLOURS = { 12: [1, 0, 0], 4: [1, 0.65, 0], 3: [1, 1, 0], 2: [0, 1, 1], 1: [0, 1, 0], 11: [0.47, 0.47, 0.47] };
const FACE = 255;
function nearestCode(px) {
  let best = null, bestDistance = Infinity;
  for (const [code, rgb] of Object.entries(BLOCK_COLOURS)) {
    const d = Math.hypot(px[0] - rgb[0] * FACE, px[1] - rgb[1] * FACE, px[2] - rgb[2] * FACE);
    if (d < bestDistance) { best = Number(code); bestDistance = d; }
  }
  return bestDistance < 45 ? best : null;
}

try {
  // --- Start-up, with the program arriving late --------------------------------------------------
  await page.goto(`${origin}/`);
  // Before the program is ready every call into it must answer, not throw inside the runtime.
  await page.waitForFunction(() => window.Module && Module.brickstormDebug && Module.ccall);
  const early = await page.evaluate(() => {
    try { return Module.brickstormDebug('web-stats'); } catch (e) { return `threw ${e}`; }
  });
  check(early.startsWith('ERROR the game is still loading'), 'a call before the program is ready is turned away', early.trim());
  await waitReady();
  slowProgram = false;
  // The page's policy lets only the site's own script files run: an injected inline script
  // (the way outside text would get to the debug hook) does nothing.
  expectErrors('the page\'s policy refuses an injected inline script');
  const injected = await page.evaluate(async () => {
    window.injectedRan = false;
    const script = document.createElement('script');
    script.textContent = 'window.injectedRan = true;';
    document.body.appendChild(script);
    await new Promise((r) => setTimeout(r, 50));
    return window.injectedRan;
  });
  check(injected === false, 'an injected inline script is refused by the page\'s policy');

  let s = await stats();
  const expectW = Math.round(VIEWPORT.width * SCALE), expectH = Math.round(VIEWPORT.height * SCALE);
  check(s.width === expectW && s.height === expectH, 'screen is the canvas at the device pixel ratio',
    `${s.width}x${s.height}, want ${expectW}x${expectH}`);
  const backing = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  check(backing[0] === s.width && backing[1] === s.height, 'canvas backing store matches', backing.join('x'));
  check(s.renderer !== 'none', 'a renderer was found', s.renderer);
  check(await activePanel() === 'MainMenuPanelScript', 'start-up ends on the main menu');
  check(await wakeLock() === 'none', 'the menus leave the screen free to go dark');
  const f0 = s.frames;
  await sleep(500);
  s = await stats();
  check(s.frames > f0 + 5, 'the frame loop runs', `${s.frames - f0} frames in 0.5 s`);
  check(!s.audioUnlocked, 'sound is locked before any tap');

  // --- Safe area: the probe's padding, in pixels from the bottom-left ---------------------------
  await page.evaluate(() => {
    document.getElementById('safe-area-probe').style.padding = '24px 0px 34px 0px';
    window.dispatchEvent(new Event('resize'));
  });
  await sleep(150);
  s = await stats();
  const [sx, sy, sw, sh] = s.safeArea;
  check(sx === 0 && Math.abs(sy - 34 * SCALE) < 0.6 && sw === s.width && Math.abs(sh - (s.height - 58 * SCALE)) < 0.6,
    'safe area from the insets, origin bottom-left', s.safeArea.join(','));
  await page.evaluate(() => { document.getElementById('safe-area-probe').style.padding = ''; window.dispatchEvent(new Event('resize')); });
  await sleep(150);

  // --- Settings by taps: the other control type ----------------------------------------------------
  const firstControl = await value('SettingsPanelScript.m_ControlTypeIndex');
  const wantedControl = firstControl === 0 ? 1 : 0;
  await tapTo('MainMenuPanelScript/pushSettingsButton', 'SettingsPanelScript');
  check((await stats()).audioUnlocked, 'the first tap unlocked sound');
  await tapElement(`SettingsPanelScript/pushControl${wantedControl}Button`);
  check(await value('SettingsPanelScript.m_ControlTypeIndex') === wantedControl, 'a tap chose the other control type',
    `${firstControl} -> ${wantedControl}`);
  await tapTo('SettingsPanelScript/pushBackButton', 'MainMenuPanelScript');

  // --- Into normal stage 0 by the menus ----------------------------------------------------------------
  await tapTo('MainMenuPanelScript/pushSelectDifficultyButton', 'SelectDifficultyPanelScript');
  await tapTo('SelectDifficultyPanelScript/pushNormalButton', 'SelectLayoutPanelScript');
  await tapTo('SelectLayoutPanelScript/pushNormalButton', 'SelectLevelPanelScript');
  await tapTo('SelectLevelPanelScript/pushStartButton', 'PlayPanelScript');
  let v = await values('GC.m_CurrentGameState', 'GC.m_Layout', 'GC.m_DifficultyStatus', 'Global.stageNum_Normal_Normal');
  check(v['GC.m_CurrentGameState'] === 'PLAY_____TOUCH_WAIT' && v['GC.m_Layout'] === 'NORMAL' &&
    v['GC.m_DifficultyStatus'] === 'NORMAL' && v['Global.stageNum_Normal_Normal'] === 0,
    'the menus lead to normal stage 0, waiting for the launch', JSON.stringify(v));
  check(await waitWakeLock('held'), 'a stage in play keeps the screen on (Screen Wake Lock)', await wakeLock());

  // The hint before the launch sits halfway between the racket and the foot of the safe area
  // as the insets are now: insets that change after load, the window keeping its size, move it
  // by half as much.
  const hintMiddle = async () => {
    const [, y, , h] = await elementRect('FeedbackPanelScript/m_LaunchHintText');
    return y + h / 2;
  };
  const hintAtLoad = await hintMiddle();
  await page.evaluate(() => { document.getElementById('safe-area-probe').style.padding = '0px 0px 60px 0px'; });
  await sleep(250);
  const hintMoved = (await hintMiddle()) - hintAtLoad;
  check(Math.abs(hintMoved - 30 * SCALE) < 2, 'the launch hint follows insets that change after load',
    `moved ${hintMoved.toFixed(1)} px for a 60 px inset, safe area ${(await stats()).safeArea.join(',')}`);
  await page.evaluate(() => { document.getElementById('safe-area-probe').style.padding = ''; });
  await sleep(250);
  check(Math.abs((await hintMiddle()) - hintAtLoad) < 1, 'and goes back with them');

  // A tap in the lower quarter, under the racket's touch limit, launches.
  await page.touchscreen.tap(VIEWPORT.width * 0.5, VIEWPORT.height * 0.85);
  const launched = await waitFor('launch', async () => (await value('GC.m_CurrentGameState')) === 'PLAY_____PLAYING', 2000);
  check(launched, 'a tap below the touch limit launched the ball');
  check(await value('count.balls') >= 1, 'a ball is in play');

  // The finger steers the racket, by the control type chosen on the settings panel: to where
  // it is (0), or by as much as it moves (1).
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const limit = await value('GC.m_TouchLimitYforRacketMove');
  const from = await worldToCss(3.0, limit - 6), to = await worldToCss(-4.0, limit - 6);
  const racketBefore = await value('RacketClass.m_RacketClass.posX');
  await touch('touchStart', [{ x: from.x, y: from.y }]);
  await sleep(60);
  for (let i = 1; i <= 6; i++) {
    await touch('touchMove', [{ x: from.x + (to.x - from.x) * i / 6, y: from.y }]);
    await sleep(40);
  }
  await sleep(100);
  const racketX = await value('RacketClass.m_RacketClass.posX');
  await touch('touchEnd', []);
  if (wantedControl === 0) {
    check(Math.abs(racketX - -4.0) < 0.3, 'the racket goes to the finger (control type 0)', `posX ${racketX}, finger at -4`);
  } else {
    check(racketX < racketBefore - 3, 'the racket moves with the finger (control type 1)', `${racketBefore} -> ${racketX}`);
  }

  // A few seconds of play at the page's real frame rate, a finger under the ball the whole
  // time (control type 0 puts the racket under it); a lost ball is launched again.
  const before = await stats();
  const wallStart = Date.now();
  let fingerDown = false, relaunches = 0;
  while (Date.now() - wallStart < 4000) {
    const b = await values('GC.m_CurrentGameState', 'BallClass.m_BallClass[0].status', 'BallClass.m_BallClass[0].posX');
    if (b['GC.m_CurrentGameState'] === 'PLAY_____TOUCH_WAIT') {
      if (fingerDown) { await touch('touchEnd', []); fingerDown = false; }
      await page.touchscreen.tap(VIEWPORT.width * 0.5, VIEWPORT.height * 0.85);
      relaunches++;
      await sleep(100);
      continue;
    }
    const at = await worldToCss(b['BallClass.m_BallClass[0].status'] === 1 ? b['BallClass.m_BallClass[0].posX'] : 0, limit - 6);
    await touch(fingerDown ? 'touchMove' : 'touchStart', [{ x: at.x, y: at.y }]);
    fingerDown = true;
    await sleep(30);
  }
  const after = await stats();
  const wall = (Date.now() - wallStart) / 1000;
  const playFps = (after.frames - before.frames) / wall;
  const playWorkMs = (after.frameWorkMs - before.frameWorkMs) / Math.max(1, after.loopFrames - before.loopFrames);
  const playDrawMs = (after.drawMsTotal - before.drawMsTotal) / Math.max(1, after.loopFrames - before.loopFrames);
  const playHandOverMs = (after.handOverMsTotal - before.handOverMsTotal) / Math.max(1, after.loopFrames - before.loopFrames);
  check(Math.abs((after.realtime - before.realtime) - wall) < 0.5, 'the engine clock follows real time',
    `${(after.realtime - before.realtime).toFixed(2)} s in ${wall.toFixed(2)} s`);
  v = await values('GC.m_CurrentGameState', 'count.balls', 'count.breakableBlocks');
  check(v['GC.m_CurrentGameState'] === 'PLAY_____PLAYING' && v['count.balls'] >= 1, 'a ball still in play after 4 s',
    `${JSON.stringify(v)}, ${relaunches} relaunches`);
  check(after.audioStarted > before.audioStarted, 'the game\'s sounds play through WebAudio',
    `${after.audioStarted - before.audioStarted} clips started in play`);

  // --- The stage on the screen ---------------------------------------------------------------------------
  // Normal design 000: four bands of five rows (red, orange, yellow, cyan, green) in columns
  // 5 to 44, rows 3, 11, 19 and 27 on; an unbreakable grey row at 35; nothing in rows 8 to 10.
  const limitY = await value('Global.m_LimitY');
  const columns = 45;
  const cell = async (i, j) => worldToCss(-columns * 0.25 + 0.25 + 0.5 * i, limitY - 0.25 - 0.5 * j);
  const bandCodes = [12, 4, 3, 2, 1];
  const samples = [];
  for (const top of [3, 11, 19, 27]) {
    for (let r = 0; r < 5; r++) {
      for (let i = 6; i < 44; i += 3) samples.push({ i, j: top + r, want: bandCodes[r] });
    }
  }
  for (let i = 6; i < 44; i += 3) samples.push({ i, j: 35, want: 11 });
  for (let i = 6; i < 44; i += 5) samples.push({ i, j: 9, want: null });
  const pixels = await samplePixels(await Promise.all(samples.map((p) => cell(p.i, p.j))));
  const wrongByRow = {};
  let wrongBand = 0, bandTotal = 0, holesFilled = 0;
  samples.forEach((p, k) => {
    const got = nearestCode(pixels[k]);
    if (p.want === null) { if (got !== null) holesFilled++; return; }
    bandTotal++;
    // Play may have broken a few blocks already: an empty cell is no wrong colour.
    if (got !== p.want && got !== null) { wrongBand++; wrongByRow[p.j] = pixels[k].join(','); }
  });
  const empty = samples.filter((p, k) => p.want !== null && nearestCode(pixels[k]) === null).length;
  check(wrongBand === 0, 'every sampled block has its row\'s colour', Object.entries(wrongByRow).slice(0, 3).map(([j, c]) => `row ${j}: ${c}`).join('; '));
  check(empty < bandTotal * 0.25, 'most sampled cells of the bands hold a block', `${empty} of ${bandTotal} empty`);
  check(holesFilled === 0, 'the rows between the bands are empty', `${holesFilled} coloured`);
  // The ball where the game has it: a light disc over the dark back plate. Read in one go in
  // the page, between two frames, so the picture and the position are of the same frame.
  const ballProbe = await page.evaluate(() => {
    const read = (line) => JSON.parse(Module.brickstormDebug(line));
    const b = read('print BallClass.m_BallClass[0].status BallClass.m_BallClass[0].posX BallClass.m_BallClass[0].posY');
    const st = read('web-stats');
    const ppu = st.height / (2 * st.camera[2]);
    const px = (b['BallClass.m_BallClass[0].posX'] - st.camera[0]) * ppu + st.width / 2;
    const py = st.height - ((b['BallClass.m_BallClass[0].posY'] - st.camera[1]) * ppu + st.height / 2);
    const canvas = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = canvas.width; copy.height = canvas.height;
    const c = copy.getContext('2d', { willReadFrequently: true });
    c.drawImage(canvas, 0, 0);
    return { status: b['BallClass.m_BallClass[0].status'], at: [px, py].map(Math.round),
      rgb: Array.from(c.getImageData(Math.round(px), Math.round(py), 1, 1).data) };
  });
  check(ballProbe.status === 1 && ballProbe.rgb.slice(0, 3).every((c) => c > 150), 'the ball is drawn where the game has it',
    `${ballProbe.rgb.join(',')} at pixel ${ballProbe.at.join(',')}`);
  const ballsNow = await value('count.balls');
  if (screenshotPath) {
    fs.mkdirSync(path.dirname(path.resolve(screenshotPath)), { recursive: true });
    await page.screenshot({ path: screenshotPath, scale: 'device' });
    console.log(`     screenshot: ${screenshotPath} (${ballsNow} ball(s) in play)`);
  }
  if (fingerDown) await touch('touchEnd', []);

  // --- A full-screen ad: drawn, keeps the game's presses, closes with its button -------------------------
  await waitFor('interstitial', async () => (await value('ads.interstitial.ready')) === 1, 5000);
  await runOk('push AdControllerBase showInterstitial');
  const adShown = await waitFor('ad', async () => JSON.parse(await runOk('web-ads')).fullScreen === 'INTERSTITIAL', 2000);
  check(adShown, 'an interstitial is on the screen');
  // Looked at first: on a loaded machine the pixel reads below can take a second or more.
  check(JSON.parse(await runOk('web-ads')).close === null, 'no close button in the first 2 s');
  await sleep(150);
  const [cardPx] = await samplePixels([{ x: VIEWPORT.width * 0.15, y: VIEWPORT.height * 0.5 }]);
  check(cardPx[0] > 200 && cardPx[1] > 200 && cardPx[2] > 200, 'the ad card is drawn over the game', cardPx.join(','));
  const stateUnderAd = await value('GC.m_CurrentGameState');
  await tapElement('PlayPanelScript/pushPauseButton');
  check(await value('GC.m_CurrentGameState') === stateUnderAd, 'a tap on the ad does not reach the game under it',
    `${stateUnderAd} -> ${await value('GC.m_CurrentGameState')}`);
  const closeRect = await waitFor('close button', async () => JSON.parse(await runOk('web-ads')).close, 4000);
  check(closeRect !== null, 'the close button comes after 2 s');
  if (closeRect) {
    const [x, y, w, h] = closeRect;
    const at = await pixelToCss(x + w / 2, y + h / 2);
    await page.touchscreen.tap(at.x, at.y);
    await sleep(150);
    check(JSON.parse(await runOk('web-ads')).fullScreen === 'NONE', 'a tap on the close button closed the ad');
  }

  // --- Progress and settings kept over a reload -------------------------------------------------------------
  // Two stages' progress stand in for the play that earned them; the way to stage 2 is by taps.
  await tapTo('PlayPanelScript/pushPauseButton', 'PausePanelScript');
  check(await waitWakeLock('none'), 'pause gives the wake lock up', await wakeLock());
  const pausedAds = JSON.parse(await runOk('web-ads'));
  for (const banner of pausedAds.banners.slice(0, 1)) {
    const [x, y, w, h] = banner.rect;
    const [bannerPx] = await samplePixels([await pixelToCss(x + w * 0.04, y + h / 2)]);
    check(bannerPx[0] > 120 && Math.abs(bannerPx[0] - bannerPx[2]) < 20, 'a banner is drawn where the network puts it',
      `${bannerPx.join(',')} at ${banner.rect.join(',')}`);
  }
  if (pausedAds.banners.length === 0) console.log('     no banner on the pause panel to look at');
  await tapTo('PausePanelScript/pushMainMenuButton', 'MainMenuPanelScript');
  await runOk('set Global.couldPlayStageNumMax_Normal_Normal 2');
  await tapTo('MainMenuPanelScript/pushSelectDifficultyButton', 'SelectDifficultyPanelScript');
  await tapTo('SelectDifficultyPanelScript/pushNormalButton', 'SelectLayoutPanelScript');
  await tapTo('SelectLayoutPanelScript/pushNormalButton', 'SelectLevelPanelScript');
  await tapElement('SelectLevelPanelScript/pushNextButton');
  await tapElement('SelectLevelPanelScript/pushNextButton');
  await tapTo('SelectLevelPanelScript/pushStartButton', 'PlayPanelScript');
  check(await value('Global.stageNum_Normal_Normal') === 2, 'two taps on next and start: stage 2 in play');
  const heldAgain = await waitWakeLock('held');

  // Hiding the tab pauses the game, which saves; the data folder then goes to IndexedDB.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const pausesBefore = (await stats()).pauseLogs;
  await setHidden(true);
  const hiddenAt = await stats();
  await sleep(1000);
  const stillHidden = await stats();
  check(stillHidden.hidden && stillHidden.frames === hiddenAt.frames, 'no frames while hidden',
    `${stillHidden.frames - hiddenAt.frames} frames`);
  check(stillHidden.pauseLogs === pausesBefore + 1, 'the game heard the pause');
  check(heldAgain && await wakeLock() === 'none', 'a hidden page gives the wake lock up', await wakeLock());
  await page.waitForFunction(() => !Module.brickstormStorage.busy, null, { timeout: 10000 });
  await setHidden(false);
  await sleep(300);
  const back = await stats();
  check(back.frames > hiddenAt.frames, 'frames again when visible');
  // Stage 2 waits for its launch, which the pause leaves as it is: the lock is taken again.
  const backState = await value('GC.m_CurrentGameState');
  check(backState === 'PLAY_____TOUCH_WAIT' && await waitWakeLock('held'), 'back to the front, the stage keeps the screen on again',
    `${backState}, ${await wakeLock()}`);
  check(back.realtime - hiddenAt.realtime < 0.9, 'the time away is not played as one burst',
    `clock moved ${(back.realtime - hiddenAt.realtime).toFixed(2)} s over 1.3 s`);

  const kept = ['SettingsPanelScript.m_ControlTypeIndex', 'Global.stageNum_Normal_Normal'];
  const want = { [kept[0]]: wantedControl, [kept[1]]: 2 };
  await page.reload();
  await waitReady();
  const restored = await values(...kept);
  check(kept.every((k) => restored[k] === want[k]), 'control type and stages come back after a reload',
    JSON.stringify(restored));

  // --- Keys and a game controller, no pointer --------------------------------------------------------------
  // The desktop browser's keyboard: the first arrow shows the focus ring, Enter presses, Escape
  // goes back; the page itself does not scroll under the arrows.
  const focus = () => value('ui.focus');
  const key = async (name) => { await page.keyboard.press(name); await sleep(120); };
  // The page was hidden in play above, so the stage is offered to go on with: the ring starts
  // there, and on the one tap into play when there is nothing to go on with.
  const offered = await value('ui.MainMenuPanelScript/m_ContinueButton.visible');
  const firstStop = offered ? 'MainMenuPanelScript/m_ContinueButton' : 'MainMenuPanelScript/m_QuickPlayButton';
  await key('ArrowDown');
  check(await focus() === firstStop, 'an arrow key shows the focus ring', await focus());
  // CONTINUE tops the stack, over MY STAGES and the one tap into play.
  if (offered) {
    await key('ArrowDown');
    check(await focus() === 'MainMenuPanelScript/pushMyStagesButton', 'the arrows walk down the stack', await focus());
    await key('ArrowDown');
  }
  await key('ArrowDown');
  check(await focus() === 'MainMenuPanelScript/pushSelectDifficultyButton', 'the arrows walk the buttons', await focus());
  await key('Enter');
  check(await activePanel() === 'SelectDifficultyPanelScript', 'Enter presses the focused button', await activePanel());
  await key('Escape');
  check(await activePanel() === 'MainMenuPanelScript', 'Escape goes back', await activePanel());
  check(await page.evaluate(() => window.scrollY) === 0, 'the arrow keys do not scroll the page');
  // A controller in the standard layout, as the Gamepad API reports it: A presses, B goes back.
  await page.evaluate(() => {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, value: 0 }));
    window.testPad = { id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0, axes: [0, 0, 0, 0], buttons };
    Object.defineProperty(navigator, 'getGamepads', { configurable: true, value: () => [window.testPad] });
    // As a browser tells of a controller the player touched.
    window.dispatchEvent(new Event('gamepadconnected'));
  });
  const padButton = async (index, pressed) => {
    await page.evaluate(([i, p]) => {
      window.testPad.buttons[i] = { pressed: p, value: p ? 1 : 0 };
      window.testPad.timestamp += 1;
    }, [index, pressed]);
    await sleep(120);
  };
  // Back on the menu the ring starts over at its first stop: down to PLAY for the controller.
  for (let i = 0; i < 4 && (await focus()) !== 'MainMenuPanelScript/pushSelectDifficultyButton'; i++) await key('ArrowDown');
  await padButton(0, true);
  await padButton(0, false);
  check(await activePanel() === 'SelectDifficultyPanelScript', 'the controller\'s A presses the focused button', await activePanel());
  await page.evaluate(() => { window.testPad.axes[1] = 0.9; window.testPad.timestamp += 1; });
  await sleep(120);
  await page.evaluate(() => { window.testPad.axes[1] = 0; window.testPad.timestamp += 1; });
  await sleep(120);
  check(await focus() === 'SelectDifficultyPanelScript/pushVeryEasyButton', 'the stick walks the buttons', await focus());
  await padButton(1, true);
  await padButton(1, false);
  check(await activePanel() === 'MainMenuPanelScript', 'the controller\'s B goes back', await activePanel());

  // --- Frames per second with 1,800 balls (a figure, not a check) -----------------------------------------
  if (perf) {
    await runOk('push GC mySetGameMode MORE_BRICKS NORMAL');
    await runOk('push GC loadStage 0');
    await runOk('push GC setCurrentGameState PLAY_____START');
    await waitFor('touch wait', async () => (await value('GC.m_CurrentGameState')) === 'PLAY_____TOUCH_WAIT', 3000);
    await page.touchscreen.tap(VIEWPORT.width * 0.5, VIEWPORT.height * 0.85);
    await waitFor('launch', async () => (await value('count.balls')) > 0, 2000);
    let balls = 0;
    for (let i = 0; i < 12 && balls < 1800; i++) {
      await runOk('push BallClass splitBalls');
      balls = await value('count.balls');
    }
    const blocks = await value('count.liveBlocks');
    await sleep(500);
    const a = await stats();
    const ballsAtStart = await value('count.balls');
    const t0 = Date.now();
    await sleep(3000);
    const b = await stats();
    const ballsAtEnd = await value('count.balls');
    const seconds = (Date.now() - t0) / 1000;
    const fps = (b.frames - a.frames) / seconds;
    const workMs = (b.frameWorkMs - a.frameWorkMs) / Math.max(1, b.loopFrames - a.loopFrames);
    console.log(`perf: ${playFps.toFixed(1)} frames/s (${playWorkMs.toFixed(1)} ms of game step and drawing a frame) ` +
      'playing normal stage 0 with one ball');
    console.log(`perf: one ball, normal stage 0: ${formatMs(playWorkMs)} a frame (step ${formatMs(playWorkMs - playDrawMs)}, ` +
      `batch ${formatMs(playDrawMs - playHandOverMs)}, hand-over ${formatMs(playHandOverMs)})`);
    const cdp = await context.newCDPSession(page);
    await throttle(cdp, 4);
    console.log(`perf: 1,800 balls, throttled 4x: ${describe(await measure({ stats }, 3))}`);
    await throttle(cdp, 1);
    console.log(`perf: 1,800 balls: ${describe(await measure({ stats }, 3))}`);
    console.log(`perf: ${fps.toFixed(1)} frames/s (${(1000 / fps).toFixed(1)} ms a frame, ${workMs.toFixed(1)} ms of it ` +
      `game step and drawing) with ${ballsAtStart} balls (${ballsAtEnd} at the end) over ${blocks} blocks ` +
      `(${b.quads} quads, ${b.renderer}, ${b.width}x${b.height})`);
    check(balls >= 1800, 'splitting filled the ball pool for the measurement', `${balls} balls`);
    // A slow software renderer gives the balls few frames to reach the blocks: the effects
    // are waited for, the frames counted by the game, not the seconds.
    const busy = await waitFor('effects', async () => (await value('count.effects')) > 50, 60000);
    const effects = await value('count.effectsPeak');
    check(busy, 'the page draws the effects of the busy field', `${effects} effect pictures at most`);
    if (busyScreenshotPath) {
      fs.mkdirSync(path.dirname(path.resolve(busyScreenshotPath)), { recursive: true });
      await page.screenshot({ path: busyScreenshotPath, scale: 'device' });
      console.log(`     screenshot: ${busyScreenshotPath} (${await value('count.balls')} balls, ${await value('count.effects')} effect pictures)`);
    }
  }

  // --- Offline: the service worker serves the page ------------------------------------------------------
  const cached = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const cache = await caches.open(names.find((n) => n.startsWith('brickstorm-')));
    return !!(await cache.match(`brickstorm.wasm?v=${Module.brickstormBuild}`));
  });
  check(cached, 'the service worker cached the program');
  await context.setOffline(true);
  await page.reload();
  await waitReady();
  check(await value('SettingsPanelScript.m_ControlTypeIndex') === wantedControl, 'offline: the page starts with its saved data');
  await context.setOffline(false);

  // --- Portrait: asked for in full screen, not in a tab ---------------------------------------------
  const inTab = await page.evaluate(() => Module.brickstormScreen.orientation);
  // Full screen needs a gesture: the page's own tap handler asks for it (at the end, as it
  // changes the window).
  await page.evaluate(() => document.addEventListener('touchend', () => document.documentElement.requestFullscreen(),
    { once: true, capture: true }));
  await page.touchscreen.tap(VIEWPORT.width * 0.5, 4);
  const inFullScreen = await waitFor('orientation', async () => {
    const o = await page.evaluate(() => Module.brickstormScreen.orientation);
    return o !== 'not installed' && o !== 'asked' ? o : null;
  }, 2000);
  // Headless chromium has no orientation to lock and says so; a phone locks it.
  check(inTab === 'not installed' && inFullScreen, 'the page asks for portrait in full screen, not in a tab',
    `tab: ${inTab}, full screen: ${inFullScreen}`);
} catch (e) {
  check(false, 'the run finished', e.stack || String(e));
} finally {
  const errors = consoleLines.filter((l) => isErrorLine(l) && !/inline script violates the following Content Security Policy/.test(l));
  check(errors.length === 0, 'no errors in the page console', errors.slice(0, 3).join(' | '));
  await browser.close();
  await server.close();
}
finish();
