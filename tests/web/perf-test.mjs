// Two builds of the page timed in turn in one run, so both see the same load of a shared
// machine: each round loads one build, then the other (the order swapped every round), in
// Debian's headless chromium on the browser test's phone screen, and times the page's frame
// work by part in both scenes of perf.mjs, at full speed and under Chromium's CPU throttling.
//
//   node perf-test.mjs --site build-web/site --before DIR [--rounds 4] [--seconds 3] [--throttle 4]
//
// Prints every measurement, then the medians of each build, scene and rate, and the load
// average before and after. A figure for the docs, not a check: exit code 0 unless a run failed.
import os from 'node:os';
import path from 'node:path';
import { debugHook, isErrorLine, launchBrowser, option, phoneContext, requireSite, serveSite, watchConsole } from './harness.mjs';
import { SCENES, describe, formatMs, measure, throttle } from './perf.mjs';

const after = path.resolve(option('--site', 'build-web/site'));
const before = option('--before', '');
const rounds = Number(option('--rounds', '4'));
const seconds = Number(option('--seconds', '3'));
const rate = Number(option('--throttle', '4'));
const builds = before ? [{ name: 'before', site: path.resolve(before) }, { name: 'after', site: after }] : [{ name: 'after', site: after }];
builds.forEach((b) => requireSite(b.site));

const load = () => os.loadavg().map((l) => l.toFixed(1)).join(' ');
const loadBefore = load();
const results = [];
const browser = await launchBrowser();
let failed = false;

async function timeBuild(build, round) {
  const server = await serveSite({ root: build.site });
  const context = await phoneContext(browser);
  const page = await context.newPage();
  const lines = [];
  watchConsole(page, lines, build.name);
  try {
    const hook = debugHook(page);
    await page.goto(`${server.origin}/`);
    await hook.waitReady();
    const cdp = await context.newCDPSession(page);
    for (const [scene, { label, enter }] of Object.entries(SCENES)) {
      await enter(hook, page);
      for (const r of [1, rate]) {
        await throttle(cdp, r);
        const m = await measure(hook, seconds);
        await throttle(cdp, 1);
        results.push({ build: build.name, scene, rate: r, ...m });
        console.log(`round ${round} ${build.name}, ${label}, throttle ${r}x: ${describe(m)}`);
      }
    }
    if (lines.some(isErrorLine)) throw new Error('errors in the page console');
  } finally {
    await context.close();
    await server.close();
  }
}

try {
  for (let round = 0; round < rounds; round++) {
    const order = round % 2 === 0 ? builds : [...builds].reverse();
    for (const build of order) await timeBuild(build, round + 1);
  }
} catch (e) {
  console.log(`FAIL the timing ran through (${e.stack || e})`);
  failed = true;
} finally {
  await browser.close();
}

const median = (xs) => {
  const s = xs.filter((x) => !Number.isNaN(x)).sort((a, b) => a - b);
  if (s.length === 0) return NaN;
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
console.log(`medians of ${rounds} rounds, ${seconds} s each:`);
for (const scene of Object.keys(SCENES)) {
  for (const r of [1, rate]) {
    for (const build of builds) {
      const runs = results.filter((x) => x.build === build.name && x.scene === scene && x.rate === r);
      if (runs.length === 0) continue;
      const m = (key) => median(runs.map((x) => x[key]));
      console.log(`  ${SCENES[scene].label}, throttle ${r}x, ${build.name}: work ${formatMs(m('work'))}, ` +
        `step ${formatMs(m('step'))}, batch ${formatMs(m('batch'))}, hand-over ${formatMs(m('handOver'))}, ` +
        `${m('fps').toFixed(1)} frames/s, ${m('quads')} quads`);
    }
  }
}
console.log(`load average (1, 5, 15 min): ${loadBefore} before, ${load()} after, ${os.cpus().length} processors`);
process.exit(failed ? 1 : 0);
