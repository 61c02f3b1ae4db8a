// Outside faults and bad input in the page: a cross-promotion server that answers 404 or never
// answers leaves the game responsive; a damaged save in IndexedDB is moved aside and a fresh one
// written, as on the desktop; a wrong query parameter gets the desktop's message; a canvas too
// small and a browser without WebAssembly are told so in the page.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {closeGame, command, dump, logLine, openGame, setUpPage, touch, waitFor, watch, whenStarted} from './harness.mjs';

const SAVE = '/persist/dress-duel/device/Android/data/com.dressduel.game/files/SavedGame.json';
const stalled = [];
const env = setUpPage({routes: {
  '/blank.html': {type: 'text/html; charset=utf-8', body: '<p>not the game</p>'},
  '/promo-missing/*': {status: 404, body: 'no such file'},
  // Takes the request and never answers it.
  '/promo-stalled/*': (req, res) => stalled.push(res),
  // A catalogue twice the size the game reads.
  '/promo-huge/*': {type: 'application/json', body: '{"gamesData": "' + 'x'.repeat(2 << 20) + '"}'},
}, closing: () => stalled.forEach((res) => res.destroy())});

// Frames the game ran in about a second of the page's real time, while commands keep answering.
async function framesInASecond(page) {
  const before = (await dump(page)).clocks.frameCount;
  await command(page, 'wait 1');
  return (await dump(page)).clocks.frameCount - before;
}

for (const [kind, path] of [['answers 404', 'promo-missing'], ['never answers', 'promo-stalled'],
                            ['sends more than the game reads', 'promo-huge']]) {
  test(`a cross-promotion server that ${kind} leaves the page responsive`, async () => {
    const {page, lines} = await openGame(env.browser, env.server.url, `seed=3&ads=nofill&promo-base=${env.server.url}${path}/`);
    await command(page, 'wait-active Canvas/Dialog/Card/AcceptBtn');
    assert.ok((await framesInASecond(page)) > 20, 'frames keep coming');
    await touch(page, 'Canvas/Dialog/Card/AcceptBtn');
    // The splash does not wait for the catalogue: matchmaking comes as it always does.
    await command(page, 'wait-scene LevelSelection');
    assert.ok((await framesInASecond(page)) > 20, 'frames keep coming in matchmaking');
    if (kind === 'answers 404') {
      assert.ok(lines.some((l) => l.includes('404')), 'the 404 is in the log:\n' + lines.slice(-30).join('\n'));
    } else if (path === 'promo-huge') {
      assert.ok(lines.some((l) => l.includes('larger than the limit of 1048576 bytes')), lines.slice(-30).join('\n'));
    } else {
      assert.ok(stalled.length > 0, 'the stalled server got the request');
    }
    assert.equal(await page.evaluate(() => window.dressDuel.running), true);
    await page.close();
  });
}

test('a damaged save in IndexedDB is moved aside and a fresh file is written from memory', async () => {
  const ctx = await env.browser.createBrowserContext();
  // A first visit leaves a save; then the file in the database is damaged.
  let {page} = await openGame(env.browser, env.server.url, 'seed=4&ads=nofill', {context: ctx});
  await command(page, 'wait-active Canvas/Dialog/Card/AcceptBtn');
  await touch(page, 'Canvas/Dialog/Card/AcceptBtn');
  await command(page, 'wait-scene LevelSelection');
  await page.evaluate(() => window.dressDuel.whenStored());
  // The game leaves the tab (it would copy its own file back over the damage), then the file in
  // the database is damaged from a page of the same site.
  await page.goto(env.server.url + 'blank.html');
  await page.evaluate((path) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/persist');
    open.onsuccess = () => {
      const store = open.result.transaction(['FILE_DATA'], 'readwrite').objectStore('FILE_DATA');
      const get = store.get(path);
      get.onsuccess = () => {
        const entry = get.result;
        entry.contents = new TextEncoder().encode('{"Coins": 5000, "Lev');
        entry.timestamp = new Date();
        store.put(entry, path);
        store.transaction.oncomplete = () => resolve();
      };
      get.onerror = reject;
    };
    open.onerror = reject;
  }), SAVE);
  await closeGame(page);

  let lines;
  ({page, lines} = await openGame(env.browser, env.server.url, 'seed=4&ads=nofill', {context: ctx}));
  await command(page, 'wait-scene MyMainMenu');
  await page.evaluate(() => window.dressDuel.whenStored());
  const moved = lines.find((l) => l.includes('save file is not valid JSON') && l.includes('moved it to'));
  assert.ok(moved, lines.join('\n'));
  const keys = await page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('/persist');
    open.onsuccess = () => {
      const req = open.result.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').getAllKeys();
      req.onsuccess = () => resolve(req.result);
    };
  }));
  assert.ok(keys.includes(SAVE), 'a fresh save is in the database');
  assert.ok(keys.some((k) => k.startsWith(SAVE + '.damaged-')), 'the damaged copy is kept: ' + keys.join(', '));
  const fresh = JSON.parse(Buffer.from(await page.evaluate((p) => Array.from(window.dressDuel.readFile(p)), SAVE)).toString());
  assert.equal(fresh.Coins, 2000, 'the fresh file holds the record in memory, not the damaged content');
  await page.close();
  await ctx.close();
});

test('a save the browser\'s storage refuses is logged as a full disk is, and a later try stores it', async () => {
  const ctx = await env.browser.createBrowserContext();
  const {page, lines} = await openGame(env.browser, env.server.url, 'seed=6&ads=nofill', {context: ctx});
  await command(page, 'wait-active Canvas/Dialog/Card/AcceptBtn');
  // From now on every file the database is asked to store is refused, as a full quota would.
  await page.evaluate(() => {
    window.ddStore = Module.IDBFS.storeRemoteEntry;
    Module.IDBFS.storeRemoteEntry = (store, path, entry, callback) =>
      callback(new DOMException('The quota has been exceeded.', 'QuotaExceededError'));
  });
  await touch(page, 'Canvas/Dialog/Card/AcceptBtn');
  await command(page, 'wait-scene LevelSelection');
  // The copy keeps failing (and is tried again) until there is room: wait for its line.
  await logLine(page, '[error] could not save progress to ' + SAVE);
  const refused = lines.find((l) => l.startsWith('[error] could not save progress to ' + SAVE));
  assert.ok(refused, lines.join('\n'));
  assert.match(refused, /the browser's storage refused it: The quota has been exceeded\.\); the progress stays in memory/);
  assert.equal((await dump(page)).SaveData.Coins, 2000, 'the record in memory is whole');
  assert.equal(await page.evaluate(() => window.dressDuel.running), true);

  // Room again: the next try (or write) copies everything that changed, the save included.
  await page.evaluate(() => { Module.IDBFS.storeRemoteEntry = window.ddStore; });
  await command(page, 'screenshot /persist/dress-duel/device/a-later-write.png');
  await page.evaluate(() => window.dressDuel.whenStored());
  const stored = await page.evaluate((path) => new Promise((resolve) => {
    const open = indexedDB.open('/persist');
    open.onsuccess = () => {
      const get = open.result.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get(path);
      get.onsuccess = () => resolve(!!(get.result && get.result.contents));
    };
  }), SAVE);
  assert.ok(stored, 'the save reached the database with a later write');
  await page.close();
  await ctx.close();
});

test('a browser without IndexedDB plays on memory and the page says progress will not be kept', async () => {
  const ctx = await env.browser.createBrowserContext();
  const page = await ctx.newPage();
  const {lines} = watch(page);
  await page.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', {get: () => undefined}));
  await page.goto(env.server.url + 'index.html?seed=2');
  await whenStarted(page);
  const shown = await page.$eval('#notice', (n) => (n.hidden ? '' : n.textContent));
  assert.match(shown, /Progress will not be kept/);
  assert.equal(await page.evaluate(() => window.dressDuel.persistent), false);
  assert.ok(lines.some((l) => l.includes('progress is kept in memory only')), lines.join('\n'));
  await command(page, 'wait-active Canvas/Dialog/Card/AcceptBtn');
  await ctx.close();
});

test('a wrong query parameter gets the desktop\'s message in the page and on the console', async () => {
  const {page, lines} = await openGame(env.browser, env.server.url, 'fps=fast', {waitRunning: false});
  await waitFor(page, () => window.dressDuel && window.dressDuel.exitCode !== null);
  const message = 'dressduel: --fps expects frames per second from 1 to 1000, got "fast"';
  assert.ok(lines.includes(message), lines.join('\n'));
  assert.equal(await page.evaluate(() => window.dressDuel.exitCode), 2);
  await page.waitForFunction(() => !document.getElementById('notice').hidden);
  const shown = await page.$eval('#notice', (n) => n.textContent);
  assert.ok(shown.includes(message), shown);
  await page.close();
});

test('a canvas too small to play on says so in the page', async () => {
  const {page} = await openGame(env.browser, env.server.url, 'seed=1', {viewport: {width: 140, height: 200, deviceScaleFactor: 1}});
  const shown = await page.$eval('#notice', (n) => (n.hidden ? '' : n.textContent));
  assert.match(shown, /too small/);
  await page.close();
});

test('a browser without WebAssembly is told so in the page', async () => {
  const ctx = await env.browser.createBrowserContext();
  const page = await ctx.newPage();
  await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
  await page.goto(env.server.url);
  const shown = await page.$eval('#notice', (n) => (n.hidden ? '' : n.textContent));
  assert.match(shown, /no WebAssembly/);
  await ctx.close();
});

test('a browser whose WebAssembly has no SIMD is told so in the page, before any download', async () => {
  const ctx = await env.browser.createBrowserContext();
  const page = await ctx.newPage();
  // Such a browser refuses any module that uses v128; this one refuses only those.
  await page.evaluateOnNewDocument(() => {
    const validate = WebAssembly.validate;
    WebAssembly.validate = (bytes) => !new Uint8Array(bytes).includes(123) && validate(bytes);
  });
  const wasm = [];
  page.on('request', (r) => { if (/\.wasm$/.test(r.url())) wasm.push(r.url()); });
  await page.goto(env.server.url);
  const shown = await page.$eval('#notice', (n) => (n.hidden ? '' : n.textContent));
  assert.match(shown, /too old \(no SIMD\)/);
  assert.deepEqual(wasm, []);
  await ctx.close();
});
