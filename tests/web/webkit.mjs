// WebKit (Safari's engine) for the browser tests: Debian's WebKitGTK on a virtual display
// (Xvfb), driven through WebKitWebDriver (package webkit2gtk-driver) with plain WebDriver
// requests; the driver starts WebKitGTK's MiniBrowser itself, with a fresh profile a session.
import { spawn } from 'node:child_process';
import { sleep, freePort, startDisplay } from './harness.mjs';

async function request(base, method, url, body) {
  const response = await fetch(base + url, { method, headers: { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body) });
  const reply = await response.json();
  if (!response.ok) throw new Error(`WebDriver ${method} ${url}: ${reply.value.error}: ${reply.value.message}`);
  return reply.value;
}

// One browser session: go(url), back(), run(script, ...args) (a function body, as WebDriver's
// execute takes it), close().
export async function launchWebKit() {
  const screen = await startDisplay();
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
    return {
      version: session.capabilities.browserVersion,
      go: (url) => request(base, 'POST', `${at}/url`, { url }),
      back: () => request(base, 'POST', `${at}/back`, {}),
      url: () => request(base, 'GET', `${at}/url`),
      run: (script, ...args) => request(base, 'POST', `${at}/execute/sync`, { script, args }),
      close: async () => {
        try { await request(base, 'DELETE', at); } finally { stop(); }
      },
    };
  } catch (e) {
    stop();
    throw e;
  }
}
