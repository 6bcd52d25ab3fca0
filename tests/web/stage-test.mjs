// The page opens a player's stage from its address: #stage=CODE plays it at once as a TEST, on
// the grid the code holds; a damaged code is one line in the log and the page opens as always.
// CHECK runs the bot in a worker while the page goes on drawing, with the desktop's verdict.
//
//   node stage-test.mjs --site build-web/site
import path from 'node:path';
import { option, requireSite, serveSite, launchBrowser, phoneContext, watchConsole, checks, debugHook,
  waitFor, expectErrors } from './harness.mjs';

const site = path.resolve(option('--site', 'build-web/site'));
requireSite(site);

const { check, finish } = checks();
const server = await serveSite({ root: site });
const browser = await launchBrowser();

// Rows 10 and 11 of five-colour blocks and one unbreakable block, as `StageCode::encode` wrote it.
const CODE = 'BS1lsHaABe3GAQshTAEIYAMBEFoAL9A';

async function open(hash, body) {
  const context = await phoneContext(browser);
  const page = await context.newPage();
  const lines = [];
  watchConsole(page, lines, hash);
  try {
    await page.goto(`${server.origin}/${hash}`);
    const hook = debugHook(page);
    await hook.waitReady();
    await body(hook, lines);
  } catch (e) {
    check(false, `${hash}: the run finished`, e.stack || String(e));
  } finally {
    await context.close();
  }
}

try {
  await open(`#stage=${CODE}`, async (hook) => {
    check(await hook.value('MyStages.testActive') === 1, 'the code in the address is played as a TEST');
    const state = await waitFor(async () => {
      const s = await hook.value('GC.m_CurrentGameState');
      return s === 'PLAY_____TOUCH_WAIT' ? s : null;
    });
    check(state === 'PLAY_____TOUCH_WAIT', 'it waits for the launch', String(state));
    // 10 + 45 blocks to break and 26 unbreakable ones.
    check(await hook.value('count.breakableBlocks') === 55, 'the blocks to break are the code\'s');
    check(await hook.value('count.liveBlocks') === 81, 'and so are the unbreakable ones');
  });
  expectErrors('the truncated code in the address is refused with one line');
  await open(`#stage=${CODE.slice(0, 12)}`, async (hook, lines) => {
    check(await hook.value('MyStages.testActive') === 0, 'a truncated code plays nothing');
    check(await hook.value('GC.m_CurrentGameState') === 'MAIN_MENU', 'the page opens on the main menu');
    const refused = lines.filter((l) => l.includes('the stage code in the address is refused: truncated'));
    check(refused.length === 1, 'one line says why', lines.join(' | '));
  });
  await open('', async (hook) => {
    // Normal design 5, which the desktop's check clears on its 5 seeds in a median 9431 frames.
    await hook.runOk('push MyStages checkDesign NORMAL 5');
    check(await hook.value('MyStages.checkStatus') === 1, 'CHECK runs');
    const frames = (await hook.stats()).frames;
    const done = await waitFor(async () => (await hook.value('MyStages.checkStatus')) !== 1, 120000);
    check(done && (await hook.stats()).frames > frames + 10, 'the page draws its frames meanwhile');
    const v = await hook.values('MyStages.checkStatus', 'MyStages.checkVerdict', 'MyStages.checkCleared',
      'MyStages.checkText');
    check(v['MyStages.checkStatus'] === 2 && v['MyStages.checkVerdict'] === 1 && v['MyStages.checkCleared'] === 5,
      'the bot cleared it on 5 of 5 seeds', JSON.stringify(v));
    check(v['MyStages.checkText'] === 'Cleared on 5 of 5 seeds: median 2:37, slowest 3:17',
      'with the desktop\'s median and slowest', v['MyStages.checkText']);
  });
} catch (e) {
  check(false, 'the run finished', e.stack || String(e));
} finally {
  await browser.close();
  await server.close();
}
finish();
