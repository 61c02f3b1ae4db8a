// The page as a phone player meets it on a slow link: a cold visit on a 390x844 phone at 3x with
// touch, Slow 4G (1.6 Mbps, 150 ms) and the CPU slowed 4x, photographed 1, 5 and 20 s after
// navigation; then the same phone held sideways and a tablet. Writes PNGs to look at.
//   node bench/web-look.mjs OUT_DIR      (after scripts/web)
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';

import {startServer} from '../web/serve.mjs';
import {launchBrowser, PAGE_DIR} from '../tests/browser/harness.mjs';

const out = process.argv[2] || 'build/bench-web/look';
mkdirSync(out, {recursive: true});
const browser = await launchBrowser();
const server = await startServer({root: PAGE_DIR});
const UA = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 Mobile';
try {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true}, userAgent: UA});
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8,
                                                      uploadThroughput: 0.75e6 / 8});
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
  const t0 = Date.now();
  page.goto(server.url + 'index.html?seed=1').catch(() => {});
  for (const s of [1, 5, 20]) {
    await new Promise((r) => setTimeout(r, Math.max(0, t0 + s * 1000 - Date.now())));
    await page.screenshot({path: join(out, `slow-4g-${s}s.png`)});
    console.log(`${s} s: ${await page.evaluate(() => document.getElementById('loading-text').textContent)}`);
  }
  await page.setViewport({width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  await new Promise((r) => setTimeout(r, 500));
  await page.screenshot({path: join(out, 'sideways.png')});
  await page.setViewport({width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
  await new Promise((r) => setTimeout(r, 1500));
  await page.screenshot({path: join(out, 'tablet.png')});
  await context.close();
} finally {
  await browser.close();
  await server.close();
}
console.log(`wrote ${out}`);
