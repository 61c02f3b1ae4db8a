// The daily gift in the page by touch: the date comes from the page's date= parameter, the claim
// is kept in the browser's storage across a reload, and the same date then pays nothing; the next
// date pays day 2. A bad date= is refused with the program's message. The collection book opens
// and turns its pages by touch.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {command, dump, openGame, setUpPage, touch, whenStarted} from './harness.mjs';

const env = setUpPage();

async function coins(page) {
  return (await dump(page)).SaveData.Coins;
}

const query = (date) => `seed=3&ads=nofill&scene=MyMainMenu&date=${date}`;

// The same tab opened again on another date, as a player coming back the next day.
async function revisit(page, date) {
  await page.evaluate(() => window.dressDuel.whenStored());
  await page.goto(env.server.url + 'index.html?' + query(date), {waitUntil: 'load'});
  await whenStarted(page);
  await command(page, 'wait-scene MyMainMenu');
  await command(page, 'frames 5');
}

test('date= decides the day; a claim is paid once a day and kept across a reload', async () => {
  const {page, context} = await openGame(env.browser, env.server.url, query('2027-03-01'));
  await command(page, 'wait-scene MyMainMenu');
  await command(page, 'frames 5');
  assert.match(await command(page, 'get DailyGift.claimable'), /true/);
  const start = await coins(page);
  await touch(page, 'Canvas/GiftBtn');
  await touch(page, 'Canvas/DailyPanel/Card/ClaimBtn');
  await command(page, 'frames 5');
  assert.equal(await coins(page), start + 100);
  assert.match(await command(page, 'get DailyGift.claimable'), /false/);

  await revisit(page, '2027-03-01');
  assert.match(await command(page, 'get DailyGift.claimable'), /false/, 'the same day pays again after a reload');
  assert.equal(await coins(page), start + 100);

  await revisit(page, '2027-03-02');
  assert.match(await command(page, 'get DailyGift.day'), /= 2$/);
  await touch(page, 'Canvas/GiftBtn');
  await touch(page, 'Canvas/DailyPanel/Card/ClaimBtn');
  await command(page, 'frames 5');
  assert.equal(await coins(page), start + 250);
  await context.close();
});

test('the collection book opens and turns its pages by touch in the page', async () => {
  const {page, context, lines} = await openGame(env.browser, env.server.url, query('2027-03-01'));
  await command(page, 'wait-scene MyMainMenu');
  await touch(page, 'Canvas/BookBtn');
  await command(page, 'frames 5');
  assert.match(await command(page, 'get CollectionBook.panel'), /true/);
  await touch(page, 'Canvas/BookPanel/Card/NextBtn');
  await command(page, 'frames 2');
  assert.match(await command(page, 'get CollectionBook.mode'), /= 1$/);
  await touch(page, 'Canvas/BookPanel/Card/CloseBtn');
  await command(page, 'frames 2');
  assert.match(await command(page, 'get CollectionBook.panel'), /false/);
  const bad = lines.filter((l) => l.startsWith('[error]') || l.startsWith('pageerror'));
  assert.deepEqual(bad, [], 'no error in the log');
  await context.close();
});

test('a bad date= is refused with the program\'s message', async () => {
  const {page, context, lines} = await openGame(env.browser, env.server.url, query('2027-02-30'));
  assert.equal(await page.evaluate(() => window.dressDuel.exitCode), 2);
  assert.ok(lines.some((l) => l.includes('--date expects a date YYYY-MM-DD')), lines.join('\n'));
  await context.close();
});
