// A page closed part-way through a contest's payout count (about 1 s of steps): the count is
// cut short, credits the rest and saves, and the copy to IndexedDB starts as the page goes away,
// so the reopened game holds the whole payout.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {closeGame, command, dump, openGame, setUpPage} from './harness.mjs';

const env = setUpPage();

const UP_TO_SUBMIT = `wait-active Canvas/Dialog
tap Canvas/Dialog/Card/AcceptBtn
wait-scene LevelSelection
wait-active Canvas/LetsStartBtn
tap Canvas/LetsStartBtn
wait-scene TrendyDressUp
wait-active Canvas/GamePanel
tap Canvas/AllScroller/CategoryScroller/Content/CategoryHair
frames 10
tap Canvas/AllScroller/ItemsScroller/HairScroller/Content/Item3
frames 10
tap Canvas/AllScroller/BackBtn
frames 10
tap Canvas/AllScroller/CategoryScroller/Content/CategoryShoes
frames 10
tap Canvas/AllScroller/ItemsScroller/ShoesScroller/Content/Item3
frames 10
tap Canvas/AllScroller/BackBtn
frames 10
tap Canvas/AllScroller/CategoryScroller/Content/CategoryDress
frames 10
tap Canvas/AllScroller/ItemsScroller/DressScroller/Content/Item5
frames 10
tap Canvas/AllScroller/BackBtn
frames 10
tap Canvas/GamePanel/AllButtons/SubmitButton`;

for (const ms of [300, 600]) {
  test(`a page closed ${ms} ms into a payout's count keeps the whole payout`, async () => {
    const ctx = await env.browser.createBrowserContext();
    let {page} = await openGame(env.browser, env.server.url, 'seed=22&ads=fill&ads-autoclose', {context: ctx});
    for (const line of UP_TO_SUBMIT.split('\n')) await command(page, line);
    const before = (await dump(page)).SaveData.Coins;
    // A few frames at a time until the first step of the count is credited.
    let shown = before;
    for (let i = 0; i < 600 && !(shown > before); ++i) {
      await command(page, 'frames 2');
      shown = (await dump(page)).SaveData.Coins;
    }
    assert.ok(shown > before, 'the count started');
    const winner = (await command(page, 'get DressUpMode.uIElements.Winner')).endsWith('true');
    const payout = winner ? 1000 : 200;
    await new Promise((r) => setTimeout(r, ms - 20));
    const during = (await dump(page)).SaveData.Coins;
    assert.ok(during < before + payout, `the count is still running (${during})`);
    await closeGame(page);
    ({page} = await openGame(env.browser, env.server.url, 'seed=22&ads=fill&ads-autoclose', {context: ctx}));
    await command(page, 'wait-scene MyMainMenu');
    assert.equal((await dump(page)).SaveData.Coins, before + payout, `closed with ${during} coins counted`);
    await ctx.close();
  });
}
