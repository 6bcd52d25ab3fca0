// Firefox for the browser tests: Debian's firefox-esr, driven by puppeteer-core over WebDriver
// BiDi (Firefox's own remote protocol; no driver program, and never a downloaded browser),
// with a fresh profile in a temporary folder that puppeteer removes at the end. Headless
// Firefox gives pages no WebGL, so the page draws with its Canvas 2D path there; on a virtual
// display (Xvfb, Mesa's software renderer) it draws with WebGL2.
import fs from 'node:fs';
import puppeteer from 'puppeteer-core';
import { startDisplay, waitFor } from './harness.mjs';

// A machine without a sound card leaves a real audio context suspended whatever the page does;
// Firefox's own stand-in device plays to nowhere, so the page's sound can still be seen to run.
const PREFS = {
  'media.cubeb.force_mock_context': true,
  'browser.shell.checkDefaultBrowser': false,
  'datareporting.policy.dataSubmissionEnabled': false,
  'app.update.disabledForTesting': true,
};

// One browser session at `viewport` CSS pixels and `pixelRatio`, headless or on a virtual
// display of its own: go(url), back(), reload(), run(fn, ...args), tap(x, y) (a finger, as
// the driver's touch actions make it: pointer events and the mouse events that follow them),
// key(name), keyDown(name), keyUp(name), screenshot(file), close(). No offline switch: the
// one WebDriver BiDi has is the page's alone, and the service worker's requests still go out. `onConsole(line)` hears the page's console lines and errors.
export async function launchFirefox({ viewport, pixelRatio = 1, headless = true, binary = '/usr/bin/firefox-esr',
  onConsole = () => {} }) {
  const screen = headless ? null : await startDisplay({ width: Math.ceil(viewport.width * pixelRatio) + 200,
    height: Math.ceil(viewport.height * pixelRatio) + 200 });
  let browser = null;
  try {
    browser = await puppeteer.launch({ browser: 'firefox', executablePath: binary, headless, extraPrefsFirefox: PREFS,
      env: screen ? { ...process.env, DISPLAY: screen.display } : process.env });
    const page = await browser.newPage();
    page.on('console', (m) => onConsole(`${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => onConsole(`page error: ${e.message}`));
    await page.setViewport({ width: viewport.width, height: viewport.height, deviceScaleFactor: pixelRatio,
      hasTouch: true, isMobile: true });
    // Every navigation is the page's own, and done once another document answers: puppeteer
    // loses track of the page after one is brought back from the back/forward cache (its
    // goBack waits for a load that never comes, and every later goto for a navigation it does
    // not see). Each document left is marked with a number of its own, which a page brought
    // back still carries.
    let left = 0;
    const navigate = async (how, argument) => {
      const mark = ++left;
      await page.evaluate((m) => { window.brickstormTestLeft = m; }, mark);
      // The document may be gone before the call returns.
      await page.evaluate(how, argument).catch(() => {});
      const arrived = await waitFor(() => page.evaluate((m) => window.brickstormTestLeft !== m &&
        document.readyState === 'complete', mark).catch(() => false), 30000);  // between two documents
      if (!arrived) throw new Error(`no page came after ${how}`);
    };
    return {
      version: await browser.version(),
      go: (url) => navigate((u) => { location.assign(u); }, url),
      back: () => navigate(() => { history.back(); }),
      reload: () => navigate(() => { location.reload(); }),
      run: (fn, ...args) => page.evaluate(fn, ...args),
      tap: (x, y) => page.touchscreen.tap(x, y),
      key: (name) => page.keyboard.press(name, { delay: 60 }),
      keyDown: (name) => page.keyboard.down(name),
      keyUp: (name) => page.keyboard.up(name),
      screenshot: async (file) => fs.writeFileSync(file, await page.screenshot()),
      close: async () => {
        try { await browser.close(); } finally { if (screen) screen.stop(); }
      },
    };
  } catch (e) {
    if (browser) await browser.close().catch(() => {});
    if (screen) screen.stop();
    throw e;
  }
}
