// The page's figures in headless Chromium on loopback (run by bench/web): what the page
// transfers (gzip), navigation to the first painted frame of "Consent", the dressing stage's
// frame time at 720x1280 with ten items worn, and the wasm heap. Prints each median beside its
// goal and writes the runs as JSON. Leans on the browser tests' harness and a built page.
import {writeFileSync} from 'node:fs';

import {command, launchBrowser, openGame, PAGE_DIR, servePage, touch} from '../tests/browser/harness.mjs';

const RUNS = Number(process.env.DD_WEB_BENCH_RUNS || 5);
const out = process.argv[2];
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const browser = await launchBrowser();
const server = await servePage();
const results = {page: PAGE_DIR, runs: RUNS, transferBytes: [], firstPaintMs: [], frameMs: [], frameP95Ms: [], heapBytes: []};

try {
  // ---- Transfer and first paint: fresh visits, every byte counted as it came over the wire ----
  for (let i = 0; i < RUNS; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => (bytes += e.encodedDataLength));
    await page.emulate({viewport: {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
                        userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile'});
    await page.goto(server.url + 'index.html?seed=1', {waitUntil: 'load'});
    await page.waitForFunction(() => window.dressDuel && window.dressDuel.firstPaintAt !== null, {timeout: 60000});
    const firstPaint = await page.evaluate(() => window.dressDuel.firstPaintAt);
    const scene = JSON.parse(await command(page, 'dump -')).scene;
    if (scene !== 'Consent') throw new Error(`the first screen is ${scene}, not Consent`);
    // The outfits follow the first screen; the transfer counts them too.
    await page.waitForFunction(() => Module._dd_page_running() && window.Module.page.outfitsArrived, {timeout: 60000});
    await new Promise((r) => setTimeout(r, 300));
    results.transferBytes.push(bytes);
    results.firstPaintMs.push(firstPaint);
    await context.close();
  }

  // ---- The dressing stage: ten items worn, 720x1280, every frame painted ----
  for (let i = 0; i < Math.min(RUNS, 3); ++i) {
    const {page, context} = await openGame(browser, server.url, 'seed=7&ads=nofill&size=720x1280');
    await command(page, 'wait-active Canvas/Dialog/Card/AcceptBtn 20');
    await touch(page, 'Canvas/Dialog/Card/AcceptBtn');
    await command(page, 'wait-active Canvas/LetsStartBtn 30');
    await touch(page, 'Canvas/LetsStartBtn');
    await command(page, 'wait-active Canvas/GamePanel 30');
    let worn = 0;
    for (const category of ['Dress', 'Hair', 'Lips', 'Earing', 'Necklace', 'Blush', 'Cap', 'Eyeshade', 'Eyebrow', 'Shoes']) {
      const button = `Canvas/AllScroller/CategoryScroller/Content/Category${category}`;
      // The first item of the strip that needs neither coins nor a video.
      let free = 0;
      while (free < 12 && (await command(page, `get DressUpMode.${category}List.${free}.isLocked`)).endsWith('true')) ++free;
      const item = `Canvas/AllScroller/ItemsScroller/${category}Scroller/Content/Item${free}`;
      await command(page, `wait-active ${button} 20`);
      await command(page, `tap ${button}`);
      await command(page, `wait-active ${item} 20`);
      await command(page, 'wait 0.4');
      await command(page, `tap ${item}`);
      ++worn;
      await command(page, 'wait 0.4');
      await command(page, 'wait-active Canvas/AllScroller/BackBtn 20');
      await command(page, 'tap Canvas/AllScroller/BackBtn');
      await command(page, 'wait 0.6');
    }
    if (worn < 10) throw new Error(`only ${worn} items could be worn`);
    await command(page, 'wait 1');
    await page.evaluate(() => Module._dd_page_measure_frames(10));  // first paints rasterise
    results.frameMs.push(await page.evaluate(() => Module._dd_page_measure_frames(300)));
    results.frameP95Ms.push(await page.evaluate(() => Module._dd_page_frame_p95()));
    results.heapBytes.push(await page.evaluate(() => window.dressDuel.heapBytes()));
    if (process.env.DD_BENCH_SHOT) await page.screenshot({path: `${process.env.DD_BENCH_SHOT}/web-dressing.png`});
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}

const MB = 1024 * 1024;
const rows = [
  ['transfer size (wasm + js + data, gzip)', median(results.transferBytes) / MB, 'MB', 12],
  ['navigation to the first painted frame of "Consent"', median(results.firstPaintMs) / 1000, 's', 1.5],
  ['dressing-stage frame at 720x1280, 10 items worn, painted', median(results.frameMs), 'ms', 8],
  ['  the same, 95th percentile', median(results.frameP95Ms), 'ms', null],
  ['wasm heap', Math.max(...results.heapBytes) / MB, 'MB', 256],
];
let ok = true;
console.log('| figure | median | goal |\n|---|---|---|');
for (const [name, v, unit, goal] of rows) {
  const met = goal === null || v <= goal;
  ok = ok && met;
  console.log(`| ${name} | ${v.toFixed(unit === 'ms' ? 2 : 3)} ${unit} | ${goal === null ? 'report' : '≤ ' + goal + ' ' + unit}${met ? '' : ' MISSED'} |`);
}
if (out) writeFileSync(out, JSON.stringify(results, null, 2) + '\n');
process.exit(ok ? 0 : 1);
