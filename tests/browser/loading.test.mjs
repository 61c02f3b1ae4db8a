// The page's loading screen: drawn by the HTML before any wasm arrives, its bar follows the bytes
// as they come (here the wasm trickles in slowly) and says how many, and a failed download says
// so and offers Retry, which fetches the file again and starts the game. A scene that waits for
// the later art shows the same screen with that download's real progress.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {command, launchBrowser, openGame, PAGE_DIR, pageBuild, servePage} from './harness.mjs';

const build = pageBuild();
const wasmPath = '/' + build.names['dressduel.wasm'];
// Served as a host serves them: the brotli copies, with their Content-Encoding.
const wasm = readFileSync(join(PAGE_DIR, build.names['dressduel.wasm'] + '.br'));
const outfitsPath = '/' + build.names['outfits.data'];
const outfits = readFileSync(join(PAGE_DIR, build.names['outfits.data'] + '.br'));
const heldOutfits = [];  // answers of the outfit art held back (the page's, and its worker's)
let browser, server;
let mode = 'slow';       // how the next wasm request is answered: slow, fail, normal
let failures = 0;
// Writes `bytes` in `pieces` a quarter of a second apart, as a slow link does.
function trickle(res, bytes, pieces) {
  const step = Math.ceil(bytes.length / pieces);
  let i = 0;
  const next = () => {
    if (res.destroyed) return;
    if (i * step >= bytes.length) return res.end();
    res.write(bytes.subarray(i * step, (i + 1) * step));
    ++i;
    setTimeout(next, 250);
  };
  next();
}
before(async () => {
  browser = await launchBrowser();
  server = await servePage({
    [wasmPath]: (req, res) => {
      if (mode === 'fail') {
        ++failures;
        res.writeHead(503, {'Content-Type': 'text/plain', 'Cache-Control': 'no-store'});
        return res.end('busy');
      }
      res.writeHead(200, {'Content-Type': 'application/wasm', 'Content-Length': wasm.length, 'Content-Encoding': 'br',
                          'Cache-Control': 'no-store'});
      if (mode === 'normal') return res.end(wasm);
      trickle(res, wasm, 12);
    },
    // The outfit art: a first piece at once, the rest once the test lets it go.
    [outfitsPath]: (req, res) => {
      res.writeHead(200, {'Content-Type': 'application/octet-stream', 'Content-Length': outfits.length,
                          'Content-Encoding': 'br', 'Cache-Control': 'no-store'});
      const first = Math.floor(outfits.length / 5);
      res.write(outfits.subarray(0, first));
      heldOutfits.push(() => trickle(res, outfits.subarray(first), 8));
    },
  });
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const loadingState = (page) => page.evaluate(() => {
  const box = document.getElementById('loading');
  return {shown: !box.hidden && getComputedStyle(box).display !== 'none', value: Number(box.getAttribute('aria-valuenow')),
          text: document.getElementById('loading-text').textContent, running: !!(window.dressDuel && window.dressDuel.running),
          logo: document.getElementById('loading-logo').complete};
});

test('the loading screen shows before the wasm arrives, its bar follows the bytes, and it goes once the game paints', async () => {
  mode = 'slow';
  const {page, context} = await openGame(browser, server.url, 'seed=1', {waitRunning: false});
  const seen = [];
  let state = await loadingState(page);
  assert.ok(state.shown, 'the loading screen is up at once');
  assert.ok(state.logo, 'with the game\'s logo');
  while (!state.running && seen.length < 400) {
    seen.push(state);
    await new Promise((r) => setTimeout(r, 50));
    state = await loadingState(page);
  }
  assert.ok(state.running, 'the game started');
  const values = [...new Set(seen.map((s) => s.value))];
  assert.ok(values.length >= 4, `the bar moved in steps as the wasm arrived: ${values.join(', ')}`);
  assert.deepEqual([...values].sort((a, b) => a - b), values, 'and never went back');
  // Counted as the link carries them (the brotli copies), far below the files' own sizes.
  const total = build.first.reduce((t, f) => t + build.served.br[f], 0);
  const raw = build.first.reduce((t, f) => t + build.sizes[f], 0);
  assert.ok(total < raw * 0.8, `${total} of ${raw} bytes`);
  const megabytes = (total / 1048576).toFixed(1);
  assert.ok(seen.some((s) => new RegExp(`^Downloading… \\d+\\.\\d of ${megabytes.replace('.', '\\.')} MB$`).test(s.text)),
            `the text counts the megabytes of ${megabytes}: ${[...new Set(seen.map((s) => s.text))].join(' | ')}`);
  await command(page, 'wait-active Canvas/Dialog/Card/AcceptBtn 20');
  assert.equal((await loadingState(page)).shown, false, 'the loading screen is gone once the game painted');
  await context.close();
});

test('a failed wasm download says so with Retry, and Retry starts the game', async () => {
  mode = 'fail';
  failures = 0;
  const {page, context, lines} = await openGame(browser, server.url, 'seed=1', {waitRunning: false});
  await page.waitForFunction(() => !document.getElementById('loading-retry').hidden, {timeout: 30000});
  const said = await page.$eval('#loading', (b) => b.textContent.replace(/\s+/g, ' '));
  assert.match(said, /The download failed\. Check the connection and try again\./);
  assert.match(said, /Could not download dressduel\.wasm \(HTTP 503/);
  assert.equal(failures, 1);
  assert.ok(!lines.some((l) => l.startsWith('pageerror')), lines.join('\n'));
  mode = 'normal';
  await page.click('#loading-retry');
  await page.waitForFunction(() => window.dressDuel && window.dressDuel.running, {timeout: 60000});
  await command(page, 'wait-active Canvas/Dialog/Card/AcceptBtn 20');
  assert.equal(await page.$eval('#loading', (b) => b.hidden), true);
  await context.close();
});

test('a scene that waits for the outfit art shows its download\'s real progress, then opens', async () => {
  mode = 'normal';
  heldOutfits.length = 0;
  const {page, context, lines, errors} = await openGame(browser, server.url, 'seed=1&ads=nofill');
  await command(page, 'wait-active Canvas/Dialog/Card/AcceptBtn 20');
  await command(page, 'tap Canvas/Dialog/Card/AcceptBtn');
  await command(page, 'wait-active Canvas/LetsStartBtn 30');
  await command(page, 'tap Canvas/LetsStartBtn');
  await page.waitForFunction(() => !document.getElementById('loading').hidden, {timeout: 20000});
  const held = await loadingState(page);
  // The other first screens' art and the rest of the code have arrived; the outfit art is counted
  // as it comes, in the brotli bytes the link carries.
  const files = ['screens.js', 'screens.data', build.deferred, 'outfits.js', 'outfits.data'];
  const megabytes = files.reduce((t, f) => t + build.served.br[f], 0) / 1048576;
  assert.match(held.text, new RegExp(`^Downloading outfits… \\d+\\.\\d of ${megabytes.toFixed(1).replace('.', '\\.')} MB$`));
  // Everything before the art and a fifth of it.
  const share = (files.slice(0, 3).reduce((t, f) => t + build.served.br[f], 0) + outfits.length / 5) / (megabytes * 1048576);
  assert.ok(Math.abs(held.value - 100 * share) <= 8 && held.value < 90,
            `the bar shows what arrived (${(100 * share).toFixed(0)} %), not a full bar: ${held.value}`);
  assert.match(JSON.parse(await command(page, 'dump -')).scene, /^LevelSelection$/, 'the scene waits');
  for (const release of heldOutfits.splice(0)) release();
  const values = [held.value];
  while (!(await page.$eval('#loading', (b) => b.hidden))) {
    values.push((await loadingState(page)).value);
    await new Promise((r) => setTimeout(r, 60));
  }
  assert.ok(new Set(values).size >= 3, `the bar moved as the art arrived: ${[...new Set(values)].join(', ')}`);
  await command(page, 'wait-scene TrendyDressUp 30');
  // A quiet console: the catalogue is one entry, and nothing that is not an error is said as one.
  assert.deepEqual(errors, []);
  assert.equal(lines.filter((l) => l.includes('"gamesData"')).length, 1, 'the catalogue is one console entry');
  await context.close();
});
