// The page in Firefox (Debian's firefox-esr, headless), on a phone-sized window: the game
// starts with its saves, the menus clicked through into a stage where a click launches the
// ball and play goes on, a setting chosen by a click is kept over a reload, the service
// worker serves the page offline, and nothing goes wrong in the page's console on the way.
//
//   node firefox-test.mjs --site build-web/site [--screenshot build-web/firefox.png]
import path from 'node:path';
import { VIEWPORT, SCALE, option, requireSite, serveSite, checks, sleep, isErrorLine, waitFor } from './harness.mjs';
import { launchFirefox } from './firefox.mjs';

const site = path.resolve(option('--site', 'build-web/site'));
const screenshotPath = path.resolve(option('--screenshot', path.join(site, '..', 'firefox.png')));
requireSite(site);

const { check, failures } = checks();
const server = await serveSite({ root: site });
const consoleLines = [];
const browser = await launchFirefox({ viewport: VIEWPORT, pixelRatio: SCALE, onConsole: (line) => {
  consoleLines.push(line);
  console.log(`     page ${line}`);
} });
console.log(`     Firefox ${browser.version}`);

// What the page says about itself between two frames.
const PAGE_STATE = `
  var storage = window.Module && Module.brickstormStorage;
  var note = document.getElementById('storage-note');
  return { ready: !!(window.Module && Module.brickstormReady), persistent: !!(storage && storage.persistent),
           busy: !!(storage && storage.busy), error: storage ? storage.error : null, note: !!(note && !note.hidden) };`;
const state = () => browser.run(PAGE_STATE);
const debug = async (line) => {
  const reply = await browser.run('return Module.brickstormDebug(arguments[0]);', line);
  if (reply.startsWith('ERROR')) throw new Error(`${line}: ${reply}`);
  return reply;
};
const value = async (key) => JSON.parse(await debug(`print ${key}`))[key];
const stats = async () => JSON.parse(await debug('web-stats'));
// The page's own limit for reading the saves is 8 s; past that it plays from memory.
const waitReady = () => waitFor(async () => {
  const now = await state().catch(() => ({ ready: false }));  // between two pages
  return now.ready ? now : null;
}, 20000);
// A write-back has 5 s before it is let go.
const waitSaved = () => waitFor(async () => {
  const now = await state();
  return now.busy ? null : now;
}, 6000);

// A button's middle, from engine pixels (origin bottom-left) to CSS pixels by the canvas's place.
async function clickElement(name) {
  const reply = JSON.parse(await debug(`web-rect ${name}`));
  if (!reply.visible) throw new Error(`${name} is not on the screen`);
  const [x, y, w, h] = reply.rect;
  const [s, box] = await Promise.all([stats(), browser.run(`
    var r = document.getElementById('canvas').getBoundingClientRect(); return [r.left, r.top, r.width, r.height];`)]);
  await browser.tap(box[0] + (x + w / 2) * box[2] / s.width, box[1] + (s.height - y - h / 2) * box[3] / s.height);
  await sleep(120);  // a press and a release take a frame each
}
async function clickTo(name, panel) {
  await clickElement(name);
  if (!(await waitFor(async () => (await value('ui.activePanel')) === panel, 2000))) {
    throw new Error(`clicking ${name} did not lead to ${panel} (on ${await value('ui.activePanel')})`);
  }
}

try {
  // --- Start-up ---------------------------------------------------------------------------
  const started = Date.now();
  await browser.go(`${server.origin}/`);
  const first = await waitReady();
  check(first && first.persistent && first.error === null && !first.note, 'the game starts with its saves in IndexedDB',
    `${JSON.stringify(first)}, ready after ${Date.now() - started} ms`);
  const [s, backing, ratio] = [await stats(), await browser.run(
    'var c = document.getElementById("canvas"); return [c.width, c.height];'), await browser.run('return devicePixelRatio;')];
  // Firefox keeps the pixel ratio as a whole number of its own units: near the phone's, not it.
  const want = [Math.round(VIEWPORT.width * ratio), Math.round(VIEWPORT.height * ratio)];
  check(Math.abs(s.width - want[0]) <= 1 && Math.abs(s.height - want[1]) <= 1 && backing[0] === s.width && backing[1] === s.height,
    'the screen is the canvas at the device pixel ratio', `${s.width}x${s.height}, canvas ${backing.join('x')}, want ${want.join('x')} (ratio ${ratio})`);
  check(s.renderer !== 'none', 'a renderer was found', s.renderer);
  const f0 = s.frames;
  await sleep(500);
  check((await stats()).frames > f0 + 5, 'the frame loop runs', `${(await stats()).frames - f0} frames in 0.5 s`);

  // --- A setting by clicks, saved ------------------------------------------------------------
  const firstControl = await value('SettingsPanelScript.m_ControlTypeIndex');
  const wantedControl = firstControl === 0 ? 1 : 0;
  await clickTo('MainMenuPanelScript/pushSettingsButton', 'SettingsPanelScript');
  // A machine without a sound card leaves Firefox's audio suspended whatever the page does.
  const audio = await browser.run('var a = Module.brickstormAudio; return a.ctx ? a.ctx.state : "none";');
  check(audio !== 'none', 'the first click woke the page\'s sound', audio);
  if (audio === 'running') check((await stats()).audioUnlocked, 'and the game plays through it');
  else console.log(`     skipped: the game's sound (Firefox's audio is ${audio}: no sound output on this machine)`);
  await clickElement(`SettingsPanelScript/pushControl${wantedControl}Button`);
  check(await value('SettingsPanelScript.m_ControlTypeIndex') === wantedControl, 'a click chose the other control type',
    `${firstControl} -> ${wantedControl}`);
  await clickTo('SettingsPanelScript/pushBackButton', 'MainMenuPanelScript');

  // --- Into normal stage 0 by the menus, and a launch --------------------------------------------
  await clickTo('MainMenuPanelScript/pushSelectDifficultyButton', 'SelectDifficultyPanelScript');
  await clickTo('SelectDifficultyPanelScript/pushNormalButton', 'SelectLayoutPanelScript');
  await clickTo('SelectLayoutPanelScript/pushNormalButton', 'SelectLevelPanelScript');
  await clickTo('SelectLevelPanelScript/pushStartButton', 'PlayPanelScript');
  check(await value('GC.m_CurrentGameState') === 'PLAY_____TOUCH_WAIT', 'the menus lead to a stage waiting for the launch');
  // A click in the lower quarter, under the racket's touch limit, launches.
  await browser.tap(VIEWPORT.width * 0.5, VIEWPORT.height * 0.85);
  const launched = await waitFor(async () => (await value('GC.m_CurrentGameState')) === 'PLAY_____PLAYING', 2000);
  check(launched && await value('count.balls') >= 1, 'a click below the touch limit launched a ball');
  const before = await stats();
  await sleep(1500);
  const after = await stats();
  check(after.frames - before.frames > 20 && await value('count.balls') >= 1, 'play goes on',
    `${after.frames - before.frames} frames in 1.5 s, ${await value('GC.m_CurrentGameState')}`);
  const size = await browser.size();
  await browser.screenshot(screenshotPath);
  console.log(`     screenshot: ${screenshotPath} (${size.join('x')} CSS pixels)`);

  // --- The setting over a reload ------------------------------------------------------------------
  await debug('app-pause');
  await debug('app-resume');
  await debug('web-flush');
  await waitSaved();
  await browser.reload();
  const reloaded = await waitReady();
  check(reloaded && reloaded.persistent && reloaded.error === null && !reloaded.note &&
    await value('SettingsPanelScript.m_ControlTypeIndex') === wantedControl,
  'after a reload: the chosen control type is read back, and the game keeps saving', JSON.stringify(reloaded));

  // --- Offline: the service worker serves the page --------------------------------------------------
  const cached = await browser.run(`
    return navigator.serviceWorker.ready.then(function() { return caches.keys(); }).then(function(names) {
      return caches.open(names.find(function(n) { return n.indexOf('brickstorm-') === 0; }));
    }).then(function(cache) { return cache.match('brickstorm.wasm?v=' + Module.brickstormBuild); })
      .then(function(found) { return !!found; });`);
  check(cached, 'the service worker installed and cached the program');
  const asked = server.requests.length;
  if (await browser.offline(true)) {
    await browser.reload();
    const offline = await waitReady();
    check(offline && offline.persistent && server.requests.length === asked &&
      await value('SettingsPanelScript.m_ControlTypeIndex') === wantedControl,
    'offline: the page starts with its saved data, nothing asked of the server',
    `${JSON.stringify(offline)}, ${server.requests.length - asked} requests`);
    await browser.offline(false);
  } else {
    console.log('     skipped: offline (the browser did not go offline)');
  }
} catch (e) {
  check(false, 'the run finished', e.stack || String(e));
} finally {
  const errors = consoleLines.filter(isErrorLine).concat(await browser.pageErrors().catch((e) => [`no page errors read: ${e.message}`]));
  check(errors.length === 0, 'no errors in the page console', errors.slice(0, 3).join(' | '));
  await browser.close();
  await server.close();
}
process.exit(failures() === 0 ? 0 : 1);
