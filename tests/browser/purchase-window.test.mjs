// The purchase window: a mode card bought with coins, then the whole browser killed (SIGKILL, as
// a phone's system kills it) a given time after the tap's frame; started again on the same
// profile, the game must hold the purchase, coins and card together, or neither, and must hold
// it once the page said it was stored. How soon after the frame it is held is a figure, printed
// as tried / held / lost per delay, not a test (times depend on the machine).
import assert from 'node:assert/strict';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';

import {command, dump, launchBrowser, openGame, setUpPage} from './harness.mjs';

const env = setUpPage({browser: false});  // each try starts its own browser on its own profile

const QUERY = 'scene=ModeSelection&ads=nofill&seed=21';
const launch = (profile) => launchBrowser({profile});

// The profile's own context, which a browser started again on the same profile finds.
async function open(browser) {
  const {page} = await openGame(browser, env.server.url, QUERY, {context: browser.defaultBrowserContext()});
  await command(page, 'wait-scene ModeSelection');
  await command(page, 'frames 2');
  return page;
}

// One try: buys card 1 (2000 coins) and kills the browser `delay` ms after the tap's frame ran
// (a negative delay: that long after the tap was sent, whether or not its frame has run; the
// string 'stored': once window.dressDuel.whenStored() resolved).
// Returns 'held', 'lost', or 'torn' (coins without the card or the other way round).
async function tryOnce(delay) {
  const profile = mkdtempSync(join(tmpdir(), 'dd-purchase-'));
  try {
    let browser = await launch(profile);
    let page = await open(browser);
    await page.evaluate(() => window.dressDuel.whenStored());
    const tapped = command(page, 'call ModeSelection.SelectItem 1');
    if (delay === 'stored') {
      await tapped;
      await page.evaluate(() => window.dressDuel.whenStored());
    } else if (delay >= 0) {
      await tapped;
      if (delay > 0) await new Promise((r) => setTimeout(r, delay));
    } else {
      tapped.catch(() => {});
      await new Promise((r) => setTimeout(r, -delay));
    }
    browser.process().kill('SIGKILL');
    await new Promise((r) => browser.process().once('exit', r));
    browser = await launch(profile);
    page = await open(browser);
    const s = (await dump(page)).SaveData;
    await browser.close();
    const bought = s.ModeProps[1] && s.ModeProps[1].isLocked === false;
    const paid = s.Coins === 0;
    if (bought && paid) return 'held';
    if (!bought && s.Coins === 2000) return 'lost';
    return 'torn';
  } finally {
    rmSync(profile, {recursive: true, force: true});
  }
}

test('a purchase is never torn by a kill, and is kept once the page says it is stored', async () => {
  const figures = [];
  for (const delay of ['stored', 0, 2, 5, 20, 50, -5]) {
    const result = await tryOnce(delay);
    figures.push(`${delay}: ${result}`);
    assert.notEqual(result, 'torn', `a kill at ${delay} tore the purchase`);
    if (delay === 'stored') assert.equal(result, 'held', 'killed after the page said it was stored');
  }
  console.log('purchase window (ms after the tap\'s frame; negative: after the tap was sent): ' + figures.join(', '));
});
