// The page's figures in headless Chromium on loopback (run by bench/web), side by side in one run
// with the web floor (bench/web-floor: the same libraries, one label through the same present
// path), under phone profiles: "Slow 4G" 1.6 Mbps down, 0.75 up, 150 ms; "Fast 4G" 9 Mbps down,
// 1.5 up, 60 ms; the CPU slowed 4x; a 390x844 phone at 2x with touch. Measured: the bytes before
// the first paint and of a whole first visit as served, when the loading screen first shows
// bytes arriving, when Consent's Accept can be tapped (cold on both profiles, a second visit, and
// with the network off), a dressing frame at 780x1387 with the CPU slowed, and, with
// DD_LIGHTHOUSE=1, Lighthouse 12.2.3's four scores. Prints each figure beside its goal and
// writes the runs as JSON. Leans on the browser tests' harness, a built page and a built floor.
import {execFile, execFileSync} from 'node:child_process';
import {promisify} from 'node:util';
import {existsSync, readFileSync, writeFileSync} from 'node:fs';
import {join, resolve} from 'node:path';

import {startServer} from '../web/serve.mjs';
import {command, findChromium, launchBrowser, openGame, PAGE_DIR} from '../tests/browser/harness.mjs';

const RUNS = Number(process.env.DD_WEB_BENCH_RUNS || 3);
const FLOOR_DIR = resolve(process.env.DD_WEB_FLOOR || join(PAGE_DIR, '..', 'bench-web', 'floor'));
const out = process.argv[2];
const median = (xs) => (xs.length ? [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)] : NaN);
const PHONE = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
const UA = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 Mobile';
const PROFILES = {
  slow: {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8},
  fast: {offline: false, latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 1.5e6 / 8},
  none: {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1},
  offline: {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1},
};

const browser = await launchBrowser();
const game = await startServer({root: PAGE_DIR});
const floor = await startServer({root: FLOOR_DIR});
const results = {page: PAGE_DIR, floor: FLOOR_DIR, runs: RUNS, visits: [], frames: [], lighthouse: null};
// DD_WEB_BENCH_PARTS picks parts (visits, frames, lighthouse); DD_LIGHTHOUSE=1 adds the last.
const PARTS = new Set((process.env.DD_WEB_BENCH_PARTS || 'visits,frames' + (process.env.DD_LIGHTHOUSE === '1' ? ',lighthouse' : ''))
  .split(','));

// What the page transferred (as served: compressed, with headers) by `until` ms after navigation.
function transferred(page, until) {
  return page.evaluate((t) => {
    const nav = performance.getEntriesByType('navigation')[0];
    let bytes = nav ? nav.transferSize : 0;
    for (const e of performance.getEntriesByType('resource')) if (t === null || e.responseEnd <= t) bytes += e.transferSize;
    return bytes;
  }, until);
}

async function throttle(page, profile) {
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', PROFILES[profile]);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
  return cdp;
}

// One visit of the game or the floor; `context` keeps caches between visits.
async function visit(kind, profile, context, cold) {
  const page = await context.newPage();
  await page.emulate({viewport: PHONE, userAgent: UA});
  const cdp = await throttle(page, profile);
  if (cold) await cdp.send('Network.clearBrowserCache');
  // Off the network, the page's worker is too.
  if (profile === 'offline') {
    for (const target of browser.targets()) {
      if (target.type() !== 'service_worker' || target.browserContext() !== context) continue;
      const sw = await target.createCDPSession();
      await sw.send('Network.enable');
      await sw.send('Network.emulateNetworkConditions', PROFILES.offline);
    }
  }
  const url = kind === 'game' ? game.url + 'index.html?seed=1' : floor.url + 'index.html';
  await page.goto(url, {waitUntil: 'domcontentloaded', timeout: 180000});
  const paintedAt = kind === 'game' ? 'window.dressDuel && window.dressDuel.firstPaintAt' : 'window.floorPaintAt';
  await page.waitForFunction(`(${paintedAt}) != null`, {timeout: 180000, polling: 50});
  const paint = await page.evaluate(paintedAt);
  const row = {kind, profile, cold, acceptMs: paint, bytesBeforePaint: await transferred(page, paint)};
  if (kind === 'game') {
    row.progressMs = await page.evaluate(() => window.ddLoader.firstProgressAt);
    row.fcpMs = await page.evaluate(() => (performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime);
    if ((JSON.parse(await command(page, 'dump -'))).scene !== 'Consent') throw new Error('the first screen is not Consent');
    // When the second wasm module (the code after the first screens) was joined; no placeholder
    // may have been called on the way.
    const code = await page.evaluate(() => window.dressDuel.code());
    if (code.placeholderCalls.length) throw new Error('the first screens called code of the second module: ' + code.placeholderCalls);
    row.codeMs = code.arrivedAt;
    if (cold) {
      await page.waitForFunction(() => window.Module.page.outfitsArrived, {timeout: 180000});
      row.bytesAll = await transferred(page, null);
    }
  } else {
    row.bytesAll = await transferred(page, null);
  }
  await page.close();
  return row;
}

try {
  for (let i = 0; i < (PARTS.has('visits') ? RUNS : 0); ++i) {
    for (const kind of ['game', 'floor']) {
      for (const profile of ['slow', 'fast']) {
        const context = await browser.createBrowserContext();
        results.visits.push(await visit(kind, profile, context, true));
        await context.close();
      }
      // A second visit on Fast 4G, then one with the network off (the floor has no worker).
      const context = await browser.createBrowserContext();
      await visit(kind, 'fast', context, true);
      if (kind === 'game') {
        const page = await context.newPage();
        await page.goto(game.url + 'index.html?seed=1');
        await page.waitForFunction(() => navigator.serviceWorker.controller, {timeout: 60000});
        await page.close();
      }
      results.visits.push({...(await visit(kind, 'fast', context, false)), second: true});
      if (kind === 'game') results.visits.push({...(await visit(kind, 'offline', context, false)), second: true});
      await context.close();
    }
  }

  // ---- A dressing frame at 780x1387 with the CPU slowed 4x: idle (pulse) and strips opening ----
  for (let i = 0; i < (PARTS.has('frames') ? Math.min(RUNS, 3) : 0); ++i) {
    const {page, context} = await openGame(browser, game.url, 'seed=7&ads=nofill&size=780x1387');
    await command(page, 'wait-active Canvas/Dialog/Card/AcceptBtn 20');
    await command(page, 'tap Canvas/Dialog/Card/AcceptBtn');
    await command(page, 'wait-active Canvas/LetsStartBtn 30');
    await command(page, 'tap Canvas/LetsStartBtn');
    await command(page, 'wait-active Canvas/GamePanel 30');
    await command(page, 'wait 1');
    await page.evaluate(() => Module._dd_page_measure_frames(10));  // first paints rasterise
    await throttle(page, 'none');
    const idle = await page.evaluate(() => [Module._dd_page_measure_frames(240), Module._dd_page_frame_p95()]);
    const strips = [];
    let dropped = 0;
    for (const category of ['Dress', 'Hair', 'Shoes', 'Lips']) {
      await command(page, `tap Canvas/AllScroller/CategoryScroller/Content/Category${category}`);
      const times = await page.evaluate(() => {
        const ms = [];
        for (let f = 0; f < 40; ++f) {
          const t0 = performance.now();
          Module._dd_page_measure_frames(1);
          ms.push(performance.now() - t0);
        }
        return ms;
      });
      strips.push(...times);
      dropped += times.filter((t) => t > 1000 / 60).length;
      await command(page, 'tap Canvas/AllScroller/BackBtn');
      await command(page, 'frames 20');
    }
    results.frames.push({idleMedianMs: idle[0], idleP95Ms: idle[1], stripMedianMs: median(strips),
                         stripP95Ms: [...strips].sort((a, b) => a - b)[Math.floor(strips.length * 0.95)], dropped});
    await context.close();
  }
} finally {
  await browser.close();
}

// ---- Lighthouse 12.2.3, mobile, against Debian's chromium (optional: DD_LIGHTHOUSE=1) ----
// The servers answer in this process: Lighthouse runs beside it, never blocking it.
if (PARTS.has('lighthouse')) {
  const dir = new URL('./web-lighthouse/', import.meta.url).pathname;
  if (!existsSync(join(dir, 'node_modules/lighthouse'))) {
    execFileSync('npm', ['i', '-E', '--no-audit', '--no-fund', '--loglevel=error', 'lighthouse@12.2.3'], {cwd: dir, stdio: 'inherit'});
  }
  const report = join(dir, 'report.json');
  const flags = '--headless=new --disable-gpu --no-first-run' + (process.getuid?.() === 0 ? ' --no-sandbox' : '');
  await promisify(execFile)(join(dir, 'node_modules/.bin/lighthouse'), [game.url + 'index.html', `--chrome-path=${findChromium()}`,
    `--chrome-flags=${flags}`, '--output=json', `--output-path=${report}`, '--quiet',
    '--only-categories=performance,accessibility,best-practices,seo'], {timeout: 300000});
  const lh = JSON.parse(readFileSync(report, 'utf8'));
  results.lighthouse = Object.fromEntries(Object.entries(lh.categories).map(([k, c]) => [k, c.score === null ? null : Math.round(c.score * 100)]));
  results.lighthouseFailed = Object.values(lh.audits).filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode === 'binary').map((a) => a.id);
}
await game.close();
await floor.close();

// ---- The figures ----
const pick = (kind, profile, key, second = false) =>
  median(results.visits.filter((v) => v.kind === kind && v.profile === profile && !!v.second === second && v[key] != null).map((v) => v[key]));
const MB = 1024 * 1024;
const ratio = (a, b) => a / b;
const rows = [
  ['bytes before the first paint, as served', ratio(pick('game', 'fast', 'bytesBeforePaint'), pick('floor', 'fast', 'bytesBeforePaint')), '× floor', 1.3,
   `${(pick('game', 'fast', 'bytesBeforePaint') / MB).toFixed(2)} MB vs ${(pick('floor', 'fast', 'bytesBeforePaint') / MB).toFixed(2)} MB`],
  ['all bytes of a first visit, as served', pick('game', 'fast', 'bytesAll') / MB, 'MB', 1.8, ''],
  ['loading screen with moving progress, cold, Slow 4G', pick('game', 'slow', 'progressMs') / 1000, 's', 1,
   `first contentful paint ${(pick('game', 'slow', 'fcpMs') / 1000).toFixed(2)} s`],
  ['Accept tappable, cold, Slow 4G', ratio(pick('game', 'slow', 'acceptMs'), pick('floor', 'slow', 'acceptMs')), '× floor', 1.3,
   `${(pick('game', 'slow', 'acceptMs') / 1000).toFixed(2)} s vs ${(pick('floor', 'slow', 'acceptMs') / 1000).toFixed(2)} s`],
  ['Accept tappable, cold, Fast 4G', ratio(pick('game', 'fast', 'acceptMs'), pick('floor', 'fast', 'acceptMs')), '× floor', 1.3,
   `${(pick('game', 'fast', 'acceptMs') / 1000).toFixed(2)} s vs ${(pick('floor', 'fast', 'acceptMs') / 1000).toFixed(2)} s`],
  ['  the rest of the code joined, cold, Slow 4G', pick('game', 'slow', 'codeMs') / 1000, 's', null, ''],
  ['  the rest of the code joined, cold, Fast 4G', pick('game', 'fast', 'codeMs') / 1000, 's', null, ''],
  ['Accept tappable, second visit (Fast 4G)', ratio(pick('game', 'fast', 'acceptMs', true), pick('floor', 'fast', 'acceptMs', true)), '× floor', 2,
   `${(pick('game', 'fast', 'acceptMs', true) / 1000).toFixed(2)} s vs ${(pick('floor', 'fast', 'acceptMs', true) / 1000).toFixed(2)} s`],
  ['Accept tappable, network off', ratio(pick('game', 'offline', 'acceptMs', true), pick('floor', 'fast', 'acceptMs', true)), '× floor', 2,
   `${(pick('game', 'offline', 'acceptMs', true) / 1000).toFixed(2)} s`],
  ['dressing frame at 4x CPU, 780x1387, median', median(results.frames.map((f) => f.idleMedianMs)), 'ms', 1.5, ''],
  ['  the same, 95th percentile', median(results.frames.map((f) => f.idleP95Ms)), 'ms', 3, ''],
  ['  strips opening, median', median(results.frames.map((f) => f.stripMedianMs)), 'ms', null, ''],
  ['  strips opening, 95th percentile', median(results.frames.map((f) => f.stripP95Ms)), 'ms', 3, ''],
  ['  frames over 16.7 ms while 4 strips open', Math.max(...results.frames.map((f) => f.dropped)), '', 0, ''],
];
if (results.lighthouse) {
  for (const [k, goal] of [['performance', 90], ['accessibility', 95], ['best-practices', 100], ['seo', 100]]) {
    const v = results.lighthouse[k];
    rows.push([`Lighthouse mobile: ${k}`, v === null ? NaN : v, '', -goal, '']);
  }
}
let ok = true;
// A part not run has no figure; it is left out rather than missed.
for (let i = rows.length - 1; i >= 0; --i) if (Number.isNaN(rows[i][1]) && !rows[i][0].startsWith('Lighthouse')) rows.splice(i, 1);
console.log('| figure | median | goal | note |\n|---|---|---|---|');
for (const [name, v, unit, goal, note] of rows) {
  // A negative goal is a floor (scores), a positive one a ceiling.
  const met = goal === null || (goal < 0 ? v >= -goal : v <= goal);
  ok = ok && met;
  const shown = Number.isNaN(v) ? 'none' : v.toFixed(unit === 'ms' || unit.startsWith('×') ? 2 : unit === 's' ? 2 : unit === 'MB' ? 2 : 0);
  const goalText = goal === null ? 'report' : goal < 0 ? `≥ ${-goal}` : `≤ ${goal} ${unit}`;
  console.log(`| ${name} | ${shown} ${unit} | ${goalText}${met ? '' : ' MISSED'} | ${note} |`);
}
if (results.lighthouseFailed) console.log('Lighthouse audits not passed: ' + results.lighthouseFailed.join(', '));
if (out) writeFileSync(out, JSON.stringify(results, null, 2) + '\n');
process.exit(ok ? 0 : 1);
