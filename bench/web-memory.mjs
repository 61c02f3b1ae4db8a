// The page's wasm memory in headless Chromium on loopback (run by bench/web after web.mjs): its
// size at the first painted frame and its high-water mark over DD_WEB_BENCH_CONTESTS contests
// (20) played in one visit through the real screens, the heap growing only when it is short.
// Prints both beside their goals; exits non-zero when one is missed.
import {command, launchBrowser, openGame, servePage, touch} from '../tests/browser/harness.mjs';

const CONTESTS = Number(process.env.DD_WEB_BENCH_CONTESTS ?? 20);
const MB = 1024 * 1024;
const browser = await launchBrowser();
const server = await servePage();
let start = 0, high = 0, played = 0;
try {
  const {page} = await openGame(browser, server.url, 'seed=11&ads=nofill');
  const heap = async () => (high = Math.max(high, await page.evaluate(() => window.dressDuel.heapBytes())));
  await page.waitForFunction(() => window.dressDuel && window.dressDuel.firstPaintAt !== null, {timeout: 60000});
  start = await heap();
  const step = async (line) => {
    const printed = await command(page, line);
    await heap();
    return printed;
  };
  await step('wait-active Canvas/Dialog/Card/AcceptBtn 20');
  await touch(page, 'Canvas/Dialog/Card/AcceptBtn');
  for (; played < CONTESTS; ++played) {
    if (played > 0) {  // from the main menu: the first mode's card
      await step('wait-active Canvas/PlayBtn 60');
      await step('tap Canvas/PlayBtn');
      await step('wait-active Canvas/Cards/Card0 30');
      await step('wait 1.5');
      await step('tap Canvas/Cards/Card0');
    }
    await step('wait-active Canvas/LetsStartBtn 60');
    await step('tap Canvas/LetsStartBtn');
    await step('wait-active Canvas/GamePanel 60');
    for (const category of ['Dress', 'Hair', 'Shoes']) {
      const button = `Canvas/AllScroller/CategoryScroller/Content/Category${category}`;
      // The first item of the strip that needs neither coins nor a video.
      let free = 0;
      while (free < 12 && (await step(`get DressUpMode.${category}List.${free}.isLocked`)).endsWith('true')) ++free;
      await step(`wait-active ${button} 20`);
      await step(`tap ${button}`);
      await step(`wait-active Canvas/AllScroller/ItemsScroller/${category}Scroller/Content/Item${free} 20`);
      await step('wait 0.4');
      await step(`tap Canvas/AllScroller/ItemsScroller/${category}Scroller/Content/Item${free}`);
      await step('wait 0.4');
      await step('wait-active Canvas/AllScroller/BackBtn 20');
      await step('tap Canvas/AllScroller/BackBtn');
      await step('wait 0.6');
    }
    await step('tap Canvas/GamePanel/AllButtons/SubmitButton');
    await step('wait-active Canvas/GamePanel/LevelCompletePanel/Card/BlueSlot/HomeButton 60');
    await step('wait 3');  // the payout is counted in
    await step('tap Canvas/GamePanel/LevelCompletePanel/Card/BlueSlot/HomeButton');
  }
} finally {
  await browser.close();
  await server.close();
}

const rows = [
  ['wasm memory at the first painted frame', start / MB, 32],
  [`wasm memory high-water over ${played} contests`, high / MB, 48],
];
let ok = true;
console.log('| figure | value | goal |\n|---|---|---|');
for (const [name, v, goal] of rows) {
  const met = v <= goal;
  ok = ok && met;
  console.log(`| ${name} | ${v.toFixed(1)} MiB | ≤ ${goal} MiB${met ? '' : ' MISSED'} |`);
}
process.exit(ok ? 0 : 1);
