// MY STAGES in the page: two fingers zoom the editor's view, through the page's touch events;
// and the clipboard, through the browser's Clipboard API: PASTE CODE adds
// the stage a copied code holds (the answer comes some frames after the press), a code the
// game refuses adds nothing and says why, a stage checked in the page gives its code to the
// browser's clipboard, and a text the game copies is what the browser reads back; refused the
// clipboard, the page takes the code from the browser's own text box.
//
//   node my-stages-test.mjs --site build-web/site
import path from 'node:path';
import { option, requireSite, serveSite, launchBrowser, phoneContext, watchConsole, checks, debugHook,
  waitFor, sleep } from './harness.mjs';

const site = path.resolve(option('--site', 'build-web/site'));
requireSite(site);

const { check, finish } = checks();
const server = await serveSite({ root: site });
const browser = await launchBrowser();

// Normal design 5, as `StageCode::encode` writes it: a stage the bot clears.
const CODE = 'BS1F-leAB7TYFEVB0UQSMXFwcMQQQcHFwcHEORUXFwcHBwUQvBQV8nFxxsXFxxUVIJMnFSxcXHGxcXHFRcch0HBxUsXFxxsXFxxUXFyHQwcVLFxccbFxccVFxyCRRUsnFxxsXFxxUVILwxxcnHGxcXHHINwycnLGxcXHIOJRxcsrFxyUoOIkFLGyUiRg4jRwsDQg4jo6DiOjoEiOgAma';

const context = await phoneContext(browser);
try {
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.origin });
  const page = await context.newPage();
  const lines = [];
  watchConsole(page, lines, 'my stages');
  await page.goto(`${server.origin}/`);
  const hook = debugHook(page);
  await hook.waitReady();
  const paste = async (text) => {
    await page.evaluate((t) => navigator.clipboard.writeText(t), text);
    await hook.runOk('push MyStagesPanelScript pushPasteCodeButton');
    return waitFor(async () => ((await hook.value('MyStagesPanelScript.m_WaitingForPaste')) === 0 ? true : null));
  };
  await hook.runOk('push MainMenuPanelScript pushMyStagesButton');
  check(await hook.value('ui.activePanel') === 'MyStagesPanelScript', 'MY STAGES opens the list');

  check(await paste(CODE.slice(0, 40)) === true, 'a paste is answered');
  check(await hook.value('MyStages.stageCount') === 0, 'a truncated code adds nothing');
  check(await hook.value('ui.MyStagesPanelScript/m_DetailText.text') === 'THE CODE IS CUT SHORT', 'and says why',
    await hook.value('ui.MyStagesPanelScript/m_DetailText.text'));

  check(await paste(CODE) === true, 'a second paste is answered');
  check(await hook.value('MyStages.stageCount') === 1, 'the copied code adds its stage');
  check(await hook.value('ui.MyStagesPanelScript/m_Row0Button.text') === 'STAGE 1', 'which the list shows');

  // Checked in the page's worker, the stage gives its code, which COPY CODE hands the browser.
  await hook.runOk('push MyStagesPanelScript pushEditButton');
  await hook.runOk('push StageEditorPanelScript pushCheckButton');
  const checked = await waitFor(async () => ((await hook.value('MyStages.checkStatus')) === 2 ? true : null), 60000);
  check(checked === true, 'the page checks the stage');
  await hook.runOk('push StageEditorPanelScript pushBackButton');
  await page.evaluate(() => navigator.clipboard.writeText('something else'));
  await hook.runOk('push MyStagesPanelScript pushCopyCodeButton');
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  check(copied === CODE, 'COPY CODE puts the stage\'s code on the browser\'s clipboard', copied);

  // A pinch in the editor, as a phone's touch screen reports it: the spread doubled, the
  // zoom doubled, and nothing painted.
  await hook.runOk('push MyStagesPanelScript pushEditButton');
  const blocks = await hook.value('count.liveBlocks');
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  await touch('touchStart', [{ x: 180, y: 400, id: 1 }]);
  await touch('touchStart', [{ x: 180, y: 400, id: 1 }, { x: 230, y: 400, id: 2 }]);
  await sleep(100);
  await touch('touchMove', [{ x: 180, y: 400, id: 1 }, { x: 280, y: 400, id: 2 }]);
  await sleep(100);
  const zoom = await hook.value('StageEditorPanelScript.m_Zoom');
  await touch('touchEnd', []);
  await sleep(100);
  check(Math.abs(zoom - 2) < 0.01, 'two fingers spread twice as far zoom the view twice', String(zoom));
  check(await hook.value('count.liveBlocks') === blocks, 'and paint nothing');
  await hook.runOk('push StageEditorPanelScript pushBackButton');

  await hook.runOk('push Platform copyText HELLO-FROM-THE-GAME');
  const read = await page.evaluate(() => navigator.clipboard.readText());
  check(read === 'HELLO-FROM-THE-GAME', 'what the game copies is on the browser\'s clipboard', read);
  // Refused the clipboard, the page asks for the code in the browser's own text box.
  const refused = await phoneContext(browser);
  try {
    const other = await refused.newPage();
    watchConsole(other, lines, 'no clipboard');
    const asked = [];
    other.on('dialog', (d) => { asked.push(d.message()); d.accept(CODE); });
    await other.goto(`${server.origin}/`);
    const otherHook = debugHook(other);
    await otherHook.waitReady();
    await otherHook.runOk('push MainMenuPanelScript pushMyStagesButton');
    await otherHook.runOk('push MyStagesPanelScript pushPasteCodeButton');
    const added = await waitFor(async () => ((await otherHook.value('MyStages.stageCount')) === 1 ? true : null));
    check(added === true, 'a code pasted into the browser\'s box adds its stage', asked.join(' | '));
  } finally {
    await refused.close();
  }
} catch (e) {
  check(false, 'the run finished', e.stack || String(e));
} finally {
  await context.close();
  await browser.close();
  await server.close();
}
finish();
