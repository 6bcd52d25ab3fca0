// The saved data when the browser's storage fails: a full disk (the origin's quota cut to one
// byte, so IndexedDB aborts the save) and a save that never answers. Either way the flush is
// let go, the page says that progress cannot be saved, the game plays on, and a later flush
// saves what was kept in memory. A browser without IndexedDB plays in memory with the same note.
// One saved record that cannot be read leaves the others loaded and saving on, is reported
// once, stays in IndexedDB as it was, and is replaced when the game writes that file again.
//
//   node storage-test.mjs --site build-web/site
import path from 'node:path';
import { option, requireSite, serveSite, launchBrowser, phoneContext, watchConsole, checks, debugHook,
  waitFor, expectErrors } from './harness.mjs';

const site = path.resolve(option('--site', 'build-web/site'));
requireSite(site);

const { check, finish } = checks();
const server = await serveSite({ root: site });
const browser = await launchBrowser();

const note = (page) => page.evaluate(() => {
  const element = document.getElementById('storage-note');
  return element && !element.hidden && element.getBoundingClientRect().height > 0 ? element.textContent : null;
});
const storage = (page) => page.evaluate(() => {
  const { busy, error, persistent } = Module.brickstormStorage;
  return { busy, error, persistent };
});

// A setting changed and saved the way the game saves it (the pause hook), then flushed.
async function saveControlType(hook, index) {
  await hook.runOk(`set SettingsPanelScript.m_ControlTypeIndex ${index}`);
  await hook.runOk('app-pause');
  await hook.runOk('app-resume');
  await hook.runOk('web-flush');
}

// IndexedDB's record of one saved file, as IDBFS keeps it (the database is named after the
// folder): `write` puts one made from a description, without it the one there is described.
// In a description, text contents stand for those bytes, and 'now' for a date.
const RECORD_FILE = '/data/control_type_index';
const record = (page, write) => page.evaluate(({ file, write }) => new Promise((resolve, reject) => {
  const open = indexedDB.open('/data');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const db = open.result;
    const store = db.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
    const request = write
      ? store.put({ timestamp: write.timestamp === 'now' ? new Date() : write.timestamp, mode: write.mode,
        contents: typeof write.contents === 'string' ? new TextEncoder().encode(write.contents) : write.contents }, file)
      : store.get(file);
    request.onerror = () => { db.close(); reject(request.error); };
    request.onsuccess = () => {
      db.close();
      const r = request.result;
      resolve(write || !r ? null : { timestamp: r.timestamp instanceof Date ? 'now' : r.timestamp, mode: r.mode,
        contents: ArrayBuffer.isView(r.contents) ? new TextDecoder().decode(r.contents) : r.contents });
    };
  };
}), { file: RECORD_FILE, write });
const FILE_MODE = 0o100600;
// Records IDBFS could never have written, as a damaged or foreign one would be.
const BAD_RECORDS = [
  { what: 'contents that are not bytes', record: { timestamp: 'now', mode: FILE_MODE, contents: 42 } },
  { what: 'neither a file nor a folder', record: { timestamp: 'now', mode: 0, contents: '0' } },
  { what: 'a time that is not a date', record: { timestamp: 'yesterday', mode: FILE_MODE, contents: '0' } },
];

async function session(what, setUp, body) {
  const context = await phoneContext(browser);
  await setUp(context);
  const page = await context.newPage();
  watchConsole(page, [], what);
  try {
    await page.goto(`${server.origin}/`);
    await body(page, debugHook(page), context);
  } catch (e) {
    check(false, `${what}: the run finished`, e.stack || String(e));
  } finally {
    await context.close();
  }
}

try {
  await session('[faults]', async () => {}, async (page, hook, context) => {
    await hook.waitReady();
    check(await note(page) === null && (await hook.stats()).storageSaving, 'saving works, no note');
    const cdp = await context.newCDPSession(page);
    const faults = [
      { name: 'a full disk', on: () => cdp.send('Storage.overrideQuotaForOrigin', { origin: server.origin, quotaSize: 1 }),
        off: () => cdp.send('Storage.overrideQuotaForOrigin', { origin: server.origin }) },
      { name: 'a save that never answers',
        on: () => page.evaluate(() => {
          Module.brickstormStorage.flushTimeoutMs = 500;
          window.realSyncfs = IDBFS.syncfs;
          IDBFS.syncfs = () => {};
        }),
        off: () => page.evaluate(() => { IDBFS.syncfs = window.realSyncfs; }) },
    ];
    // The default is 1: the 0 saved while saving fails must be what comes back.
    const controlType = 0;
    check(await hook.value('SettingsPanelScript.m_ControlTypeIndex') === 1, 'a first visit has the default control type');
    for (const fault of faults) {
      expectErrors(`${fault.name}: two warnings that progress cannot be saved, with the reason`);
      await fault.on();
      await saveControlType(hook, controlType);
      const failed = await waitFor(async () => { const s = await storage(page); return !s.busy && s.error ? s : null; }, 3000);
      check(failed, `${fault.name}: the flush is let go with the reason`, JSON.stringify(await storage(page)));
      check(await note(page) === 'progress cannot be saved' && !(await hook.stats()).storageSaving,
        `${fault.name}: the page says that progress cannot be saved`, await note(page));
      await hook.runOk('web-flush');
      check(await waitFor(async () => !(await storage(page)).busy, 3000), `${fault.name}: the next flush is let go too`);
      const frames = (await hook.stats()).frames;
      await page.waitForTimeout(300);
      check((await hook.stats()).frames > frames, `${fault.name}: the game plays on`);
      await fault.off();
    }
    // No flush asked for: the game's own every ten seconds retries.
    const recovered = await waitFor(async () => (await note(page)) === null, 13000);
    check(recovered && (await hook.stats()).storageSaving, 'with the storage back, a later flush saves and the note goes',
      JSON.stringify(await storage(page)));
    await page.reload();
    await hook.waitReady();
    check(await hook.value('SettingsPanelScript.m_ControlTypeIndex') === controlType,
      'what was changed while saving failed is there after a reload', `control type ${controlType}`);
  });

  await session('[an unreadable record]', async () => {}, async (page, hook) => {
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    const reports = () => lines.filter((line) => line.includes('cannot be read') && line.includes(RECORD_FILE)).length;
    const progress = 'SettingsPanelScript.m_ControlTypeIndex Global.stageNum_Normal_Normal';
    await hook.waitReady();
    // The stage is saved in a record of its own, which stays readable; the default control type is 1.
    await hook.runOk('set Global.stageNum_Normal_Normal 3');
    await saveControlType(hook, 0);
    await waitFor(async () => !(await storage(page)).busy, 3000);
    for (const bad of BAD_RECORDS) {
      expectErrors(`${bad.what}: a warning that the saved control type cannot be read, then a line that it is saved again`);
      await record(page, bad.record);
      lines.length = 0;
      await page.reload();
      await hook.waitReady();
      const got = await hook.values(...progress.split(' '));
      check(got['Global.stageNum_Normal_Normal'] === 3 && got['SettingsPanelScript.m_ControlTypeIndex'] === 1,
        `${bad.what}: the other records load, the bad one is left out`, JSON.stringify(got));
      check((await hook.stats()).storageSaving && await note(page) === null, `${bad.what}: saving stays on, no note`,
        JSON.stringify(await storage(page)));
      await hook.runOk('web-flush');
      await waitFor(async () => !(await storage(page)).busy, 3000);
      check(reports() === 1 && RECORD_FILE in (await page.evaluate(() => Module.brickstormStorage.unreadable)),
        `${bad.what}: it is reported once`, `${reports()} lines`);
      check(JSON.stringify(await record(page)) === JSON.stringify(bad.record), `${bad.what}: a flush keeps it as it was`,
        JSON.stringify(await record(page)));
      await saveControlType(hook, 0);
      await waitFor(async () => !(await storage(page)).busy, 3000);
      const saved = await record(page);
      check(saved && saved.contents === '0' && saved.mode === FILE_MODE
        && Object.keys(await page.evaluate(() => Module.brickstormStorage.unreadable)).length === 0,
      `${bad.what}: written again by the game, it is saved`, JSON.stringify(saved));
      await page.reload();
      await hook.waitReady();
      check(await hook.value('SettingsPanelScript.m_ControlTypeIndex') === 0 && reports() === 1,
        `${bad.what}: and read after a reload`);
    }
  });

  expectErrors('without IndexedDB: a warning that progress cannot be saved');
  await session('[no IndexedDB]', (context) => context.addInitScript(() => {
    Object.defineProperty(window, 'indexedDB', { get: () => undefined, configurable: true });
  }), async (page, hook) => {
    const started = await hook.waitReady(15000).then(() => true, () => false);
    check(started, 'without IndexedDB the game starts');
    if (!started) return;
    const stats = await hook.stats();
    check(await note(page) === 'progress cannot be saved' && !stats.storageSaving && stats.dataFolder === '/memory',
      'it plays in memory and says that progress cannot be saved', `${await note(page)}, ${stats.dataFolder}`);
    await saveControlType(hook, 0);
    check((await hook.runOk('web-list')).includes('control_type_index'), 'the game saves into memory as usual');
    const frames = stats.frames;
    await page.waitForTimeout(300);
    check((await hook.stats()).frames > frames, 'it plays: the frame loop runs');
  });
} catch (e) {
  check(false, 'the run finished', e.stack || String(e));
} finally {
  await browser.close();
  await server.close();
}
finish();
