// WebKit (Safari's engine) for the browser tests: Debian's WebKitGTK on a virtual display
// (Xvfb), driven through WebKitWebDriver (package webkit2gtk-driver) with plain WebDriver
// requests; the driver starts WebKitGTK's MiniBrowser itself, with a fresh profile a session.
//
// MiniBrowser's console cannot be read from outside, so every script run through the session
// first puts a console hook into the page if it has none: it wraps the console's methods and
// listens for uncaught errors and rejections, and keeps the lines in the tab's sessionStorage
// (which outlives a page of the same site), and each run hands back those kept since the last.
// Lines a page logs before the first script runs in it (before its load event) are not seen.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import { sleep, freePort, startDisplay } from './harness.mjs';

async function request(base, method, url, body) {
  const response = await fetch(base + url, { method, headers: { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body) });
  const reply = await response.json();
  if (!response.ok) throw new Error(`WebDriver ${method} ${url}: ${reply.value.error}: ${reply.value.message}`);
  return reply.value;
}

// Run in the page before each script: the hook, once per page, and the lines kept so far.
const CONSOLE_HOOK = `
  var KEPT = 'brickstormTestConsole';
  var keep = function(line) {
    try {
      var lines = JSON.parse(sessionStorage.getItem(KEPT) || '[]');
      lines.push(line);
      sessionStorage.setItem(KEPT, JSON.stringify(lines));
    } catch (e) { /* no storage: the line is lost */ }
  };
  if (!window.brickstormTestConsoleHook) {
    window.brickstormTestConsoleHook = true;
    ['log', 'info', 'warn', 'error', 'debug'].forEach(function(kind) {
      var original = console[kind];
      console[kind] = function() {
        keep(kind + ': ' + Array.prototype.map.call(arguments, String).join(' '));
        return original.apply(console, arguments);
      };
    });
    window.addEventListener('error', function(e) { keep('page error: ' + e.message); });
    window.addEventListener('unhandledrejection', function(e) {
      keep('page error: unhandled rejection: ' + (e.reason && e.reason.message ? e.reason.message : e.reason));
    });
  }
  var takeLines = function() {
    try {
      var lines = JSON.parse(sessionStorage.getItem(KEPT) || '[]');
      sessionStorage.removeItem(KEPT);
      return lines;
    } catch (e) { return []; }
  };`;

// The WebDriver names of the keys the tests press, which name them as the browser's key events
// do (`event.key`); a printable key is its own character.
const KEYS = { ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015', Enter: '\uE007',
  Escape: '\uE00C' };
const keyValue = (name) => KEYS[name] || name;

// One browser session: go(url), back(), reload(), url(), run(script, ...args) (a function, or a
// function body as WebDriver's execute takes it), tap(x, y) (a mouse press and release at CSS
// pixels), key(name), keyDown(name), keyUp(name), resize(width, height) (the inside of the
// window, as near as the window allows), screenshot(file), close(). `onConsole(line)` hears
// the page's console lines and errors.
export async function launchWebKit({ onConsole = () => {} } = {}) {
  // Room for a phone-sized window and its frame.
  const screen = await startDisplay({ width: 1024, height: 1200 });
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore', env: { ...process.env, DISPLAY: screen.display } });
  const stop = () => { driver.kill(); screen.stop(); };
  const base = `http://127.0.0.1:${port}`;
  try {
    let session = null;
    for (let tries = 0; !session; tries++) {
      try {
        session = await request(base, 'POST', '/session', { capabilities: {} });
      } catch (e) {
        if (tries > 50) throw e;
        await sleep(100);  // the driver is not listening yet
      }
    }
    const at = `/session/${session.sessionId}`;
    const run = async (script, ...args) => {
      const body = typeof script === 'function' ? `return (${script}).apply(null, arguments);` : script;
      const [value, lines] = await request(base, 'POST', `${at}/execute/sync`, {
        script: `${CONSOLE_HOOK}
          var value = (function() { ${body} }).apply(null, arguments);
          return Promise.resolve(value).then(function(v) { return [v, takeLines()]; });`,
        args });
      for (const line of lines) onConsole(line);
      return value;
    };
    const actions = (list) => request(base, 'POST', `${at}/actions`, { actions: list });
    const keyActions = (steps) => actions([{ type: 'key', id: 'keyboard', actions: steps }]);
    return {
      version: session.capabilities.browserVersion,
      go: (url) => request(base, 'POST', `${at}/url`, { url }),
      back: () => request(base, 'POST', `${at}/back`, {}),
      reload: () => request(base, 'POST', `${at}/refresh`, {}),
      url: () => request(base, 'GET', `${at}/url`),
      run,
      tap: (x, y) => actions([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
        actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 },
          { type: 'pointerDown', button: 0 }, { type: 'pause', duration: 60 }, { type: 'pointerUp', button: 0 }] }]),
      key: (name) => keyActions([{ type: 'keyDown', value: keyValue(name) }, { type: 'pause', duration: 60 },
        { type: 'keyUp', value: keyValue(name) }]),
      keyDown: (name) => keyActions([{ type: 'keyDown', value: keyValue(name) }]),
      keyUp: (name) => keyActions([{ type: 'keyUp', value: keyValue(name) }]),
      // The window's outer size is what can be set: the inside is brought to the size asked
      // for by the difference measured.
      resize: async (width, height) => {
        for (let tries = 0; tries < 3; tries++) {
          const [w, h] = await run(() => [window.innerWidth, window.innerHeight]);
          if (w === width && h === height) break;
          const rect = await request(base, 'GET', `${at}/window/rect`);
          await request(base, 'POST', `${at}/window/rect`, { width: rect.width + width - w, height: rect.height + height - h });
        }
        return run(() => [window.innerWidth, window.innerHeight]);
      },
      screenshot: async (file) => fs.writeFileSync(file, Buffer.from(await request(base, 'GET', `${at}/screenshot`), 'base64')),
      close: async () => {
        try { await request(base, 'DELETE', at); } finally { stop(); }
      },
    };
  } catch (e) {
    stop();
    throw e;
  }
}
