// The page's choice of program: the one with the ball's step in WebAssembly SIMD where the
// engine validates SIMD, the scalar one where it does not (here chromium's validate made to say
// no before the page starts). Either way the page loads that program's script and wasm and no
// other (the service worker keeps both), plays, and runs a CHECK in its worker.
//
//   node program-test.mjs --site build-web/site
import path from 'node:path';
import { option, requireSite, serveSite, launchBrowser, phoneContext, watchConsole, checks, debugHook,
  waitFor, isErrorLine } from './harness.mjs';

const site = path.resolve(option('--site', 'build-web/site'));
requireSite(site);

const { check, finish } = checks();
const server = await serveSite({ root: site });
const browser = await launchBrowser();

// An engine without SIMD: every module with a SIMD instruction fails to validate. The probe is
// the only module the page validates; a real engine without SIMD refuses it the same way.
function withoutSimd() {
  const validate = WebAssembly.validate;
  WebAssembly.validate = (bytes) => !new Uint8Array(bytes).includes(0xfd) && validate(bytes);
}

const CASES = [
  { engine: 'with SIMD', simd: true, program: 'brickstorm-simd.js', wasm: 'brickstorm-simd.wasm' },
  { engine: 'without SIMD', simd: false, program: 'brickstorm.js', wasm: 'brickstorm.wasm', before: withoutSimd },
];

try {
  for (const c of CASES) {
    const context = await phoneContext(browser);
    const page = await context.newPage();
    const lines = [];
    watchConsole(page, lines, c.engine);
    if (c.before) await page.addInitScript(c.before);
    try {
      await page.goto(`${server.origin}/`);
      const hook = debugHook(page);
      await hook.waitReady();
      const chosen = await page.evaluate(() => ({ simd: BRICKSTORM_BUILD.simd,
        scripts: [...document.scripts].map((s) => new URL(s.src).pathname.slice(1)) }));
      check(chosen.simd === c.simd && chosen.scripts.includes(c.program),
        `${c.engine}: the page takes ${c.program}`, JSON.stringify(chosen));
      // What the page itself fetched (the service worker's downloads are not the page's).
      const programs = await page.evaluate(() => [...new Set(performance.getEntriesByType('resource')
        .map((e) => new URL(e.name).pathname.slice(1)).filter((name) => name.startsWith('brickstorm')))]);
      check(programs.length === 2 && programs.includes(c.program) && programs.includes(c.wasm),
        `${c.engine}: the page fetches ${c.program} and ${c.wasm} and no other program`, programs.join(', '));
      const frames = (await hook.stats()).frames;
      check(await waitFor(async () => (await hook.stats()).frames > frames + 10), `${c.engine}: the page draws frames`);
      // Normal design 5, which the bot clears on its 5 seeds.
      await hook.runOk('push MyStages checkDesign NORMAL 5');
      await waitFor(async () => (await hook.value('MyStages.checkStatus')) !== 1, 120000);
      const v = await hook.values('MyStages.checkStatus', 'MyStages.checkCleared');
      check(v['MyStages.checkStatus'] === 2 && v['MyStages.checkCleared'] === 5,
        `${c.engine}: CHECK plays in its worker (5 of 5 seeds cleared)`, JSON.stringify(v));
      const errors = lines.filter(isErrorLine);
      check(errors.length === 0, `${c.engine}: no errors in the page console`, errors.slice(0, 3).join(' | '));
    } catch (e) {
      check(false, `${c.engine}: the run finished`, e.stack || String(e));
    } finally {
      await context.close();
    }
  }
} catch (e) {
  check(false, 'the run finished', e.stack || String(e));
} finally {
  await browser.close();
  await server.close();
}
finish();
