// The page in one browser engine, through the steps every engine goes through
// (engine-steps.mjs), on a phone-sized screen:
//
//   firefox-headless  Debian's firefox-esr, headless: no WebGL there, so the Canvas 2D path
//   firefox           the same on a virtual display, where it draws with WebGL2
//   webkit            Debian's WebKitGTK (Safari's engine) through WebKitWebDriver on a
//                     virtual display, at pixel ratio 1 (the window a little wider: see below)
//   chromium          Debian's chromium, headless (browser-test.mjs tests it in depth)
//
// The run prints the frame rate of its play and ends with one line of the counts.
//
//   node engine-test.mjs --engine firefox-headless --site build-web/site [--screenshot FILE]
import fs from 'node:fs';
import path from 'node:path';
import process from 'node:process';
import { VIEWPORT, SCALE, option, requireSite, serveSite, checks, isErrorLine } from './harness.mjs';
import { playInEngine } from './engine-steps.mjs';
import { launchChromium } from './chromium.mjs';
import { launchFirefox } from './firefox.mjs';
import { launchWebKit } from './webkit.mjs';

// MiniBrowser keeps its window at least 447 CSS pixels wide: the nearest to the phone it has.
const ENGINES = {
  'firefox-headless': { title: 'Firefox', renderer: 'canvas2d',
    launch: (onConsole) => launchFirefox({ viewport: VIEWPORT, pixelRatio: SCALE, headless: true, onConsole }) },
  'firefox': { title: 'Firefox on a virtual display', renderer: 'webgl2',
    launch: (onConsole) => launchFirefox({ viewport: VIEWPORT, pixelRatio: SCALE, headless: false, onConsole }) },
  'webkit': { title: 'WebKitGTK MiniBrowser on a virtual display', renderer: 'webgl2',
    launch: async (onConsole) => {
      const browser = await launchWebKit({ onConsole });
      await browser.resize(VIEWPORT.width, VIEWPORT.height).catch((e) => { browser.close(); throw e; });
      return browser;
    } },
  'chromium': { title: 'Chromium, headless', renderer: 'webgl2', launch: (onConsole) => launchChromium({ onConsole }) },
};

const name = option('--engine', '');
const engine = ENGINES[name];
if (!engine) {
  console.error(`--engine: one of ${Object.keys(ENGINES).join(', ')}`);
  process.exit(2);
}
const site = path.resolve(option('--site', 'build-web/site'));
const screenshot = option('--screenshot', '');
requireSite(site);
if (screenshot) fs.mkdirSync(path.dirname(path.resolve(screenshot)), { recursive: true });

const { check, finish } = checks();
const server = await serveSite({ root: site });
const consoleLines = [];
const started = Date.now();
let browser = null;
try {
  browser = await engine.launch((line) => {
    consoleLines.push(line);
    console.log(`     page ${line}`);
  });
  console.log(`     ${engine.title} ${browser.version}, started in ${Date.now() - started} ms`);
  await playInEngine({ browser, server, check, renderer: engine.renderer, consoleLines, screenshot,
    frameRate: ({ fps, workMs, renderer, width, height }) => console.log(`frame rate: ${fps.toFixed(1)} frames/s ` +
      `(${workMs.toFixed(1)} ms of game step and drawing a frame) playing easy stage 0 with one ball, ` +
      `${renderer}, ${width}x${height} (${name})`) });
} catch (e) {
  check(false, 'the run finished', e.stack || String(e));
} finally {
  const errors = consoleLines.filter(isErrorLine);
  check(errors.length === 0, 'no errors in the page console', errors.slice(0, 3).join(' | '));
  if (browser) await browser.close().catch((e) => console.log(`     the browser did not close: ${e.message}`));
  await server.close();
  console.log(`     ${name}: ${((Date.now() - started) / 1000).toFixed(0)} s`);
}
finish();
