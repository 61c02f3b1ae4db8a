// Rewarded coins in the page: with ads=fill, watching the mode selection's rewarded video to its
// end and closing it adds exactly 2000 coins, saved like every other change.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {closeGame, command, dump, openGame, setUpPage, touch} from './harness.mjs';

const env = setUpPage();

const active = (d, path) => d.objects.concat(d.persistentObjects || []).some((o) => o.path === path);

// Closes full-screen adverts (an app-open or interstitial one) once they may be closed.
async function closeAdverts(page) {
  for (let i = 0; i < 40; ++i) {
    const d = await dump(page);
    if (!active(d, 'AdOverlay/Backdrop')) return;
    if (active(d, 'AdOverlay/Close')) await touch(page, 'AdOverlay/Close');
    await command(page, 'wait 0.5');
  }
  throw new Error('an advert stayed up');
}

test('a rewarded video watched to the end adds exactly 2000 coins', async () => {
  const context = await env.browser.createBrowserContext();
  // The first start goes straight to matchmaking; the second one opens the main menu.
  let {page} = await openGame(env.browser, env.server.url, 'seed=8&ads=fill', {context});
  await command(page, 'wait-active Canvas/Dialog/Card/AcceptBtn');
  await touch(page, 'Canvas/Dialog/Card/AcceptBtn');
  await command(page, 'wait-scene LevelSelection');
  await page.evaluate(() => window.dressDuel.whenStored());
  await closeGame(page);

  ({page} = await openGame(env.browser, env.server.url, 'seed=8&ads=fill', {context}));
  await command(page, 'wait-scene MyMainMenu');
  await command(page, 'wait 1');
  await closeAdverts(page);
  await touch(page, 'Canvas/PlayBtn');
  await command(page, 'wait-scene ModeSelection');
  await command(page, 'wait 1');
  await closeAdverts(page);
  const before = (await dump(page)).SaveData.Coins;

  await touch(page, 'Canvas/FreeCoinsBtn');
  await command(page, 'wait-active AdOverlay/Backdrop');
  // Closed early, a rewarded video grants nothing: the Close waits for the end of the count-down.
  const earned = (d) => d.objects.concat(d.persistentObjects || [])
                          .some((o) => o.path === 'AdOverlay/Countdown' && o.text === 'Reward earned');
  let d = await dump(page);
  for (let i = 0; i < 60 && !earned(d); ++i) {
    await command(page, 'wait 0.5');
    d = await dump(page);
  }
  assert.ok(earned(d), 'the video played to its end');
  await touch(page, 'AdOverlay/Close');
  let coins = before;
  for (let i = 0; i < 40 && coins === before; ++i) {
    await command(page, 'wait 0.25');
    coins = (await dump(page)).SaveData.Coins;
  }
  await command(page, 'wait 1');  // nothing more arrives later
  coins = (await dump(page)).SaveData.Coins;
  assert.equal(coins, before + 2000, `coins ${before} -> ${coins}`);
  await page.evaluate(() => window.dressDuel.whenStored());
  await page.close();
  await context.close();
});
