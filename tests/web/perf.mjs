// The page's frame work, by part, in the two scenes its figures are given for: one ball on
// normal stage 0, and 1,800 balls held in play over the more-bricks field. The page sums
// each part over its frames (web-stats): the whole of a frame's work (the game's step, then
// the batch built and handed over), the batch with its hand-over, and the hand-over alone (the
// page's drawing script: the upload and the draw calls).
import { sleep, waitFor } from './harness.mjs';

// The hook's commands run no frames; the page's own frames play on between them.
async function enterStage(hook, page, layout, stage) {
  await hook.runOk(`push GC mySetGameMode ${layout} NORMAL`);
  await hook.runOk(`push GC loadStage ${stage}`);
  await hook.runOk('push GC setCurrentGameState PLAY_____START');
  const waiting = await waitFor(async () => (await hook.value('GC.m_CurrentGameState')) === 'PLAY_____TOUCH_WAIT', 5000);
  if (!waiting) throw new Error(`${layout} stage ${stage} did not wait for its launch`);
  const viewport = page.viewportSize();
  await page.touchscreen.tap(viewport.width * 0.5, viewport.height * 0.85);
  if (!(await waitFor(async () => (await hook.value('count.balls')) > 0, 5000))) throw new Error('the ball was not launched');
  // A racket wider than the field loses no ball: the scene stays as it is while it is timed.
  for (let i = 0; i < 3; i++) await hook.runOk('push RacketClass setToLargeRacket');
}

export const SCENES = {
  oneBall: {
    label: 'one ball, normal stage 0',
    enter: (hook, page) => enterStage(hook, page, 'NORMAL', 0),
  },
  busy: {
    label: '1,800 balls, more-bricks stage 0',
    enter: async (hook, page) => {
      await enterStage(hook, page, 'MORE_BRICKS', 0);
      for (let i = 0; i < 12 && (await hook.value('count.balls')) < 1800; i++) await hook.runOk('push BallClass splitBalls');
      if ((await hook.value('count.balls')) < 1800) throw new Error('splitting did not fill the ball pool');
    },
  },
};

// Chromium's CPU throttling (DevTools' "4x slowdown"), as a mid-range phone is to this machine.
export async function throttle(cdp, rate) {
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
}

// Milliseconds a frame over `seconds` of the page's own frames: work (all of it), step,
// batch (the quads, without the hand-over), handOver; fps; quads of the last frame. A page
// built before the parts were counted gives the work alone.
export async function measure(hook, seconds = 3) {
  const a = await hook.stats();
  const started = Date.now();
  await sleep(seconds * 1000);
  const b = await hook.stats();
  const wall = (Date.now() - started) / 1000;
  const frames = Math.max(1, b.loopFrames - a.loopFrames);
  const perFrame = (key) => (b[key] === undefined ? NaN : (b[key] - a[key]) / frames);
  const work = perFrame('frameWorkMs');
  const draw = perFrame('drawMsTotal');
  const handOver = perFrame('handOverMsTotal');
  return { work, step: work - draw, batch: draw - handOver, handOver, fps: (b.frames - a.frames) / wall, quads: b.quads,
    renderer: b.renderer, frames };
}

export const formatMs = (ms) => (Number.isNaN(ms) ? 'n/a' : `${ms.toFixed(3)} ms`);

export function describe(m) {
  return `${formatMs(m.work)} a frame (step ${formatMs(m.step)}, batch ${formatMs(m.batch)}, hand-over ` +
    `${formatMs(m.handOver)}), ${m.fps.toFixed(1)} frames/s, ${m.quads} quads, ${m.renderer}`;
}
