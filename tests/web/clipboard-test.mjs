// The page's clipboard under MY STAGES, through the browser's Clipboard API: PASTE CODE adds
// the stage a copied code holds (the answer comes some frames after the press), a code the
// game refuses adds nothing and says why, and a text the game copies is what the browser
// reads back.
//
//   node clipboard-test.mjs --site build-web/site
import path from 'node:path';
import { option, requireSite, serveSite, launchBrowser, phoneContext, watchConsole, checks, debugHook,
  waitFor } from './harness.mjs';

const site = path.resolve(option('--site', 'build-web/site'));
requireSite(site);

const { check, failures } = checks();
const server = await serveSite({ root: site });
const browser = await launchBrowser();

// Rows 10 and 11 of five-colour blocks and one unbreakable block, as `StageCode::encode` wrote it.
const CODE = 'BS1lsHaABe3GAQshTAEIYAMBEFoAL9A';

const context = await phoneContext(browser);
try {
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.origin });
  const page = await context.newPage();
  const lines = [];
  watchConsole(page, lines, 'clipboard');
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

  check(await paste(CODE.slice(0, 14)) === true, 'a paste is answered');
  check(await hook.value('MyStages.stageCount') === 0, 'a truncated code adds nothing');
  check(await hook.value('ui.MyStagesPanelScript/m_DetailText.text') === 'THE CODE IS CUT SHORT', 'and says why',
    await hook.value('ui.MyStagesPanelScript/m_DetailText.text'));

  check(await paste(CODE) === true, 'a second paste is answered');
  check(await hook.value('MyStages.stageCount') === 1, 'the copied code adds its stage');
  check(await hook.value('ui.MyStagesPanelScript/m_Row0Button.text') === 'STAGE 1', 'which the list shows');

  await hook.runOk('push Platform copyText HELLO-FROM-THE-GAME');
  const read = await page.evaluate(() => navigator.clipboard.readText());
  check(read === 'HELLO-FROM-THE-GAME', 'what the game copies is on the browser\'s clipboard', read);
} catch (e) {
  check(false, 'the run finished', e.stack || String(e));
} finally {
  await context.close();
  await browser.close();
  await server.close();
}
process.exit(failures() === 0 ? 0 : 1);
