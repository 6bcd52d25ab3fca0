// The page draws what the window draws: each scenario in tests/web/parity/ is played in the
// desktop window (on a virtual display, --screenshot) and in the page (through the debug
// hook, in Debian's chromium), both as a 1080 by 1920 phone at 320 dpi, and the two frames
// must differ in less than 3% of their pixels outside the text (text is each backend's own
// font rendering; the boxes the page drew text in are left out, with a margin). The page is
// compared twice, with each of its renderers: WebGL2, and Canvas 2D (?renderer=2d), the one
// a browser without WebGL2 draws with.
//
//   node parity-test.mjs --site build-web/site --game build/src/app/brickstorm [--out DIR]
//
// --out keeps the window's frame, the page's and a picture of the differences (red) for each
// scenario and renderer; without it they go to a temporary folder that is removed. Exit code 0 when every
// scenario is within the limit.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import { checks, debugHook, isErrorLine, launchBrowser, option, requireSite, serveSite, sleep, watchConsole } from './harness.mjs';

const site = path.resolve(option('--site', 'build-web/site'));
const game = path.resolve(option('--game', 'build/src/app/brickstorm'));
const keep = option('--out', '');
const scenarios = path.join(path.dirname(new URL(import.meta.url).pathname), 'parity');
requireSite(site);
if (!fs.existsSync(game)) {
  console.error(`no window build at ${game} (run make build first)`);
  process.exit(2);
}

const WIDTH = 1080, HEIGHT = 1920, DPI = 320;  // a phone at pixel ratio 2: 540 by 960 CSS pixels
const LIMIT = 0.03;
// A pixel differs when a channel is further apart than this: both rasterise the same
// triangles from the same texture, but not to the last bit.
const CHANNEL_TOLERANCE = 24;

const out = keep ? path.resolve(keep) : fs.mkdtempSync(path.join(os.tmpdir(), 'brickstorm-parity-'));
fs.mkdirSync(out, { recursive: true });
const { check, finish } = checks();

function windowFrame(scenario, png) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'brickstorm-parity-data-'));
  try {
    // A virtual screen taller than the phone, so the window shows it at its own size.
    try {
      execFileSync('xvfb-run', ['-a', '-s', `-screen 0 ${WIDTH + 200}x${HEIGHT + 400}x24`, game,
        '--window', `${WIDTH}x${HEIGHT}`, '--dpi', String(DPI), '--input', 'touch', '--data-dir', data,
        '--script', scenario, '--screenshot', png], { stdio: 'pipe', timeout: 120000 });
    } catch (e) {
      // The game's log says why.
      throw new Error(`the window failed on ${scenario}: ${e.message}\n${e.stdout}\n${e.stderr}`);
    }
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
}

// The page's renderers, by the address that asks for each and the name the page reports.
const RENDERERS = [{ name: 'webgl2', query: '' }, { name: 'canvas2d', query: '?renderer=2d' }];

const server = await serveSite({ root: site });
const browser = await launchBrowser();
const consoleLines = [];
try {
  for (const file of fs.readdirSync(scenarios).filter((f) => f.endsWith('.scn')).sort()) {
    const name = path.basename(file, '.scn');
    const scenario = path.join(scenarios, file);
    const windowPng = path.join(out, `${name}-window.png`);
    windowFrame(scenario, windowPng);

    for (const renderer of RENDERERS) {
      const label = `${name}, ${renderer.name}`;
      const context = await browser.newContext({ viewport: { width: WIDTH / 2, height: HEIGHT / 2 }, deviceScaleFactor: 2,
        isMobile: true, hasTouch: true });
      const page = await context.newPage();
      watchConsole(page, consoleLines, label);
      const hook = debugHook(page);
      await page.goto(`${server.origin}/${renderer.query}`);
      await hook.waitReady();
      const s = await hook.stats();
      check(s.width === WIDTH && s.height === HEIGHT && s.renderer === renderer.name, `${label}: the page's screen is the window's`,
        `${s.width}x${s.height}, ${s.renderer}`);
      // The page has started the game already; the rest of the script runs as it is.
      for (const line of fs.readFileSync(scenario, 'utf8').split('\n')) {
        const command = line.replace(/#.*/, '').trim();
        if (command === '' || command === 'start') continue;
        await hook.runOk(command);
      }
      await sleep(400);  // a few frames of the page's own, drawn
      const texts = JSON.parse(await hook.runOk('web-texts'));
      const result = await page.evaluate(async ({ windowData, texts, tolerance }) => {
        const canvas = document.getElementById('canvas');
        const w = canvas.width, h = canvas.height;
        const pageCopy = document.createElement('canvas');
        pageCopy.width = w; pageCopy.height = h;
        const pc = pageCopy.getContext('2d', { willReadFrequently: true });
        pc.drawImage(canvas, 0, 0);
        const pagePixels = pc.getImageData(0, 0, w, h);
        // Decoded from bytes: the page's policy loads no image from anywhere but its own site.
        const bytes = Uint8Array.from(atob(windowData), (c) => c.charCodeAt(0));
        const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
        if (image.width !== w || image.height !== h) return { error: `window frame ${image.width}x${image.height}` };
        const windowCopy = document.createElement('canvas');
        windowCopy.width = w; windowCopy.height = h;
        const wc = windowCopy.getContext('2d', { willReadFrequently: true });
        wc.drawImage(image, 0, 0);
        const windowPixels = wc.getImageData(0, 0, w, h);
        // Text boxes are in engine pixels from the bottom-left; rows here go down.
        const masked = new Uint8Array(w * h);
        for (const [x, y, bw, bh] of texts) {
          const pad = 4 + 0.15 * bh;
          const x0 = Math.max(0, Math.floor(x - pad)), x1 = Math.min(w, Math.ceil(x + bw + pad));
          const y0 = Math.max(0, Math.floor(h - (y + bh) - pad)), y1 = Math.min(h, Math.ceil(h - y + pad));
          for (let row = y0; row < y1; row++) masked.fill(1, row * w + x0, row * w + x1);
        }
        const diff = pc.createImageData(w, h);
        let compared = 0, differing = 0;
        for (let i = 0; i < w * h; i++) {
          const o = i * 4;
          const p = pagePixels.data, q = windowPixels.data;
          const grey = (p[o] + p[o + 1] + p[o + 2]) / 12;
          diff.data[o] = diff.data[o + 1] = diff.data[o + 2] = grey; diff.data[o + 3] = 255;
          if (masked[i]) { diff.data[o + 2] = 120; continue; }
          compared++;
          if (Math.max(Math.abs(p[o] - q[o]), Math.abs(p[o + 1] - q[o + 1]), Math.abs(p[o + 2] - q[o + 2])) > tolerance) {
            differing++;
            diff.data[o] = 255; diff.data[o + 1] = 0; diff.data[o + 2] = 0;
          }
        }
        pc.putImageData(diff, 0, 0);
        const diffUrl = pageCopy.toDataURL('image/png');
        pc.drawImage(canvas, 0, 0);
        return { compared, differing, masked: w * h - compared, page: pageCopy.toDataURL('image/png'), diff: diffUrl };
      }, { windowData: fs.readFileSync(windowPng).toString('base64'), texts, tolerance: CHANNEL_TOLERANCE });
      if (result.error) {
        check(false, `${label}: frames of the same size`, result.error);
      } else {
        const share = result.differing / result.compared;
        fs.writeFileSync(path.join(out, `${name}-${renderer.name}-page.png`), Buffer.from(result.page.split(',')[1], 'base64'));
        fs.writeFileSync(path.join(out, `${name}-${renderer.name}-diff.png`), Buffer.from(result.diff.split(',')[1], 'base64'));
        check(share < LIMIT, `${label}: the page's frame is the window's`,
          `${(100 * share).toFixed(2)}% of ${result.compared} pixels differ, ${(100 * result.masked / (WIDTH * HEIGHT)).toFixed(1)}% left out as text`);
      }
      await context.close();
    }
  }
  check(!consoleLines.some(isErrorLine), 'no errors in the page console');
} catch (e) {
  check(false, 'the comparison ran through', e.stack || String(e));
} finally {
  await browser.close();
  await server.close();
  if (!keep) fs.rmSync(out, { recursive: true, force: true });
}
finish();
