// What the page must do in every browser engine, as one journey a player could make, written
// once for every engine's session (chromium.mjs, firefox.mjs, webkit.mjs):
//
//   load and draw; tap through the menus into a stage (the first tap starts the sound); launch;
//   blocks break (the frame rate is measured here); keys steer, pause and walk the menus; a
//   game controller's A and B; the saves over a reload, a visit to another address of the site
//   and back; the service worker controls the page; the page starts offline; no page errors.
//
// A session offers go(url), back(), reload(), run(fn, ...args) (fn runs in the page, its result
// comes back), tap(x, y) (CSS pixels), key(name), keyDown(name), keyUp(name) (names as the
// browser's `event.key` has them), screenshot(file), close(), and offline(on)
// where the browser has an offline switch; without one the server stops answering instead.
// The debug hook only reads the game here; every press is the browser's own input.
import { sleep, waitFor } from './harness.mjs';

// What the page says about itself between two frames.
const pageState = () => {
  const storage = window.Module && Module.brickstormStorage;
  const note = document.getElementById('storage-note');
  return { ready: !!(window.Module && Module.brickstormReady), persistent: !!(storage && storage.persistent),
    busy: !!(storage && storage.busy), error: storage ? storage.error : null, note: !!(note && !note.hidden) };
};
const canvasBox = () => {
  const r = document.getElementById('canvas').getBoundingClientRect();
  return [r.left, r.top, r.width, r.height];
};
// Distinct colours of a grid of samples over the canvas, and how many are nearly black.
const canvasColours = () => {
  const canvas = document.getElementById('canvas');
  const copy = document.createElement('canvas');
  copy.width = canvas.width; copy.height = canvas.height;
  const c = copy.getContext('2d', { willReadFrequently: true });
  c.drawImage(canvas, 0, 0);
  const seen = new Set();
  let dark = 0, samples = 0;
  for (let i = 1; i < 20; i++) {
    for (let j = 1; j < 40; j++) {
      const p = c.getImageData(Math.floor(canvas.width * i / 20), Math.floor(canvas.height * j / 40), 1, 1).data;
      seen.add(`${p[0] >> 4},${p[1] >> 4},${p[2] >> 4}`);
      if (p[0] + p[1] + p[2] < 24) dark++;
      samples++;
    }
  }
  return { colours: seen.size, dark, samples };
};
const audioState = () => (Module.brickstormAudio.ctx ? Module.brickstormAudio.ctx.state : 'none');
// A stand-in for the Gamepad API: one controller in the standard layout, set by the test.
const plugPad = () => {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, value: 0 }));
  window.testPad = { id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0, axes: [0, 0, 0, 0], buttons };
  Object.defineProperty(navigator, 'getGamepads', { configurable: true, value: () => [window.testPad] });
  // As a browser tells of a controller the player touched.
  window.dispatchEvent(new Event('gamepadconnected'));
};
const movePad = (change) => {
  if (change.button !== undefined) window.testPad.buttons[change.button] = { pressed: change.pressed, value: change.pressed ? 1 : 0 };
  if (change.axis !== undefined) window.testPad.axes[change.axis] = change.value;
  window.testPad.timestamp += 1;
};
const cachedProgram = () => navigator.serviceWorker.ready.then(() => caches.keys())
  .then((names) => caches.open(names.find((n) => n.indexOf('brickstorm-') === 0)))
  .then((cache) => cache.match(`brickstorm.wasm?v=${Module.brickstormBuild}`))
  .then((found) => !!found);

// The game in one session, by its debug hook and the canvas's place in the page.
function gameIn(browser) {
  const debug = async (line) => {
    const reply = await browser.run((l) => Module.brickstormDebug(l), line);
    if (reply.startsWith('ERROR')) throw new Error(`${line}: ${reply}`);
    return reply;
  };
  const values = async (...keys) => JSON.parse(await debug(`print ${keys.join(' ')}`));
  const value = async (key) => (await values(key))[key];
  const stats = async () => JSON.parse(await debug('web-stats'));
  const game = { debug, values, value, stats };
  // The page's own limit for reading the saves is 8 s; past that it plays from memory.
  game.waitReady = () => waitFor(async () => {
    const now = await browser.run(pageState).catch(() => ({ ready: false }));  // between two pages
    return now.ready ? now : null;
  }, 20000);
  // A write-back has 5 s before it is let go.
  game.waitSaved = () => waitFor(async () => {
    const now = await browser.run(pageState);
    return now.busy ? null : now;
  }, 6000);
  // Engine pixels (origin bottom-left) to CSS pixels.
  game.toCss = async (x, y) => {
    const [s, box] = await Promise.all([stats(), browser.run(canvasBox)]);
    return { x: box[0] + x * box[2] / s.width, y: box[1] + (s.height - y) * box[3] / s.height };
  };
  game.tapElement = async (name) => {
    const reply = JSON.parse(await debug(`web-rect ${name}`));
    if (!reply.visible) throw new Error(`${name} is not on the screen`);
    const [x, y, w, h] = reply.rect;
    const at = await game.toCss(x + w / 2, y + h / 2);
    await browser.tap(at.x, at.y);
    await sleep(120);  // a press and a release take a frame each
  };
  game.panel = () => value('ui.activePanel');
  // A press takes a frame or two to be seen, which a slow renderer makes long.
  game.reaches = (panel) => waitFor(async () => (await game.panel()) === panel, 2000);
  game.tapTo = async (name, panel) => {
    await game.tapElement(name);
    if (!(await game.reaches(panel))) {
      throw new Error(`tapping ${name} did not lead to ${panel} (on ${await game.panel()})`);
    }
  };
  // A tap in the lower quarter, under the racket's touch limit, launches.
  game.tapLaunch = async () => {
    const box = await browser.run(canvasBox);
    await browser.tap(box[0] + box[2] * 0.5, box[1] + box[3] * 0.85);
  };
  game.state = () => value('GC.m_CurrentGameState');
  game.focus = () => value('ui.focus');
  // Down the panel's buttons by the arrow key until the ring is on `name`.
  game.walkTo = async (name) => {
    for (let i = 0; i < 6 && (await game.focus()) !== name; i++) await game.key('ArrowDown');
  };
  game.key = async (name) => { await browser.key(name); await sleep(120); };
  return game;
}

// The steps, in order; each takes the run's `journey` (see playInEngine) and may add to it.
async function loadAndDraw({ browser, game, home, check, renderer }) {
  const started = Date.now();
  await browser.go(home);
  const first = await game.waitReady();
  check(first && first.persistent && first.error === null && !first.note, 'the game starts with its saves in IndexedDB',
    `${JSON.stringify(first)}, ready after ${Date.now() - started} ms`);
  const [s, backing, inside] = [await game.stats(), await browser.run(() => {
    const c = document.getElementById('canvas');
    return [c.width, c.height];
  }), await browser.run(() => [window.innerWidth, window.innerHeight, window.devicePixelRatio])];
  // A browser may keep the pixel ratio in units of its own: the screen is near the phone's.
  const want = [Math.round(inside[0] * inside[2]), Math.round(inside[1] * inside[2])];
  check(Math.abs(s.width - want[0]) <= 1 && Math.abs(s.height - want[1]) <= 1 && backing[0] === s.width && backing[1] === s.height,
    'the screen is the canvas at the device pixel ratio',
    `${s.width}x${s.height}, canvas ${backing.join('x')}, window ${inside[0]}x${inside[1]} at ${inside[2]}`);
  check(s.renderer === renderer, `it draws with ${renderer}`, s.renderer);
  await sleep(500);
  const frames = (await game.stats()).frames - s.frames;
  check(frames > 5, 'the frame loop runs', `${frames} frames in 0.5 s`);
  const drawn = await browser.run(canvasColours);
  check(drawn.colours >= 4 && drawn.dark < drawn.samples * 0.95, 'the main menu is on the canvas',
    `${drawn.colours} colours, ${drawn.dark} of ${drawn.samples} samples dark`);
  check(!(await game.stats()).audioUnlocked && await browser.run(audioState) === 'none', 'no sound before the first tap');
}

async function menusIntoStage(journey) {
  const { browser, game, check } = journey;
  const firstControl = await game.value('SettingsPanelScript.m_ControlTypeIndex');
  journey.wantedControl = firstControl === 0 ? 1 : 0;
  await game.tapTo('MainMenuPanelScript/pushSettingsButton', 'SettingsPanelScript');
  const audio = await waitFor(async () => {
    const now = await browser.run(audioState);
    return now === 'running' ? now : null;
  }, 2000) || await browser.run(audioState);
  check(audio === 'running' && (await game.stats()).audioUnlocked, 'the first tap started the page\'s sound', audio);
  await game.tapElement(`SettingsPanelScript/pushControl${journey.wantedControl}Button`);
  check(await game.value('SettingsPanelScript.m_ControlTypeIndex') === journey.wantedControl, 'a tap chose the other control type',
    `${firstControl} -> ${journey.wantedControl}`);
  await game.tapTo('SettingsPanelScript/pushBackButton', 'MainMenuPanelScript');
  await game.tapTo('MainMenuPanelScript/pushSelectDifficultyButton', 'SelectDifficultyPanelScript');
  await game.tapTo('SelectDifficultyPanelScript/pushNormalButton', 'SelectLayoutPanelScript');
  // The easy set's first ball always meets a breakable block (the normal set's may take a
  // while to find one).
  await game.tapTo('SelectLayoutPanelScript/pushEasyButton', 'SelectLevelPanelScript');
  await game.tapTo('SelectLevelPanelScript/pushStartButton', 'PlayPanelScript');
  const stage = await game.values('GC.m_CurrentGameState', 'GC.m_Layout', 'Global.stageNum_Easy_Normal');
  check(stage['GC.m_CurrentGameState'] === 'PLAY_____TOUCH_WAIT' && stage['GC.m_Layout'] === 'EASY' &&
    stage['Global.stageNum_Easy_Normal'] === 0, 'the menus lead to easy stage 0, waiting for the launch', JSON.stringify(stage));
}

async function launchAndPlay({ browser, game, check, screenshot, frameRate }) {
  const blocksAtStart = await game.value('count.breakableBlocks');
  await game.tapLaunch();
  const launched = await waitFor(async () => (await game.state()) === 'PLAY_____PLAYING', 2000);
  check(launched && await game.value('count.balls') >= 1, 'a tap below the touch limit launched a ball');
  // Four seconds of play at the page's own frame rate; a lost ball is launched again.
  const before = await game.stats();
  const wallStart = Date.now();
  let relaunches = 0;
  while (Date.now() - wallStart < 4000) {
    if ((await game.state()) === 'PLAY_____TOUCH_WAIT') {
      await game.tapLaunch();
      relaunches++;
    }
    await sleep(250);
  }
  const after = await game.stats();
  const seconds = (Date.now() - wallStart) / 1000;
  const fps = (after.frames - before.frames) / seconds;
  const workMs = (after.frameWorkMs - before.frameWorkMs) / Math.max(1, after.loopFrames - before.loopFrames);
  frameRate({ fps, workMs, renderer: after.renderer, width: after.width, height: after.height });
  check(after.frames - before.frames > 4 * seconds, 'play goes on', `${fps.toFixed(1)} frames/s, ${relaunches} relaunches`);
  const broken = await waitFor(async () => (await game.value('count.breakableBlocks')) < blocksAtStart, 6000);
  check(broken, 'the ball breaks blocks', `${blocksAtStart} -> ${await game.value('count.breakableBlocks')}`);
  check(after.audioStarted > before.audioStarted, 'the game\'s sounds play', `${after.audioStarted - before.audioStarted} clips started`);
  if (screenshot) {
    await browser.screenshot(screenshot);
    console.log(`     screenshot: ${screenshot}`);
  }
}

async function keys({ browser, game, check }) {
  // Steering is play's alone: the space bar launches a ball that was lost.
  const inPlay = async () => {
    if ((await game.state()) === 'PLAY_____TOUCH_WAIT') await game.key(' ');
    return waitFor(async () => (await game.state()) === 'PLAY_____PLAYING', 1000);
  };
  const racketX = () => game.value('RacketClass.m_RacketClass.posX');
  // A ball lost while a key is held stops the racket in the wait for the launch, which says
  // nothing of the keys: such a hold is tried again.
  const hold = async (name, ms) => {
    for (let attempt = 1; ; attempt++) {
      await inPlay();
      const from = await racketX();
      await browser.keyDown(name);
      await sleep(ms);
      const stillInPlay = (await game.state()) === 'PLAY_____PLAYING';
      await browser.keyUp(name);
      if (stillInPlay || attempt === 3) return [from, await racketX()];
    }
  };
  const [, atLeft] = await hold('ArrowLeft', 800);  // to the left end, whatever it was before
  const [fromLeft, right] = await hold('ArrowRight', 500);
  const [fromRight, left] = await hold('ArrowLeft', 500);
  check(right > fromLeft + 1 && left < fromRight - 1, 'the arrow keys steer the racket',
    `left end ${atLeft.toFixed(2)}; right ${fromLeft.toFixed(2)} -> ${right.toFixed(2)}; left ${fromRight.toFixed(2)} -> ${left.toFixed(2)}`);
  await game.key('p');
  check(await game.reaches('PausePanelScript'), 'P pauses', await game.panel());
  await game.key('p');
  check(await game.reaches('PlayPanelScript'), 'and P again resumes', await game.panel());
  await inPlay();
  await game.key('Escape');
  check(await game.reaches('PausePanelScript'), 'Escape pauses too', await game.panel());
  await game.key('ArrowDown');
  check((await game.focus()) !== '', 'an arrow shows the focus ring', await game.focus());
  await game.walkTo('PausePanelScript/pushMainMenuButton');
  await game.key('Enter');
  check(await game.reaches('MainMenuPanelScript'), 'the arrows walk to the main menu button, Enter presses it', await game.panel());
  await game.walkTo('MainMenuPanelScript/pushSelectDifficultyButton');
  await game.key('Enter');
  check(await game.reaches('SelectDifficultyPanelScript'), 'on the main menu: down to PLAY, Enter', await game.panel());
  await game.key('Escape');
  check(await game.reaches('MainMenuPanelScript'), 'Escape goes back', await game.panel());
  check(await browser.run(() => window.scrollY) === 0, 'the keys do not scroll the page');
}

async function gamepad({ browser, game, check }) {
  await browser.run(plugPad);
  const pad = async (change) => { await browser.run(movePad, change); await sleep(120); };
  const press = async (button) => { await pad({ button, pressed: true }); await pad({ button, pressed: false }); };
  await game.walkTo('MainMenuPanelScript/pushSelectDifficultyButton');
  await press(0);
  check(await game.reaches('SelectDifficultyPanelScript'), 'the controller\'s A presses the focused button', await game.panel());
  await pad({ axis: 1, value: 0.9 });
  await pad({ axis: 1, value: 0 });
  check(await game.focus() === 'SelectDifficultyPanelScript/pushVeryEasyButton', 'its stick walks the buttons', await game.focus());
  await press(1);
  check(await game.reaches('MainMenuPanelScript'), 'its B goes back', await game.panel());
}

async function savesKept({ browser, game, server, home, check, consoleLines, wantedControl }) {
  const saves = async (what) => {
    const now = await game.waitReady() && await game.waitSaved();
    check(now && now.persistent && now.error === null && !now.note &&
      await game.value('SettingsPanelScript.m_ControlTypeIndex') === wantedControl,
    `${what}: the chosen control type is read back, and the game keeps saving`, JSON.stringify(now));
  };
  // Saved the way the game saves when the player leaves, then written to IndexedDB. The game's
  // log, on for the while, shows that the page's console is heard: the error check stands on it.
  const linesBefore = consoleLines.length;
  for (const line of ['log on', 'app-pause', 'app-resume', 'log off', 'web-flush']) await game.debug(line);
  await game.waitSaved();
  const logged = consoleLines.slice(linesBefore);
  check(logged.some((line) => /\bpause$/.test(line)), 'the game\'s log reaches the test through the page\'s console',
    `${logged.length} lines`);
  await browser.reload();
  await saves('after a reload');
  await browser.go(`${server.origin}/site.json`);
  await browser.back();
  await saves('after another address of the site and Back');
  await browser.go(home);
  await saves('and at the game\'s address again');
}

async function installed({ browser, game, server, check, wantedControl }) {
  const controlled = await waitFor(() => browser.run(() => navigator.serviceWorker.controller !== null), 10000);
  check(controlled && await browser.run(cachedProgram), 'the service worker controls the page and keeps the program');
  const asked = server.requests.length;
  const switched = browser.offline ? await browser.offline(true) : false;
  if (!switched) server.unreachable = true;
  await browser.reload();
  const offline = await game.waitReady();
  const answered = server.requests.slice(asked);
  check(offline && offline.persistent && answered.length === 0 &&
    await game.value('SettingsPanelScript.m_ControlTypeIndex') === wantedControl,
  `offline (${switched ? 'the browser\'s own switch' : 'the server unreachable'}): the page starts with its saved data`,
  `${JSON.stringify(offline)}, ${answered.length} requests answered ${answered.join(' ')}`);
  if (switched) await browser.offline(false);
  server.unreachable = false;
}

const STEPS = [loadAndDraw, menusIntoStage, launchAndPlay, keys, gamepad, savesKept, installed];

// The journey. `check(condition, what, detail)` counts; `renderer` is the drawing path this
// engine's run must take; `consoleLines` fills with the page's console as the session hears it;
// `frameRate` hears the figure of the play measured.
export async function playInEngine({ browser, server, check, renderer, consoleLines, screenshot = '', frameRate = () => {} }) {
  const journey = { browser, server, check, renderer, consoleLines, screenshot, frameRate, game: gameIn(browser),
    home: `${server.origin}/` };
  for (const step of STEPS) await step(journey);
}
