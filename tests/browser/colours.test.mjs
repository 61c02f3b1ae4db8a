// Colour variants in the page by touch: a colour dot under an owned item offers its unlock, the
// unlock is paid in coins and worn at once, and the colour is still owned after a reload; a touch
// on the dot row's edge opens the colour sheet, whose swatches are a thumb's size on a phone.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {PHONE, command, dump, openGame, rectOf, setUpPage, tapLogical, touch, whenStarted} from './harness.mjs';

const env = setUpPage();

const query = 'seed=3&ads=nofill&scene=SummerFashion';
const strip = 'Canvas/AllScroller/ItemsScroller/HairScroller/Content/Item3';

test('a colour dot is unlocked by touch, worn at once and kept across a reload', async () => {
  const {page, context, lines} = await openGame(env.browser, env.server.url, query);
  await command(page, 'wait-active Canvas/GamePanel');
  await command(page, 'call CoinsAdder.Pay 2000');
  await command(page, 'wait 3');
  const start = (await dump(page)).SaveData.Coins;
  await touch(page, 'Canvas/AllScroller/CategoryScroller/Content/CategoryHair');
  await command(page, 'wait 0.6');
  await touch(page, strip + '/Dots/Dot1');
  await command(page, 'wait-active Canvas/VariantOffer');
  const price = Number((await command(page, 'get SummerFashion.VariantOfferPrice')).split('= ')[1]);
  assert.ok(price > 0, 'the offer shows a price');
  await touch(page, 'Canvas/VariantOffer/Card/BuyBtn');
  await command(page, 'frames 5');
  const saved = (await dump(page)).SaveData;
  assert.equal(saved.Coins, start - price);
  assert.deepEqual(saved.VariantsOwned, ['SummerFashion/Hair/3/1']);
  assert.match(await command(page, 'get SummerFashion.playerElements.HairImage'), /= 03 \(.+\)$/, 'worn in the colour');

  await page.evaluate(() => window.dressDuel.whenStored());
  await page.goto(env.server.url + 'index.html?' + query, {waitUntil: 'load'});
  await whenStarted(page);
  await command(page, 'wait-active Canvas/GamePanel');
  const reloaded = (await dump(page)).SaveData;
  assert.deepEqual(reloaded.VariantsOwned, ['SummerFashion/Hair/3/1']);
  assert.deepEqual(reloaded.VariantsWorn, ['SummerFashion/Hair/3/1']);
  const bad = lines.filter((l) => l.startsWith('[error]') || l.startsWith('pageerror'));
  assert.deepEqual(bad, [], 'no error in the log');
  await context.close();
});

test('a touch on the dot row opens the colour sheet; its swatches take a thumb; one wears its colour', async () => {
  const {page, context, lines} = await openGame(env.browser, env.server.url, query, {viewport: {...PHONE, deviceScaleFactor: 3}});
  await command(page, 'wait-active Canvas/GamePanel');
  await command(page, 'call CoinsAdder.Pay 2000');
  await touch(page, 'Canvas/AllScroller/CategoryScroller/Content/CategoryHair');
  await command(page, 'wait 0.6');
  await touch(page, strip + '/Dots/Dot1');
  await touch(page, 'Canvas/VariantOffer/Card/BuyBtn');
  await command(page, 'frames 5');
  // Near the row's top edge, above the dots: the row itself takes the touch.
  const row = await rectOf(page, strip + '/Dots');
  await tapLogical(page, row.x + 10, row.y + 3);
  await command(page, 'wait-active Canvas/VariantOffer');
  assert.match(await command(page, 'get DressUpMode.offerVariant'), /= -1$/, 'nothing on offer');
  const css = await page.evaluate(() => {
    const c = document.getElementById('canvas').getBoundingClientRect();
    return c.width / window.dressDuel.screen().width;
  });
  for (let k = 0; k < 4; ++k) {
    const r = await rectOf(page, `Canvas/VariantOffer/Card/Swatches/Swatch${k}`);
    assert.ok(r.w * css >= 44 && r.h * css >= 44, `swatch ${k} is ${r.w * css} x ${r.h * css} CSS px`);
  }
  await page.screenshot({path: '/tmp/dotsheet-page.png'});
  await touch(page, 'Canvas/VariantOffer/Card/Swatches/Swatch0');
  await command(page, 'frames 5');
  assert.match(await command(page, 'get SummerFashion.playerElements.HairImage'), /= 03$/, 'worn in its base colour');
  assert.deepEqual((await dump(page)).SaveData.VariantsWorn, []);
  const shown = (await dump(page)).objects.map((o) => o.path);
  assert.ok(!shown.includes('Canvas/VariantOffer'), 'the sheet closed');
  const bad = lines.filter((l) => l.startsWith('[error]') || l.startsWith('pageerror'));
  assert.deepEqual(bad, [], 'no error in the log');
  await context.close();
});
