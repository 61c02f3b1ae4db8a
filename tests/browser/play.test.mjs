// A new player on a phone: the fresh page is played by touch only (consent, matchmaking, one
// whole Trendy Dress Up contest), at the positions the driver's dump gives; the save then sits in
// IndexedDB with a digest that matches its content, and a reload loads it and keeps the coins.
// On the way: a document link opens a tab, a drag scrolls a strip, the look is saved to the
// gallery and shared, and the back key (Escape, the browser's back) leaves a screen.
import assert from 'node:assert/strict';
import {createHash} from 'node:crypto';
import {test} from 'node:test';

import {command, dump, LIMIT_S, openGame, rectCenter, rectOf, setUpPage, touch, waitFor, whenStarted} from './harness.mjs';

const SAVE = '/persist/dress-duel/device/Android/data/com.dressduel.game/files/SavedGame.json';

const env = setUpPage();

// The file as IndexedDB holds it: the page's storage mounts /persist on the database "/persist".
function savedInDatabase(page) {
  return page.evaluate((path) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/persist');
    open.onerror = () => reject(new Error('cannot open the database'));
    open.onsuccess = () => {
      const get = open.result.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get(path);
      get.onsuccess = () => resolve(get.result && get.result.contents ? Array.from(get.result.contents) : null);
      get.onerror = () => reject(new Error('cannot read ' + path));
    };
  }), SAVE);
}

// The digest the save store writes: SHA-256 of the record with LevelIndex, SelectedAvatar,
// ProfileName, ProfileCreated and hashOfSaveData at their defaults, as 4-space indented JSON.
function digestOf(record) {
  const stripped = {...record, LevelIndex: 0, SelectedAvatar: 0, ProfileName: '', ProfileCreated: false,
                    hashOfSaveData: ''};
  // The members after the hash are not in the digest.
  const appended = ['DailyLastClaim', 'DailyStreak', 'CollectionsCompleted', 'VariantsOwned', 'VariantsWorn'];
  for (const key of appended) delete stripped[key];
  return createHash('sha256').update(JSON.stringify(stripped, null, 4)).digest('hex');
}

// A finger drags the strip to the left by a third of the screen: the items follow it.
async function dragStrip(page, itemPath) {
  const before = await rectOf(page, itemPath);
  const [x, y] = rectCenter(before);
  const css = await page.evaluate(() => {
    const c = document.getElementById('canvas').getBoundingClientRect();
    return {left: c.left, top: c.top, k: c.width / window.dressDuel.screen().width};
  });
  const at = (lx) => [css.left + lx * css.k, css.top + y * css.k];
  await page.touchscreen.touchStart(...at(x));
  for (let i = 1; i <= 10; ++i) {
    await page.touchscreen.touchMove(...at(x - 24 * i));
    await command(page, 'frames 1');
  }
  await page.touchscreen.touchEnd();
  await command(page, 'frames 5');
  const after = await rectOf(page, itemPath);
  assert.ok(after.x < before.x - 100, `the strip followed the finger (${before.x} -> ${after.x})`);
}

let coinsAfterContest = null;
let played = null;  // the page of the contest, reloaded by the next test

test('a fresh page is played by touch through consent, matchmaking and a whole contest, and saved to IndexedDB', async () => {
  const context = await env.browser.createBrowserContext();
  const {page, lines} = await openGame(env.browser, env.server.url, 'seed=11&ads=nofill', {context});
  const step = async (line) => command(page, line);

  await step('wait-active Canvas/Dialog/Card/AcceptBtn');
  // The privacy policy opens in a new tab.
  // The new tab (the page's service worker is a target of its own).
  const tab = env.browser.waitForTarget((t) => t.type() === 'page' && /privacy/.test(t.url()), {timeout: LIMIT_S * 1000});
  await touch(page, 'Canvas/Dialog/Card/PrivacyBtn');
  const opened = await waitFor(page, () => window.dressDuel.opened[0]).then((h) => h.jsonValue());
  assert.match(opened, /^https:\/\/.*privacy/);
  assert.equal((await tab).url(), opened);
  await page.bringToFront();
  await touch(page, 'Canvas/Dialog/Card/AcceptBtn');
  await step('wait-scene LevelSelection');
  await step('wait-active Canvas/LetsStartBtn');
  await touch(page, 'Canvas/LetsStartBtn');
  await step('wait-scene TrendyDressUp');
  await step('wait-active Canvas/GamePanel');
  const startCoins = (await dump(page)).SaveData.Coins;
  for (const category of ['Dress', 'Hair', 'Shoes']) {
    await touch(page, `Canvas/AllScroller/CategoryScroller/Content/Category${category}`);
    await step('frames 10');
    await touch(page, `Canvas/AllScroller/ItemsScroller/${category}Scroller/Content/Item3`);
    await step('frames 10');
    if (category === 'Shoes') await dragStrip(page, 'Canvas/AllScroller/ItemsScroller/ShoesScroller/Content/Item0');
    await touch(page, 'Canvas/AllScroller/BackBtn');
    await step('frames 10');
  }
  const worn = await dump(page);
  assert.ok(worn.objects.some((o) => o.path.endsWith('/DressImage') || o.path.includes('Dress')), 'a dress is worn');
  await touch(page, 'Canvas/GamePanel/AllButtons/SubmitButton');
  await step('wait-active Canvas/GamePanel/LevelCompletePanel/Card/BlueSlot/HomeButton');
  const winner = await step('get DressUpMode.uIElements.Winner');
  // The payout is counted up by the coin counter, then saved.
  let coins = startCoins;
  for (let i = 0; i < 100 && coins === startCoins; ++i) {
    await step('wait 0.2');
    coins = (await dump(page)).SaveData.Coins;
  }
  const won = /= true$/.test(winner);
  assert.equal(coins, startCoins + (won ? 1000 : 200), `${winner}: coins ${startCoins} -> ${coins}`);
  coinsAfterContest = coins;

  // Saved to the gallery: the JPEG downloads under its camera file name, with the toast.
  await touch(page, 'Canvas/GamePanel/LevelCompletePanel/Card/BlueSlot/SaveButton');
  const shot = await waitFor(page, () => window.dressDuel.shared.find((f) => f.name.endsWith('.jpg'))).then((h) => h.jsonValue());
  assert.match(shot.name, /^Screenshot_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.jpg$/);
  assert.equal(shot.how, 'download');
  assert.deepEqual([shot.bytes[0], shot.bytes[1]], [0xff, 0xd8], 'a JPEG');
  assert.ok(lines.some((l) => /media scanner: indexed \/persist\/dress-duel\/device\/+DCIM\/Camera\//.test(l) &&
                              l.endsWith(shot.name)), 'the picture is in the camera folder and indexed');
  assert.ok(lines.some((l) => l.includes('Screenshot Saved in Gallery')) ||
            (await dump(page)).objects.concat((await dump(page)).persistentObjects || [])
              .some((o) => o.text === 'Screenshot Saved in Gallery'), 'the toast says so');
  // Shared: the PNG goes to the browser's share sheet, or downloads where it has none.
  await touch(page, 'Canvas/GamePanel/LevelCompletePanel/Card/BlueSlot/ShareButton');
  const shared = await waitFor(page, () => window.dressDuel.shared.find((f) => f.name === 'sharedImage.png')).then((h) => h.jsonValue());
  assert.ok(['share', 'download'].includes(shared.how));
  assert.deepEqual([shared.bytes[1], shared.bytes[2], shared.bytes[3]], [0x50, 0x4e, 0x47], 'a PNG');
  // Only the browser's sharing comes up: the game draws no sheet of its own over it or the download.
  const after = await dump(page);
  assert.ok(!JSON.stringify(after).includes('ShareSheet/Sheet'), 'no stand-in share sheet on the page');

  await page.evaluate(() => window.dressDuel.whenStored());
  const bytes = await savedInDatabase(page);
  assert.ok(bytes, 'the save file is in IndexedDB');
  const text = Buffer.from(bytes).toString('utf8');
  const record = JSON.parse(text);
  assert.equal(record.Coins, coins);
  assert.equal(text, JSON.stringify(record, null, 4), 'the file is the record as 4-space indented JSON');
  assert.equal(record.hashOfSaveData, digestOf(record), 'the digest matches the content');
  const bad = lines.filter((l) => l.startsWith('[error]') || l.startsWith('pageerror'));
  assert.deepEqual(bad, [], 'no error in the log and no error in the page\'s JavaScript');
  assert.deepEqual(await page.evaluate(() => window.dressDuel.pointerTypes), ['touch'], 'every tap was a touch');
  played = page;
});

test('a reload loads the saved game from IndexedDB and keeps the coins', async () => {
  assert.ok(played, 'the contest test ran first');
  const page = played;
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  await page.reload({waitUntil: 'load'});
  await whenStarted(page);
  await command(page, 'wait-scene MyMainMenu');
  assert.ok(lines.some((l) => l.includes('Game Load Successful --> ' + SAVE)), lines.join('\n'));
  assert.equal((await dump(page)).SaveData.Coins, coinsAfterContest);

  // The back key: Escape, and the browser's back gesture, leave mode selection for the menu.
  for (const back of [() => page.keyboard.press('Escape'), () => page.goBack({timeout: 5000}).catch(() => {})]) {
    await touch(page, 'Canvas/PlayBtn');
    await command(page, 'wait-scene ModeSelection');
    await command(page, 'wait 0.5');
    await back();
    await command(page, 'wait-scene MyMainMenu');
    assert.ok(page.url().includes('seed=11'), 'the page stayed');
  }
  await page.close();
});
