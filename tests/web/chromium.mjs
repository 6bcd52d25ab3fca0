// Chromium for the steps every engine goes through (engine-steps.mjs): Debian's chromium,
// headless, through playwright-core on the phone-sized touch screen of the other browser
// tests, behind the same few calls as the Firefox and WebKit sessions.
import fs from 'node:fs';
import { launchBrowser, phoneContext } from './harness.mjs';

// One browser session: go(url), back(), reload(), run(fn, ...args), tap(x, y) (a real touch
// event), key(name), keyDown(name), keyUp(name), offline(on), screenshot(file), close().
// `onConsole(line)` hears the page's console lines and errors.
export async function launchChromium({ onConsole = () => {} } = {}) {
  const browser = await launchBrowser();
  try {
    const context = await phoneContext(browser);
    const page = await context.newPage();
    page.on('console', (m) => { if (!/GL Driver Message/.test(m.text())) onConsole(`${m.type()}: ${m.text()}`); });
    page.on('pageerror', (e) => onConsole(`page error: ${e.message}`));
    return {
      version: browser.version(),
      go: (url) => page.goto(url),
      back: () => page.goBack(),
      reload: () => page.reload(),
      // playwright hands a page function one argument.
      run: (fn, ...args) => page.evaluate(`(${fn}).apply(null, ${JSON.stringify(args)})`),
      tap: (x, y) => page.touchscreen.tap(x, y),
      key: (name) => page.keyboard.press(name, { delay: 60 }),
      keyDown: (name) => page.keyboard.down(name),
      keyUp: (name) => page.keyboard.up(name),
      offline: async (on) => { await context.setOffline(on); return true; },
      screenshot: async (file) => fs.writeFileSync(file, await page.screenshot({ scale: 'device' })),
      close: () => browser.close(),
    };
  } catch (e) {
    await browser.close();
    throw e;
  }
}
