// Firefox for the browser tests: Debian's firefox-esr on a virtual display (Xvfb), driven
// through its own remote protocol (Marionette: JSON messages, each sent as "<length>:<text>",
// over one TCP connection), so no separate driver program is needed. Every session has a
// fresh profile in a temporary folder, removed at the end. Not headless: headless Firefox
// gives pages no WebGL, and the page would only ever be seen drawing with Canvas 2D.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { sleep, freePort, startDisplay } from './harness.mjs';

// The profile's prefs: Marionette on our port, nothing from the network but the test's own
// server, no first-run pages, and the phone's pixel ratio.
function profilePrefs(port, pixelRatio) {
  const prefs = {
    'marionette.port': port,
    'browser.shell.checkDefaultBrowser': false,
    'browser.startup.homepage_override.mstone': 'ignore',
    'browser.startup.page': 0,
    'datareporting.policy.dataSubmissionEnabled': false,
    'toolkit.telemetry.reportingpolicy.firstRun': false,
    'app.update.disabledForTesting': true,
    'browser.safebrowsing.malware.enabled': false,
    'browser.safebrowsing.phishing.enabled': false,
    'network.captive-portal-service.enabled': false,
    'network.connectivity-service.enabled': false,
    'extensions.update.enabled': false,
    'browser.newtabpage.enabled': false,
    'layout.css.devPixelsPerPx': String(pixelRatio),
    // The page's console to the browser's output, where the test reads it.
    'devtools.console.stdout.content': true,
  };
  return Object.entries(prefs).map(([name, value]) => `user_pref(${JSON.stringify(name)}, ${JSON.stringify(value)});`).join('\n');
}

// One Marionette connection: send(name, parameters) resolves with the reply's value or
// rejects with the browser's error.
function connect(port) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1');
    let buffer = Buffer.alloc(0);
    let greeted = false;
    let nextId = 1;
    const waiting = new Map();
    socket.on('error', reject);
    socket.on('close', () => {
      for (const { fail } of waiting.values()) fail(new Error('Marionette connection closed'));
      waiting.clear();
    });
    socket.on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      for (;;) {
        const colon = buffer.indexOf(':');
        if (colon < 0) return;
        const length = Number(buffer.subarray(0, colon).toString());
        if (buffer.length < colon + 1 + length) return;
        const message = JSON.parse(buffer.subarray(colon + 1, colon + 1 + length).toString());
        buffer = buffer.subarray(colon + 1 + length);
        if (!greeted) {
          greeted = true;
          socket.removeListener('error', reject);
          resolve({ send, socket });
          continue;
        }
        const [, id, error, result] = message;
        const call = waiting.get(id);
        if (!call) continue;
        waiting.delete(id);
        if (error) call.fail(new Error(`${call.name}: ${error.error}: ${error.message}`));
        else call.done(result);
      }
    });
    function send(name, parameters = {}) {
      const id = nextId++;
      const text = Buffer.from(JSON.stringify([0, id, name, parameters]));
      return new Promise((done, fail) => {
        waiting.set(id, { name, done, fail });
        socket.write(`${text.length}:`);
        socket.write(text);
      });
    }
  });
}

// One browser session at `viewport` CSS pixels and `pixelRatio`: go(url), reload(), run(script,
// ...args) (a function body, as WebDriver's execute takes it), tap(x, y) (a mouse press and
// release at CSS pixels), offline(on) (the browser's own offline switch), pageErrors() (see
// below), screenshot(file), close().
export async function launchFirefox({ viewport, pixelRatio = 1, binary = 'firefox-esr', onConsole = () => {} }) {
  // Room for the window at the pixel ratio, and its frame.
  const screen = await startDisplay({ width: Math.ceil(viewport.width * pixelRatio) + 200,
    height: Math.ceil(viewport.height * pixelRatio) + 400 });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brickstorm-firefox-'));
  const port = await freePort();
  fs.writeFileSync(path.join(profile, 'user.js'), `${profilePrefs(port, pixelRatio)}\n`);
  const browser = spawn(binary, ['--marionette', '--remote-allow-system-access', '--no-remote', '--new-instance',
    '--profile', profile], { stdio: ['ignore', 'pipe', 'pipe'], env: { ...process.env, DISPLAY: screen.display } });
  let log = '';
  browser.stderr.on('data', (chunk) => { log = (log + chunk).slice(-4000); });
  // The page's console, a line at a time as it comes: 'console.warn: "text"'. The page only
  // ever logs text, which the browser quotes; the browser's own modules log there as well, under
  // their names unquoted ('console.error: RSLoader: ...'), and are not the page's.
  let partial = '';
  browser.stdout.on('data', (chunk) => {
    const lines = (partial + chunk).split('\n');
    partial = lines.pop();
    for (const line of lines) if (/^console\.\w+: "/.test(line)) onConsole(line);
  });
  const exited = new Promise((resolve) => browser.on('exit', resolve));
  const stop = async () => {
    if (browser.exitCode === null) {
      browser.kill();
      await Promise.race([exited, sleep(5000)]);
    }
    screen.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  try {
    let link = null;
    for (let tries = 0; !link; tries++) {
      try {
        link = await connect(port);
      } catch (e) {
        if (tries > 150 || browser.exitCode !== null) throw new Error(`Firefox did not answer: ${e.message}\n${log}`);
        await sleep(100);  // not listening yet
      }
    }
    const { send } = link;
    const session = await send('WebDriver:NewSession', { capabilities: { alwaysMatch: { acceptInsecureCerts: true } } });
    const run = (script, ...args) => send('WebDriver:ExecuteScript', { script, args }).then((r) => r.value);
    const inChrome = async (script) => {
      await send('Marionette:SetContext', { value: 'chrome' });
      try { return await run(script); } finally { await send('Marionette:SetContext', { value: 'content' }); }
    };
    // The window's outer size is what can be set: the inner one is brought to the viewport by
    // the difference measured. The browser's own window keeps itself wider than a phone
    // unless told otherwise.
    const size = async () => run('return [window.innerWidth, window.innerHeight];');
    await inChrome('document.documentElement.style.minWidth = "0px";');
    // The errors the browser reports for pages (uncaught exceptions and rejections, refused
    // resources), kept from here on over every reload; console calls are not among them.
    await inChrome(`
      const seen = window.brickstormPageErrors = [];
      const FLAGS = Ci.nsIScriptError.warningFlag | Ci.nsIScriptError.infoFlag;
      window.brickstormErrorListener = { observe(m) {
        if (m instanceof Ci.nsIScriptError && !m.isFromChromeContext && !(m.flags & FLAGS))
          seen.push('page error: ' + m.sourceName + ':' + m.lineNumber + ': ' + m.errorMessage);
      } };
      Services.console.registerListener(window.brickstormErrorListener);`);
    for (let tries = 0; tries < 3; tries++) {
      const [w, h] = await size();
      if (w === viewport.width && h === viewport.height) break;
      const rect = await send('WebDriver:GetWindowRect');
      await send('WebDriver:SetWindowRect', { width: rect.width + viewport.width - w, height: rect.height + viewport.height - h });
    }
    return {
      version: session.capabilities.browserVersion,
      size,
      go: (url) => send('WebDriver:Navigate', { url }),
      reload: () => send('WebDriver:Refresh'),
      run,
      tap: (x, y) => send('WebDriver:PerformActions', { actions: [{ type: 'pointer', id: 'finger', parameters: { pointerType: 'mouse' },
        actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 },
          { type: 'pointerDown', button: 0 }, { type: 'pause', duration: 60 }, { type: 'pointerUp', button: 0 }] }] })
        .then(() => send('WebDriver:ReleaseActions')),
      offline: (on) => inChrome(`Services.io.manageOfflineStatus = false; Services.io.offline = ${on ? 'true' : 'false'}; return Services.io.offline;`),
      pageErrors: () => inChrome('return window.brickstormPageErrors;'),
      screenshot: async (file) => {
        const { value } = await send('WebDriver:TakeScreenshot', { full: false, hash: false });
        fs.writeFileSync(file, Buffer.from(value, 'base64'));
      },
      close: async () => {
        try { await send('Marionette:Quit', { flags: ['eForceQuit'] }).catch(() => {}); } finally { await stop(); }
      },
    };
  } catch (e) {
    await stop();
    throw e;
  }
}
