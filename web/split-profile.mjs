// Makes web/first-screen-functions.txt, the list of functions that stay in the first module of
// the page's wasm: the page built in one piece with the instrumented module the link leaves
// (dressduel.profile.wasm) is played in headless Chromium as a player meets it, and the functions
// that ran are the list. Two players: a new one (Consent, hidden and shown again, turned, Accept,
// matchmaking and its Let's start, whose scene then waits for the outfit art, held back here as a
// slow link holds it) and one coming back (the splash, the main menu and its Play up to the
// modes' scene), each until the second module
// would have arrived on a slow link; both without flags and with the flags tests give; and a new
// player who says "Not now". Run by scripts/web-split-profile after a page build.
//   node web/split-profile.mjs BUILT_PAGE_DIR OUT_LIST
import {execFileSync} from 'node:child_process';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';

import {startServer} from './serve.mjs';

const [built, outList] = process.argv.slice(2);
if (!built || !outList) {
  console.error('usage: node web/split-profile.mjs BUILT_PAGE_DIR OUT_LIST');
  process.exit(2);
}
// The browser tests' harness (puppeteer-core and Debian's chromium).
const {command, launchBrowser, openGame, rectOf} = await import('../tests/browser/harness.mjs');

const work = mkdtempSync(join(tmpdir(), 'dd-split-profile-'));
const pageDir = join(work, 'page');
cpSync(resolve(built), pageDir, {recursive: true});
cpSync(join(pageDir, 'dressduel.profile.wasm'), join(pageDir, 'dressduel.wasm'));
rmSync(join(pageDir, 'dressduel.deferred.wasm'), {force: true});
// A build in one piece: the page fetches no second module.
const html = join(pageDir, 'index.html');
writeFileSync(html, readFileSync(html, 'utf8').replace('<script id="dd-build" type="application/json">{}</script>',
                                                        '<script id="dd-build" type="application/json">{"deferred":null}</script>'));

const wait = (ms) => new Promise((r) => setTimeout(r, ms));
const browser = await launchBrowser();
const heldArt = [];
const server = await startServer({root: pageDir, extra: {'/outfits.data': (req, res) => heldArt.push(res)}});

// Where a tap lands on an object, in CSS pixels; found with the driver in a page of its own, so
// the driver's code stays out of the profiles.
async function cssCentre(page, path) {
  await command(page, `wait-active ${path} 30`);
  await command(page, 'frames 30');
  const r = await rectOf(page, path);
  return page.evaluate((rect) => {
    const c = document.getElementById('canvas').getBoundingClientRect();
    const s = window.dressDuel.screen();
    return [c.left + ((rect.x + rect.w / 2) * c.width) / s.width, c.top + ((rect.y + rect.h / 2) * c.height) / s.height];
  }, r);
}

async function writeProfile(page, file) {
  const bytes = await page.evaluate(() => {
    const n = 1 << 20;
    const at = Module._malloc(n);
    const len = Module.asm.__write_profile(at, n);
    return Array.from(Module.HEAPU8.slice(at, at + len));
  });
  writeFileSync(file, Buffer.from(bytes));
}

const painted = (page) => page.waitForFunction(() => window.dressDuel && window.dressDuel.firstPaintAt != null,
                                                 {timeout: 60000});
const profiles = [];
try {
  const probe = await openGame(browser, server.url, '');
  const accept = await cssCentre(probe.page, 'Canvas/Dialog/Card/AcceptBtn');
  const decline = await cssCentre(probe.page, 'Canvas/Dialog/Card/DeclineBtn');
  await command(probe.page, 'tap Canvas/Dialog/Card/AcceptBtn');
  const letsStart = await cssCentre(probe.page, 'Canvas/LetsStartBtn');
  await probe.page.evaluate(() => window.dressDuel.whenStored());
  await probe.page.close();
  const menu = await openGame(browser, server.url, '', {context: probe.context});
  await command(menu.page, 'wait-scene MyMainMenu 30');
  const play = await cssCentre(menu.page, 'Canvas/PlayBtn');
  await probe.context.close();

  // A new player: Consent's frames, the page hidden and shown, the phone turned, then Accept,
  // the matchmaking's frames and Let's start; then the player comes back: the splash and the main
  // menu. Without flags, as a player opens the page, and with each kind of ads answer tests ask for.
  const errors = [];
  for (const query of ['', 'seed=1&ads=nofill', 'seed=1&ads=fill']) {
    const context = await browser.createBrowserContext();
    const first = await openGame(browser, server.url, query, {context});
    await painted(first.page);
    await wait(2000);
    await first.page.evaluate(() => {
      Module._dd_page_visibility(0);
      Module._dd_page_visibility(1);
    });
    const viewport = first.page.viewport();
    await first.page.setViewport({...viewport, width: viewport.height, height: viewport.width});
    await wait(500);
    await first.page.setViewport(viewport);
    await wait(1000);
    await first.page.touchscreen.tap(...accept);
    await first.page.waitForFunction(() => window.dressDuel.scene === 'LevelSelection', {timeout: 60000});
    await wait(6000);
    await first.page.touchscreen.tap(...letsStart);
    await first.page.waitForFunction(() => !document.getElementById('loading').hidden, {timeout: 60000});
    await wait(2000);
    profiles.push(join(work, `new-${profiles.length}.prof`));
    await writeProfile(first.page, profiles.at(-1));
    await first.page.close();

    const again = await openGame(browser, server.url, query, {context});
    await painted(again.page);
    await wait(8000);
    // Play: the menu's own loading bar runs for 3 s of game time before the modes' scene, which
    // waits for the second module; the profile is written before it.
    await again.page.touchscreen.tap(...play);
    await wait(1500);
    profiles.push(join(work, `again-${profiles.length}.prof`));
    await writeProfile(again.page, profiles.at(-1));
    errors.push(...first.errors, ...again.errors);
    await context.close();
  }
  // A new player who says "Not now": the splash and what follows it.
  const declined = await openGame(browser, server.url, '');
  await painted(declined.page);
  await wait(1000);
  await declined.page.touchscreen.tap(...decline);
  await declined.page.waitForFunction(() => !['Consent', 'SplashScreen'].includes(window.dressDuel.scene),
                                      {timeout: 60000});
  await wait(3000);
  profiles.push(join(work, 'declined.prof'));
  await writeProfile(declined.page, profiles.at(-1));
  errors.push(...declined.errors);
  await declined.context.close();
  if (errors.length) throw new Error('the page said:\n' + errors.join('\n'));
} finally {
  for (const res of heldArt) res.destroy();
  await browser.close();
  await server.close();
}

const merged = join(work, 'merged.prof');
execFileSync('wasm-split', ['--merge-profiles', ...profiles, '-o', merged]);
const verbose = execFileSync('wasm-split', ['--all-features', '--split', `--profile=${merged}`, '-v',
                                            join(pageDir, 'dressduel.wasm.orig'), '-o1', join(work, 'a.wasm'),
                                            '-o2', join(work, 'b.wasm')], {maxBuffer: 1 << 28}).toString();
const line = verbose.split('\n').find((l) => l.startsWith('Keeping functions: '));
if (!line) throw new Error('wasm-split kept no function');
// Names keep their commas escaped (\2c), so ", " separates them.
const kept = line.slice('Keeping functions: '.length).split(', ').filter((n) => n).sort();
writeFileSync(outList, kept.join('\n') + '\n');
rmSync(work, {recursive: true, force: true});
console.log(`split profile: ${kept.length} functions in ${outList}`);
