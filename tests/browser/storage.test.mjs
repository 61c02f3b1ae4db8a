// The page's progress under the faults a phone browser meets: two tabs of the game, site storage
// cleared while playing, a tiny quota, a database that answers late or never, a connection whose
// transactions throw, a damaged record, links that carry tracking parameters and a data-dir.
// Coins are earned and spent through the mode selection's own operations (a rewarded video's
// credit, a mode card bought with coins), each of which saves at once.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {closeGame, command, dump, openGame, setUpPage, waitFor, watch, whenStarted} from './harness.mjs';

const FILES = '/persist/dress-duel/device/Android/data/com.dressduel.game/files/';
const SAVE = FILES + 'SavedGame.json';
const CANNOT_SAVE = 'Progress can\'t be saved right now: your browser\'s storage is full or blocked';
const SAVING_AGAIN = 'Progress is being saved again';
const RESTORED = 'Your last save could not be read; your progress from a moment earlier was restored';
const QUERY = 'scene=ModeSelection&ads=nofill&seed=';

const env = setUpPage({routes: {'/blank.html': {type: 'text/html; charset=utf-8', body: '<p>not the game</p>'}}});

// ---- Helpers ----
async function ready(page) {
  await command(page, 'wait-scene ModeSelection');
  await command(page, 'frames 2');
}
// A rewarded video's credit: +2000, saved at once.
async function earn(page) {
  const before = (await dump(page)).SaveData.Coins;
  await command(page, 'call ModeSelection.GetRewardedCoins');
  await command(page, 'call ModeSelection.OnRewardedVideoComplete');
  assert.equal((await dump(page)).SaveData.Coins, before + 2000);
}
// Buys mode card `card` for its coins, saved at once.
async function buy(page, card, price) {
  const before = (await dump(page)).SaveData;
  assert.equal(before.ModeProps[card].isLocked, true, `card ${card} is still locked`);
  await command(page, `call ModeSelection.SelectItem ${card}`);
  const after = (await dump(page)).SaveData;
  assert.equal(after.ModeProps[card].isLocked, false, `card ${card} bought`);
  assert.equal(after.Coins, before.Coins - price);
}
function record(page) { return dump(page).then((d) => d.SaveData); }
function stored(page) { return page.evaluate(() => window.dressDuel.whenStored()); }
// The text of the game's notice banner on screen, or ''.
async function noticeOf(page) {
  const d = await dump(page);
  const o = (d.persistentObjects || []).concat(d.objects).find((x) => x.path === 'Notice/Box/Message');
  return o ? o.text : '';
}
async function waitNotice(page, text, seconds = 40) {
  let shown = '';
  for (let i = 0; i < seconds * 4; ++i) {
    shown = await noticeOf(page);
    if (shown === text) return;
    await command(page, 'wait 0.25');
  }
  assert.fail(`the notice "${text}" never came (last: "${shown}")`);
}
// The save as IndexedDB holds it, parsed, or null.
function databaseRecord(page, path = SAVE) {
  return page.evaluate((p) => new Promise(async (resolve, reject) => {
    // A database that is not there (cleared) is not made by looking.
    if (!(await indexedDB.databases()).some((d) => d.name === '/persist')) return resolve(null);
    const open = indexedDB.open('/persist');
    open.onerror = () => reject(new Error('cannot open the database'));
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); return resolve(null); }
      const get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get(p);
      get.onsuccess = () => {
        db.close();
        resolve(get.result && get.result.contents ? JSON.parse(new TextDecoder().decode(get.result.contents)) : null);
      };
      get.onerror = () => reject(new Error('cannot read ' + p));
    };
  }), path);
}
async function cdpOf(page) {
  const cdp = await page.createCDPSession();
  return {cdp, origin: new URL(env.server.url).origin};
}
const elsewhereShown = (page) => waitFor(page, () => {
  const box = document.getElementById('dd-elsewhere');
  return box && getComputedStyle(box).visibility !== 'hidden' && box.getBoundingClientRect().height > 0;
});
async function playHere(page) {
  await page.bringToFront();
  await page.click('#dd-play-here');
}

// ---- One game per browser profile ----
test('two tabs taking turns with purchases and payouts keep every coin and item, and the other tab says so', async () => {
  const ctx = await env.browser.createBrowserContext();
  const a = await openGame(env.browser, env.server.url, QUERY + '11', {context: ctx});
  await a.page.bringToFront();
  await ready(a.page);
  let expected = 2000;
  await earn(a.page);
  expected += 2000;

  // A second tab does not start the game: it offers to play here.
  const b = await openGame(env.browser, env.server.url, QUERY + '11', {context: ctx, waitRunning: false});
  await elsewhereShown(b.page);
  await a.page.bringToFront();
  assert.equal(await b.page.$eval('#dd-elsewhere-text', (n) => n.textContent), 'Dress Duel is open in another tab');
  assert.equal(await b.page.evaluate(() => window.dressDuel.running), false);
  assert.equal(await a.page.evaluate(() => window.dressDuel.running), true);

  // Turns: each tab takes the game over, finds the other's last change and adds its own.
  const turns = [{tab: b, card: 1, price: 2000}, {tab: a}, {tab: b, card: 2, price: 3000}, {tab: a}, {tab: b},
                 {tab: a, card: 3, price: 4000}];
  const unlocked = [true, false, false, false];
  for (const turn of turns) {
    const tab = turn.tab.page, other = (turn.tab === a ? b : a).page;
    await elsewhereShown(tab);
    await playHere(tab);
    await whenStarted(tab);
    await ready(tab);
    const found = await record(tab);
    assert.equal(found.Coins, expected, 'the tab taking over finds the other tab\'s last coins');
    assert.deepEqual(found.ModeProps.map((m) => !m.isLocked), unlocked);
    if (turn.card) {
      await buy(tab, turn.card, turn.price);
      expected -= turn.price;
      unlocked[turn.card] = true;
    } else {
      await earn(tab);
      expected += 2000;
    }
    await stored(tab);
    // The tab that handed over says so.
    await elsewhereShown(other);
  }
  // A reload plays on with everything.
  await a.page.reload({waitUntil: 'load'});
  await whenStarted(a.page);
  await ready(a.page);
  const last = await record(a.page);
  assert.equal(last.Coins, 2000 + 2000 - 2000 + 2000 - 3000 + 2000 + 2000 - 4000);
  assert.deepEqual(last.ModeProps.map((m) => !m.isLocked), [true, true, true, true]);
  assert.equal((await databaseRecord(a.page)).Coins, last.Coins);
  await ctx.close();
});

// ---- Storage that fails, and works again ----
test('site storage cleared while playing: the progress made after it is kept over a reload', async () => {
  const ctx = await env.browser.createBrowserContext();
  const {page} = await openGame(env.browser, env.server.url, QUERY + '12', {context: ctx});
  await ready(page);
  await earn(page);
  await stored(page);
  const {cdp, origin} = await cdpOf(page);
  await cdp.send('Storage.clearDataForOrigin', {origin, storageTypes: 'indexeddb'});
  await earn(page);
  await buy(page, 1, 2000);
  await stored(page);
  const kept = await record(page);
  await page.reload({waitUntil: 'load'});
  await whenStarted(page);
  await ready(page);
  const after = await record(page);
  assert.equal(after.Coins, kept.Coins);
  assert.equal(after.Coins, 2000 + 2000 + 2000 - 2000);
  assert.equal(after.ModeProps[1].isLocked, false);
  await ctx.close();
});

test('a quota of 4 KB: the notice, progress kept in memory, and stored once the quota is lifted', async () => {
  const ctx = await env.browser.createBrowserContext();
  const page = await ctx.newPage();
  const {lines} = watch(page);
  // The quota is small from the first visit on, as on a phone whose storage is full.
  const {cdp, origin} = await cdpOf(page);
  await cdp.send('Storage.overrideQuotaForOrigin', {origin, quotaSize: 4096});
  await page.goto(env.server.url + 'index.html?' + QUERY + '13');
  await whenStarted(page);
  await ready(page);
  await earn(page);
  await earn(page);
  await waitNotice(page, CANNOT_SAVE);
  assert.equal((await record(page)).Coins, 6000, 'the record in memory is whole');
  assert.ok(lines.some((l) => l.startsWith('[error] could not save progress to ' + SAVE)), lines.join('\n'));
  assert.ok(!lines.some((l) => l.startsWith('pageerror')), lines.join('\n'));
  await cdp.send('Storage.overrideQuotaForOrigin', {origin});
  await waitNotice(page, SAVING_AGAIN);
  await stored(page);
  assert.equal((await databaseRecord(page)).Coins, 6000);
  await ctx.close();
});

test('transactions that throw from the third call on: the notice, and the next save after they work lands', async () => {
  const ctx = await env.browser.createBrowserContext();
  const {page, lines} = await openGame(env.browser, env.server.url, QUERY + '14', {context: ctx});
  await ready(page);
  await stored(page);
  await page.evaluate(() => {
    const real = IDBDatabase.prototype.transaction;
    let calls = 0;
    window.ddBroken = true;
    IDBDatabase.prototype.transaction = function (...args) {
      if (window.ddBroken && ++calls >= 3) throw new DOMException('The database connection is closing.', 'InvalidStateError');
      return real.apply(this, args);
    };
  });
  for (let i = 0; i < 3; ++i) {
    await earn(page);
    await command(page, 'wait 0.5');
  }
  await waitNotice(page, CANNOT_SAVE);
  assert.ok(!lines.some((l) => l.startsWith('pageerror')), 'nothing uncaught:\n' + lines.join('\n'));
  assert.ok(lines.some((l) => l.includes('The database connection is closing')), lines.join('\n'));
  await page.evaluate(() => { window.ddBroken = false; });
  await earn(page);
  await waitNotice(page, SAVING_AGAIN);
  await stored(page);
  assert.equal((await databaseRecord(page)).Coins, 2000 + 4 * 2000);
  await ctx.close();
});

test('an indexedDB.open that answers only after 8 s: the game starts within 6 s with the notice and then keeps its progress', async () => {
  const ctx = await env.browser.createBrowserContext();
  const page = await ctx.newPage();
  const {lines} = watch(page);
  await page.evaluateOnNewDocument(() => {
    const real = IDBFactory.prototype.open;
    let first = true;
    IDBFactory.prototype.open = function (name, version) {
      if (!first) return real.call(this, name, version);
      first = false;
      const factory = this;
      const late = {};
      setTimeout(() => {
        const req = real.call(factory, name, version);
        req.onupgradeneeded = (e) => late.onupgradeneeded && late.onupgradeneeded(e);
        req.onsuccess = (e) => {
          late.result = req.result;
          if (late.onsuccess) late.onsuccess(e);
        };
        req.onerror = (e) => {
          late.error = req.error;
          if (late.onerror) late.onerror(e);
        };
      }, 8000);
      return late;
    };
  });
  const opened = Date.now();
  await page.goto(env.server.url + 'index.html?' + QUERY + '15');
  await whenStarted(page);
  assert.ok(Date.now() - opened < 6000, `started after ${Date.now() - opened} ms`);
  await ready(page);
  assert.equal(await noticeOf(page), CANNOT_SAVE);
  await earn(page);
  // The database answers: what was played on memory goes to it.
  await waitFor(page, () => window.ddStorage.persistent);
  await stored(page);
  assert.equal((await databaseRecord(page)).Coins, 4000);
  assert.ok(!lines.some((l) => l.startsWith('pageerror')), lines.join('\n'));
  await ctx.close();
});

test('an indexedDB.open that never answers: the game starts within 6 s with the notice', async () => {
  const ctx = await env.browser.createBrowserContext();
  const page = await ctx.newPage();
  await page.evaluateOnNewDocument(() => { IDBFactory.prototype.open = () => ({}); });
  const opened = Date.now();
  await page.goto(env.server.url + 'index.html?' + QUERY + '16');
  await whenStarted(page);
  assert.ok(Date.now() - opened < 6000, `started after ${Date.now() - opened} ms`);
  await ready(page);
  assert.equal(await noticeOf(page), CANNOT_SAVE);
  await earn(page);
  assert.equal((await record(page)).Coins, 4000, 'the game plays on memory');
  await ctx.close();
});

// ---- A damaged record ----
test('a damaged record in IndexedDB: the previous one is restored with its notice', async () => {
  const ctx = await env.browser.createBrowserContext();
  let {page} = await openGame(env.browser, env.server.url, QUERY + '17', {context: ctx});
  await ready(page);
  await earn(page);
  await buy(page, 1, 2000);  // the record: 2000 coins; its previous copy: 4000
  await stored(page);
  assert.equal((await databaseRecord(page, SAVE + '.prev')).Coins, 4000, 'the previous copy is a second key');
  await page.goto(env.server.url + 'blank.html');
  await page.evaluate((path) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/persist');
    open.onsuccess = () => {
      const store = open.result.transaction(['FILE_DATA'], 'readwrite').objectStore('FILE_DATA');
      const get = store.get(path);
      get.onsuccess = () => {
        const entry = get.result;
        entry.contents = new TextEncoder().encode('{"Coins": 99999, "Lev');
        entry.timestamp = new Date();
        store.put(entry, path);
        store.transaction.oncomplete = () => resolve();
      };
      get.onerror = reject;
    };
    open.onerror = reject;
  }), SAVE);
  await closeGame(page);
  ({page} = await openGame(env.browser, env.server.url, QUERY + '17', {context: ctx}));
  await ready(page);
  assert.equal(await noticeOf(page), RESTORED);
  const restored = await record(page);
  assert.equal(restored.Coins, 4000);
  await stored(page);
  assert.equal((await databaseRecord(page)).Coins, 4000, 'the restored record is saved');
  await ctx.close();
});

// ---- Query parameters ----
test('links with tracking parameters start the game, and one console line names what was ignored', async () => {
  const {page, lines, context} = await openGame(env.browser, env.server.url, 'fbclid=x&utm_source=y&gclid=z&' + QUERY + '18');
  assert.equal(await page.evaluate(() => window.dressDuel.running), true);
  await ready(page);
  const said = lines.filter((l) => l.includes('ignoring query parameters'));
  assert.deepEqual(said, ['[info] ignoring query parameters that name no flag: fbclid, utm_source, gclid']);
  await context.close();
});

test('data-dir in the page is refused with a message saying where progress is kept', async () => {
  const {page, lines, context} = await openGame(env.browser, env.server.url, 'data-dir=/tmp/x', {waitRunning: false});
  await waitFor(page, () => window.dressDuel && window.dressDuel.exitCode !== null);
  assert.equal(await page.evaluate(() => window.dressDuel.exitCode), 2);
  const message = 'dressduel: data-dir is not available in the page: its progress is always kept in the browser\'s storage for this site';
  assert.ok(lines.includes(message), lines.join('\n'));
  await context.close();
});
