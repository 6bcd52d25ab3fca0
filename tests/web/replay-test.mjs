// The page's replays, in Debian's chromium on a phone-sized touch screen, by real touches:
// an attempt played in the page is kept, its last seconds play again after a lost ball (the
// REPLAY button, R) and leave the game exactly as it was, and SAVE REPLAY downloads it; the
// desktop's headless program plays that file to the same final hash, and a replay it
// recorded plays in the page (opened with the file picker, steered by the bar's buttons and
// taps) to the same hash too; a damaged file dropped on the page is refused; the page keeps
// the latest five attempts; and a stage left by a page that closed while its write-back could
// not finish is offered as CONTINUE and goes on from the same state.
//
//   node replay-test.mjs --site build-web/site --sim build/src/app/brickstorm-sim
//
// Exit code 0 when every check held.
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import { VIEWPORT, sleep, option, requireSite, serveSite, launchBrowser, phoneContext, watchConsole, checks,
  debugHook, waitFor, expectErrors } from './harness.mjs';

const site = path.resolve(option('--site', 'build-web/site'));
const sim = path.resolve(option('--sim', 'build/src/app/brickstorm-sim'));
requireSite(site);
if (!fs.existsSync(sim)) {
  console.error(`no headless program at ${sim} (build the target brickstorm-sim)`);
  process.exit(2);
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'brickstorm-replay-test-'));
const server = await serveSite({ root: site });
const { check, finish } = checks();
const browser = await launchBrowser();
const context = await phoneContext(browser);
// Every page of the site the test opens, its console kept for the error check at the end.
const consoleLines = [];
async function openPage(label) {
  const opened = await context.newPage();
  watchConsole(opened, consoleLines, label);
  return opened;
}
const page = await openPage('page');
const { runOk, value, waitReady } = debugHook(page);
const replayState = async () => JSON.parse(await runOk('web-replay'));
const hashes = async () => JSON.parse(await runOk('web-hash'));
const state = () => value('GC.m_CurrentGameState');

// Engine pixels (origin bottom-left) to CSS pixels, through the canvas's place on the page.
async function pixelToCss(x, y) {
  const [s, box] = await Promise.all([runOk('web-stats').then(JSON.parse), page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  })]);
  return { x: box.left + x * box.width / s.width, y: box.top + (s.height - y) * box.height / s.height };
}
async function tapElement(name) {
  const reply = JSON.parse(await runOk(`web-rect ${name}`));
  if (!reply.visible) throw new Error(`${name} is not on the screen`);
  const [x, y, w, h] = reply.rect;
  const at = await pixelToCss(x + w / 2, y + h / 2);
  await page.touchscreen.tap(at.x, at.y);
  await sleep(150);  // a press and a release take a frame each
}
async function tapTo(name, panel) {
  await tapElement(name);
  if (!await waitFor(async () => (await value('ui.activePanel')) === panel, 3000)) {
    throw new Error(`tapping ${name} did not lead to ${panel}`);
  }
}
// A tap on one of the page's own buttons, where the player's finger would land.
async function tapPage(selector) {
  const box = await page.locator(selector).first().boundingBox();
  if (!box) throw new Error(`${selector} is not on the page`);
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await sleep(150);
}
// The tab put away and back, as the browser tells the page.
const setHidden = (hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { value: h, configurable: true });
  Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);
// The page's own controls and texts shown now: inside the screen, text of 12 px and up, every
// button at least 7 mm (44.1 CSS pixels at 160 to the inch) each way. Those that fail, named.
const unreadable = (selector) => page.evaluate((sel) => Array.from(document.querySelectorAll(sel)).filter((e) => {
  const r = e.getBoundingClientRect();
  if (r.width === 0 || r.height === 0) return false;
  const small = e.tagName === 'BUTTON' && (r.height < 44.1 || r.width < 44.1);
  const outside = r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight;
  return small || outside || parseFloat(getComputedStyle(e).fontSize) < 12;
}).map((e) => e.textContent.slice(0, 30)), selector);
const tapGame = () => page.touchscreen.tap(VIEWPORT.width * 0.5, VIEWPORT.height * 0.45);
const launch = () => page.touchscreen.tap(VIEWPORT.width * 0.5, VIEWPORT.height * 0.85);

// The headless program on a file: its exit code and the hash it reached.
function simReplay(file) {
  const run = spawnSync(sim, ['replay', file], { encoding: 'utf8' });
  const hash = /final state hash (0x[0-9a-f]{16})/.exec(run.stdout || '');
  return { status: run.status, hash: hash ? hash[1] : null, output: `${run.stdout}${run.stderr}`.trim() };
}

// A page started to watch a replay: played to its end at 4x, by the bar's buttons.
async function watchToEnd(what) {
  await waitReady();
  const start = await replayState();
  check(start.mode === 'viewer' && start.count > 0 && start.error === '', `${what}: the page plays it`, JSON.stringify(start));
  await tapPage('#replay-bar button:nth-child(4)');
  await tapPage('#replay-bar button:nth-child(4)');
  check((await replayState()).speed === '4x', `${what}: FASTER twice plays it at 4x`);
  const badBar = await unreadable('#replay-bar button');
  check(badBar.length === 0, `${what}: the bar's buttons read and take a finger`, badBar.join(' | '));
  const end = await waitFor(async () => { const s = await replayState(); return s.finished ? s : null; }, 60000);
  check(end && end.finalHash === end.recordedHash && /^END {2}THE SAME GAME/.test(end.line),
    `${what}: it ends in the state it recorded`, end ? end.line : 'it did not end');
  return end;
}

try {
  // --- An attempt in the page, a lost ball, its last seconds again --------------------------------------
  await page.goto(`${server.origin}/`);
  await waitReady();
  check(await page.locator('#replays-button').isVisible() && (await unreadable('#replays-button')).length === 0,
    'the main menu shows the REPLAYS button, big enough for a finger');
  await tapTo('MainMenuPanelScript/m_QuickPlayButton', 'PlayPanelScript');
  check(!await page.locator('#replays-button').isVisible(), 'and a stage does not');
  check((await replayState()).recording, 'the stage is being recorded');
  await launch();
  check(await waitFor(async () => (await state()) === 'PLAY_____PLAYING', 2000), 'a tap launched the ball');
  // A finger held at the left edge keeps the racket away from the ball until it is lost.
  const cdp = await context.newCDPSession(page);
  const edge = { x: 4, y: VIEWPORT.height * 0.9 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [edge] });
  const lost = await waitFor(async () => (await state()) === 'PLAY_____TOUCH_WAIT', 60000);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await sleep(200);
  check(lost, 'the ball was lost');
  check((await replayState()).instantAvailable && await value('ui.PlayPanelScript/m_ReplayButton.visible') === 1,
    'after the loss the play panel offers REPLAY');
  const live = await hashes();
  await tapElement('PlayPanelScript/m_ReplayButton');
  const playing = await replayState();
  check(playing.instantPlaying && playing.instantLength > 0, 'the REPLAY button plays the seconds before the loss',
    `${playing.instantLength} frames`);
  // Its line on the band at the foot of the screen: yellow letters on a dark band.
  const lineRow = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = canvas.width; copy.height = canvas.height;
    const c = copy.getContext('2d', { willReadFrequently: true });
    c.drawImage(canvas, 0, 0);
    // The band's middle: 44 of the column's 1080 reference pixels above the foot.
    const y = Math.round(canvas.height - 44 * canvas.width / 1080);
    const row = c.getImageData(0, y, canvas.width, 1).data;
    let yellow = 0;
    for (let i = 0; i < row.length; i += 4) yellow += row[i] > 200 && row[i + 1] > 170 && row[i + 2] < 120 ? 1 : 0;
    return yellow;
  });
  check(lineRow > 20, 'its line is drawn at the foot of the screen', `${lineRow} yellow pixels across the band`);
  await sleep(1000);
  const later = await replayState();
  const fps = (await runOk('web-stats').then(JSON.parse)).loopFrames;
  check(later.instantPlayed > playing.instantPlayed, 'it goes on at a quarter of the speed',
    `${later.instantPlayed - playing.instantPlayed} frames in 1 s (${fps} shown so far)`);
  await tapGame();
  await sleep(150);
  check(!(await replayState()).instantPlaying, 'a tap on the game stops it');
  check(JSON.stringify(await hashes()) === JSON.stringify(live) && await state() === 'PLAY_____TOUCH_WAIT',
    'and the game is exactly as it was, waiting for the launch');
  await page.keyboard.press('r');
  await sleep(200);
  check((await replayState()).instantPlaying, 'R plays it again');
  await page.keyboard.press('Escape');
  await sleep(200);
  check(!(await replayState()).instantPlaying && JSON.stringify(await hashes()) === JSON.stringify(live),
    'Escape stops it, the game again as it was');
  // The page hidden while it plays: the game pauses (and saves) as it really is, not as the
  // replay had it, and a stage waiting for its launch goes on waiting.
  await page.keyboard.press('r');
  await sleep(200);
  await setHidden(true);
  const hiddenThen = { state: await state(), replay: await replayState(), hash: (await hashes()).continued };
  await setHidden(false);
  check(!hiddenThen.replay.instantPlaying && hiddenThen.state === 'PLAY_____TOUCH_WAIT' && hiddenThen.hash === live.continued,
    'a page hidden during it ends it, and the game pauses as it was', hiddenThen.state);

  // --- The attempt kept, saved as a file and played by the desktop's program -----------------------------
  await tapTo('PlayPanelScript/pushPauseButton', 'PausePanelScript');
  await tapTo('PausePanelScript/pushMainMenuButton', 'MainMenuPanelScript');
  const kept = await waitFor(async () => { const s = await replayState(); return s.kept >= 1 ? s : null; }, 5000);
  check(kept && kept.lastBytes > 100000, 'leaving the stage kept the attempt', kept ? `${kept.lastBytes} bytes` : 'none');
  await tapPage('#replays-button');
  check(await page.locator('#replays-sheet .replay-item').count() === 1, 'REPLAYS lists it');
  // The keys are the list's while it is open: the game under it hears none, Escape closes it.
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Escape');
  await sleep(150);
  check(await page.locator('#replays-sheet').isHidden() && await value('ui.focus') === '' &&
    await value('ui.activePanel') === 'MainMenuPanelScript', 'Escape closes the list, and the game heard no key');
  await tapPage('#replays-button');
  const badSheet = await unreadable('#replays-sheet, #replays-sheet *');
  check(badSheet.length === 0, 'the list reads at 412 x 915 and its buttons take a finger', badSheet.join(' | '));
  const [download] = await Promise.all([page.waitForEvent('download'), tapPage('#replays-sheet .replay-save')]);
  const pageFile = path.join(work, download.suggestedFilename());
  await download.saveAs(pageFile);
  check(/^brickstorm-\d{4}-\d\d-\d\d-\d{6}\.replay$/.test(download.suggestedFilename()) &&
    fs.statSync(pageFile).size === kept.lastBytes, 'SAVE REPLAY downloads it', download.suggestedFilename());
  const native = simReplay(pageFile);
  check(native.status === 0 && native.hash === kept.lastHash,
    'brickstorm-sim replay plays the page\'s file to the hash the page recorded', native.output.replace(/\n/g, '; '));

  // --- A damaged file dropped on the page is refused, and nothing is lost --------------------------------
  const damaged = fs.readFileSync(pageFile);
  damaged[damaged.length - 20] ^= 0xff;
  await page.evaluate((bytes) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(bytes)], 'damaged.replay'));
    window.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, Array.from(damaged));
  const note = await waitFor(async () => page.evaluate(() => Module.brickstormReplays.note), 3000);
  check(/cannot be played: damaged: the checksum does not match/.test(note), 'a damaged file dropped on the page is refused', note);
  check(await value('ui.activePanel') === 'MainMenuPanelScript' && await page.locator('#replays-sheet .replay-item').count() === 1,
    'and the game and the kept attempt are as they were');

  // --- The page's own attempt watched in the page ----------------------------------------------------
  await tapPage('#replays-sheet .replay-watch');
  await page.waitForFunction(() => Module.brickstormReplays.watching, null, { timeout: 20000 });
  const ownEnd = await watchToEnd('the page\'s attempt');
  check(ownEnd && ownEnd.finalHash === kept.lastHash, 'the page reaches the hash the desktop reached');

  // --- A replay of the desktop's program, opened with the file picker ---------------------------------
  await tapPage('#replay-bar button:nth-child(5)');  // END: back to the game
  await page.waitForFunction(() => window.Module && Module.brickstormReady && !Module.brickstormReplays.watching,
    null, { timeout: 20000 });
  check((await replayState()).mode === 'play' && await value('ui.activePanel') === 'MainMenuPanelScript',
    'END starts the player\'s game again');
  const script = path.join(work, 'bot.scn');
  fs.writeFileSync(script, ['start', 'push GC mySetGameMode NORMAL NORMAL', 'push GC loadStage 1',
    'push GC setCurrentGameState PLAY_____START', 'frames 2', 'bot on', 'frames 900', 'bot off',
    'tap PlayPanelScript/pushPauseButton', 'frames 5', 'tap PausePanelScript/pushMainMenuButton', 'frames 5', ''].join('\n'));
  const simFile = path.join(work, 'sim.replay');
  execFileSync(sim, ['--record', simFile, 'script', script], { stdio: 'ignore' });
  const simHash = simReplay(simFile).hash;
  await tapPage('#replays-button');
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), tapPage('#replays-sheet .replays-open')]);
  await chooser.setFiles(simFile);
  await page.waitForFunction(() => Module.brickstormReplays.watching, null, { timeout: 20000 });
  await waitReady();
  // A tap on the game pauses, STEP goes on by one frame, another tap goes on.
  await tapGame();
  const paused = await replayState();
  await tapPage('#replay-bar button:nth-child(2)');
  const stepped = await replayState();
  check(paused.paused && stepped.played === paused.played + 1 && /TAP TO GO ON/.test(stepped.line),
    'a tap pauses the replay, STEP plays one frame', stepped.line);
  await tapGame();
  check(!(await replayState()).paused, 'another tap goes on');
  // The window's keys: Space pauses and goes on, Right steps, Up and Down choose the speed.
  const key = async (name) => { await page.keyboard.press(name); await sleep(120); return replayState(); };
  const spaced = await key(' ');
  const right = await key('ArrowRight');
  const on = await key(' ');
  const up = await key('ArrowUp');
  const down = await key('ArrowDown');
  check(spaced.paused && right.played === spaced.played + 1 && !on.paused && up.speed === '2x' && down.speed === '1x' &&
    /SPACE {2}RIGHT {2}UP\/DOWN/.test(down.line), 'and the keys do what they do in the window', down.line);
  const simEnd = await watchToEnd('the desktop\'s replay');
  check(simEnd && simEnd.finalHash === simHash, 'the page reaches the hash brickstorm-sim printed', simHash);
  await tapPage('#replay-bar button:nth-child(5)');
  await page.waitForFunction(() => window.Module && Module.brickstormReady && !Module.brickstormReplays.watching,
    null, { timeout: 20000 });

  // --- The latest five attempts, within the bound --------------------------------------------------------
  const kept5 = await page.evaluate(async (bytes) => {
    const replays = Module.brickstormReplays;
    const big = new Uint8Array(6 * 1024 * 1024);
    for (let i = 0; i < 6; i++) replays.keep(i < 3 ? big : new Uint8Array(bytes), { label: `COPY ${i}`, frames: 60, hash: '' });
    await new Promise((r) => setTimeout(r, 3000));
    return new Promise((resolve) => {
      const open = indexedDB.open('brickstorm-replays');
      open.onsuccess = () => {
        const all = open.result.transaction('attempts').objectStore('attempts').getAll();
        all.onsuccess = () => {
          resolve({ count: all.result.length, bytes: all.result.reduce((s, r) => s + r.bytes.length, 0),
            labels: all.result.map((r) => r.label) });
          open.result.close();
        };
      };
    });
  }, Array.from(fs.readFileSync(pageFile)));
  check(kept5.count === 5 && kept5.bytes <= 16 * 1024 * 1024 && kept5.labels[4] === 'COPY 5' && !kept5.labels.includes('COPY 0'),
    'the page keeps the latest five attempts, at most 16 MB together', JSON.stringify(kept5));

  // --- CONTINUE after a page that closed before its write-back ended -------------------------------------
  await tapTo('MainMenuPanelScript/m_QuickPlayButton', 'PlayPanelScript');
  await launch();
  await sleep(1500);
  // Write-backs that never end, as in a page torn down before IndexedDB answered.
  await page.evaluate(() => {
    const real = IDBFS.syncfs;
    IDBFS.syncfs = (mount, populate, callback) => (populate ? real(mount, populate, callback) : undefined);
  });
  await setHidden(true);
  const left = { hash: (await hashes()).continued, state: await state() };
  check(left.state === 'PAUSE', 'a hidden page pauses the stage', left.state);
  await page.reload();
  await waitReady();
  check(await value('ui.MainMenuPanelScript/m_ContinueButton.visible') === 1, 'after the reload CONTINUE is offered');
  await tapTo('MainMenuPanelScript/m_ContinueButton', 'PausePanelScript');
  const resumed = (await hashes()).continued;
  check(resumed === left.hash, 'the continued game is the one the page left, state hash and all', `${resumed} ${left.hash}`);
  await tapElement('PausePanelScript/pushResumeButton');
  check(['PLAY_____PLAYING', 'PLAY_____TOUCH_WAIT'].includes(await state()), 'RESUME goes back to play');

  // --- What a closing page kept, checked before use ----------------------------------------------------
  // Each journal in a fresh page of the site, put where the last visit would have left it:
  // one the page could have written is used; any other is refused whole, with one line.
  await page.close();
  const b64 = (text) => Buffer.from(text, 'utf8').toString('base64');
  const stage = b64('\uFEFF77');
  const journal = (files, extra = {}) => JSON.stringify({ version: 1, folder: '/data', files, ...extra });
  const JOURNALS = [
    { what: 'not JSON', text: '{"version":1,' },
    { what: 'another version', text: journal({ stage_num: stage }, { version: 2 }) },
    { what: 'a name outside the folder', text: journal({ stage_num: stage, '../stage_num': stage }) },
    { what: 'contents that are not base64', text: journal({ stage_num: stage, last_played_layout: '!!!!' }) },
    { what: 'a file larger than the journal takes', text: journal({ stage_num: stage, play_snapshot: 'AAAA'.repeat(200000) }) },
    { what: 'a journal the page writes', text: journal({ stage_num: stage }), used: true },  // last: it changes the saves
  ];
  expectErrors(`a refusal line for each of the ${JOURNALS.length - 1} bad journals`);
  for (const item of JOURNALS) {
    const fresh = await openPage('journal');
    const linesBefore = consoleLines.length;
    await fresh.addInitScript((text) => {
      if (sessionStorage.getItem('seeded')) return;
      sessionStorage.setItem('seeded', '1');
      localStorage.setItem('brickstorm-unsaved', text);
    }, item.text);
    await fresh.goto(`${server.origin}/`);
    await debugHook(fresh).waitReady();
    const stageNow = await debugHook(fresh).value('Global.stageNum_Normal_Normal');
    const refusals = consoleLines.slice(linesBefore).filter((line) => line.includes('cannot be read and are ignored')).length;
    check(item.used ? stageNow === 77 && refusals === 0 : stageNow !== 77 && refusals === 1,
      `${item.what}: ${item.used ? 'used' : 'refused whole, with one line'}`, `stage ${stageNow}, ${refusals} lines`);
    await fresh.close();
  }
} catch (error) {
  check(false, 'the test ran to its end', error.stack || String(error));
} finally {
  await browser.close();
  await server.close();
  fs.rmSync(work, { recursive: true, force: true });
}

const errors = consoleLines.filter((line) => /page error|Aborted|RuntimeError/.test(line));
check(errors.length === 0, 'no errors in the page', errors.join(' | '));
finish();
