// The saved data in WebKit (Safari's engine) when the player walks away from the game in the
// same tab and comes back: WebKit freezes the page it keeps for the back button as it is,
// and a frozen page that still had the database open, or a write-back under way on it, kept
// the next page of the site from reading it for as long as the frozen page was kept (reloads
// included).
//
//   node webkit-test.mjs --site build-web/site
import path from 'node:path';
import { option, requireSite, serveSite, checks, sleep } from './harness.mjs';
import { launchWebKit } from './webkit.mjs';

const site = path.resolve(option('--site', 'build-web/site'));
requireSite(site);

const { check, finish } = checks();
const server = await serveSite({ root: site });
const home = `${server.origin}/`;
const elsewhere = `${server.origin}/site.json`;  // another address of the same site

// What the page says about itself; `kept` is set on a page before it is left, so a page that
// has it after Back is the frozen one, restored.
const PAGE_STATE = `
  var storage = window.Module && Module.brickstormStorage;
  var note = document.getElementById('storage-note');
  return { ready: !!(window.Module && Module.brickstormReady), kept: window.brickstormTestKept === true,
           persistent: !!(storage && storage.persistent), busy: !!(storage && storage.busy),
           error: storage ? storage.error : null, note: !!(note && !note.hidden) };`;

// The game saves again, and the write-back's transaction is kept under way (reads on it, for
// up to 3 s) so that it still is when the browser puts the page away; `brickstormTestSaving`
// tells when it has begun.
const SAVE_SLOWLY = `
  var getDB = IDBFS.getDB;
  IDBFS.getDB = function(name, callback) {
    getDB(name, function(err, db) {
      var begin = db.transaction;
      db.transaction = function(stores, mode) {
        var transaction = begin.apply(db, arguments);
        if (mode !== 'readwrite') return transaction;
        var until = Date.now() + 3000;
        (function read() {
          if (Date.now() > until) return;
          try { transaction.objectStore(stores[0]).get('nothing').onsuccess = read; } catch (e) { /* ended */ }
        })();
        window.brickstormTestSaving = true;
        return transaction;
      };
      callback(err, db);
    });
  };
  Module.brickstormDebug('app-pause'); Module.brickstormDebug('app-resume'); Module.brickstormDebug('web-flush');`;

function game(browser) {
  const state = () => browser.run(PAGE_STATE);
  const debug = async (line) => {
    const reply = await browser.run('return Module.brickstormDebug(arguments[0]);', line);
    if (reply.startsWith('ERROR')) throw new Error(`${line}: ${reply}`);
    return reply;
  };
  return {
    debug,
    // The page's own limit for reading the saves is 8 s; past that it plays from memory.
    waitReady: async (ms = 20000) => {
      const end = Date.now() + ms;
      for (;;) {
        const now = await state().catch((e) => ({ ready: false, unanswered: e.message }));  // between two pages
        if (now.ready || Date.now() > end) return now;
        await sleep(100);
      }
    },
    // A write-back has 5 s before it is let go.
    waitIdle: async () => {
      const end = Date.now() + 6000;
      for (;;) {
        const now = await state();
        if (!now.busy || Date.now() > end) return now;
        await sleep(50);
      }
    },
    controlType: async () => JSON.parse(await debug('print SettingsPanelScript.m_ControlTypeIndex'))['SettingsPanelScript.m_ControlTypeIndex'],
  };
}

// What the player does after the game has saved; `check(condition, what, detail)` is the journey's.
const STEPS = {
  away: async (browser) => {
    await browser.run('window.brickstormTestKept = true;');
    await browser.go(elsewhere);
  },
  // The page itself must not go: WebKit's Back skips a page left without the player's doing.
  'away while saving': async (browser) => {
    await browser.run(`${SAVE_SLOWLY} window.brickstormTestKept = true;`);
    const end = Date.now() + 2000;
    while (!(await browser.run('return window.brickstormTestSaving === true;')) && Date.now() < end) await sleep(10);
    await browser.go(elsewhere);
  },
  back: async (browser, page, check) => {
    await browser.back();
    const back = await page.waitReady();
    check(back.kept, 'Back brings the frozen game back', JSON.stringify(back));
    await page.debug('web-flush');
    const saved = await page.waitIdle();
    check(saved.persistent && !saved.busy && saved.error === null && !saved.note, 'the game brought back still saves',
      JSON.stringify(saved));
  },
};

// Each journey starts on the game, which saves, goes through its steps, and opens the game's
// address again.
const JOURNEYS = [
  { name: 'another address', steps: ['away'] },
  { name: 'another address, Back to the game, away again', steps: ['away', 'back', 'away'] },
  { name: 'away while a write-back runs', steps: ['away while saving'] },
  { name: 'away while a write-back runs, Back to the game, away again', steps: ['away while saving', 'back', 'away'] },
];

async function journey({ name, steps }) {
  // A game that never becomes ready has said why only in the page's console.
  const browser = await launchWebKit({
    onConsole: (line) => { if (/error/i.test(line)) console.log(`     [${name}] page: ${line}`); },
  });
  const checkHere = (condition, what, detail) => check(condition, `${name}: ${what}`, detail);
  try {
    const page = game(browser);
    await browser.go(home);
    const first = await page.waitReady();
    checkHere(first.ready && first.persistent, 'the game starts with its saves', JSON.stringify(first));
    // The default is 1; the game saves the 0 in its pause hook, as when the player leaves.
    checkHere(await page.controlType() === 1, 'a first visit has the default control type');
    await page.debug('set SettingsPanelScript.m_ControlTypeIndex 0');
    await page.debug('app-pause');
    await page.debug('app-resume');
    await page.debug('web-flush');
    await page.waitIdle();
    for (const step of steps) await STEPS[step](browser, page, checkHere);
    const started = Date.now();
    await browser.go(home);
    const last = await page.waitReady();
    checkHere(last.ready && last.persistent && last.error === null && !last.note,
      'then the game again: it reads the saves and keeps saving', `${JSON.stringify(last)}, ready after ${Date.now() - started} ms`);
    checkHere(last.ready && await page.controlType() === 0, 'the saved control type is there');
    await browser.run('location.reload();');
    await sleep(200);
    const reloaded = await page.waitReady();
    checkHere(reloaded.persistent && await page.controlType() === 0, 'and after a reload', JSON.stringify(reloaded));
  } catch (e) {
    checkHere(false, 'the run finished', e.stack || String(e));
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
finish();
