// The saved data in WebKit (Safari's engine) when the player walks away from the game in the
// same tab and comes back: WebKit freezes the page it leaves for the back button as it is,
// and a frozen page that still had the database open kept the next page of the site from
// reading it, for as long as the frozen page was kept (reloads included).
//
//   node webkit-test.mjs --site build-web/site
import path from 'node:path';
import { option, requireSite, serveSite, checks, sleep } from './harness.mjs';
import { launchWebKit } from './webkit.mjs';

const site = path.resolve(option('--site', 'build-web/site'));
requireSite(site);

const { check, failures } = checks();
const server = await serveSite({ root: site });
const home = `${server.origin}/`;
const elsewhere = `${server.origin}/site.json`;  // another address of the same site

// Each journey starts on the game, which saves, and then goes through these steps.
const JOURNEYS = [
  { name: 'another address, then the game again', steps: ['leave', 'open'] },
  { name: 'another address, Back to the game, away again, then the game again', steps: ['leave', 'back', 'leave', 'open'] },
];

// What the page says about itself; `kept` is set on a page before it is left, so a page that
// has it after Back is the frozen one, restored.
const PAGE_STATE = `
  var storage = window.Module && Module.brickstormStorage;
  var note = document.getElementById('storage-note');
  return { ready: !!(window.Module && Module.brickstormReady), kept: window.brickstormTestKept === true,
           persistent: !!(storage && storage.persistent), busy: !!(storage && storage.busy),
           error: storage ? storage.error : null, note: !!(note && !note.hidden) };`;

async function game(browser) {
  const state = () => browser.run(PAGE_STATE);
  const debug = async (line) => {
    const reply = await browser.run('return Module.brickstormDebug(arguments[0]);', line);
    if (reply.startsWith('ERROR')) throw new Error(`${line}: ${reply}`);
    return reply;
  };
  return {
    state,
    debug,
    // The page's own limit for reading the saves is 8 s; past that it plays from memory.
    waitReady: async (ms = 20000) => {
      const end = Date.now() + ms;
      for (;;) {
        const now = await state().catch((e) => ({ ready: false, unanswered: String(e.message) }));  // between two pages
        if (now.ready || Date.now() > end) return now;
        await sleep(100);
      }
    },
    waitIdle: async () => { while ((await state()).busy) await sleep(50); },
    controlType: async () => JSON.parse(await debug('print SettingsPanelScript.m_ControlTypeIndex'))['SettingsPanelScript.m_ControlTypeIndex'],
  };
}

async function journey({ name, steps }) {
  const browser = await launchWebKit();
  try {
    const page = await game(browser);
    await browser.go(home);
    const first = await page.waitReady();
    check(first && first.ready && first.persistent, `${name}: the game starts with its saves`, JSON.stringify(first));
    // The default is 1; the game saves the 0 in its pause hook, as when the player leaves.
    check(await page.controlType() === 1, `${name}: a first visit has the default control type`);
    await page.debug('set SettingsPanelScript.m_ControlTypeIndex 0');
    await page.debug('app-pause');
    await page.debug('app-resume');
    await page.debug('web-flush');
    await page.waitIdle();
    for (const step of steps) {
      if (step === 'leave') {
        await browser.run('window.brickstormTestKept = true;');
        await browser.go(elsewhere);
      } else if (step === 'back') {
        await browser.back();
        const back = await page.waitReady();
        check(back && back.kept, `${name}: Back brings the frozen game back`, JSON.stringify(back));
        check(back && back.persistent && back.error === null, `${name}: the game brought back still saves`, JSON.stringify(back));
      } else {
        await browser.go(home);
      }
    }
    const started = Date.now();
    const last = await page.waitReady();
    check(last && last.ready && last.persistent && last.error === null && !last.note,
      `${name}: the next page reads the saves and keeps saving`, `${JSON.stringify(last)}, ready after ${Date.now() - started} ms`);
    check(last && await page.controlType() === 0, `${name}: the saved control type is there`);
    await browser.run('location.reload();');
    await sleep(200);
    const reloaded = await page.waitReady();
    check(reloaded && reloaded.persistent && await page.controlType() === 0, `${name}: and after a reload`, JSON.stringify(reloaded));
  } catch (e) {
    check(false, `${name}: the run finished`, e.stack || String(e));
  } finally {
    await browser.close();
  }
}

try {
  for (const each of JOURNEYS) await journey(each);
} catch (e) {
  check(false, 'the run finished', e.stack || String(e));
} finally {
  await server.close();
}
process.exit(failures() === 0 ? 0 : 1);
