// The wasm in two modules: the first screens (Consent, its Accept, matchmaking) run on the first
// module alone while the second is held back by the server; a scene beyond them waits on the
// loading line with the real progress and opens once the code and the art are in, and the game
// plays on. A placeholder called before the second module arrived gets it at once (a synchronous
// fetch), or, when that fails too, a clear message with Reload rather than a dead page.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {command, launchBrowser, openGame, PAGE_DIR, pageBuild, rectOf, servePage, tapLogical} from './harness.mjs';

const build = pageBuild();
const deferredPath = '/' + build.names[build.deferred];
const deferredBytes = readFileSync(join(PAGE_DIR, build.names[build.deferred]));
let browser, server;
const held = [];        // answers of the second module held back, released by the test
let hold = false;       // the first request is held back
let later = 'serve';    // how a request after the first is answered: serve, fail
let requests = 0;
before(async () => {
  browser = await launchBrowser();
  server = await servePage({
    // Held: the answer's headers go at once, its body once the test lets it go, as on a link
    // that stalls.
    [deferredPath]: (req, res) => {
      if (hold && requests++ > 0 && later === 'fail') {
        res.writeHead(503, {'Content-Type': 'text/plain', 'Cache-Control': 'no-store'});
        return res.end('busy');
      }
      res.writeHead(200, {'Content-Type': 'application/wasm', 'Content-Length': deferredBytes.length,
                          'Cache-Control': 'no-store'});
      if (hold && requests === 1) {
        res.flushHeaders();
        return held.push(() => res.end(deferredBytes));
      }
      res.end(deferredBytes);
    },
  });
});
after(async () => {
  for (const release of held.splice(0)) release();
  await browser?.close();
  await server?.close();
});

function reset(holdFirst, mode = 'serve') {
  for (const release of held.splice(0)) release();
  requests = 0;
  hold = holdFirst;
  later = mode;
}
const codeOf = (page) => page.evaluate(() => window.dressDuel.code());
const sceneIs = (page, name) => page.waitForFunction((n) => window.dressDuel.scene === n, {timeout: 60000}, name);
const loadingShown = (page) => page.evaluate(() => !document.getElementById('loading').hidden);

// Where Accept and Let's start sit on a phone, found with the driver in a page whose code is in.
let acceptRect, startRect;
async function findButtons() {
  if (acceptRect) return;
  reset(false);
  const {page, context} = await openGame(browser, server.url, 'seed=3&ads=nofill');
  await command(page, 'wait-active Canvas/Dialog/Card/AcceptBtn 20');
  acceptRect = await rectOf(page, 'Canvas/Dialog/Card/AcceptBtn');
  await command(page, 'tap Canvas/Dialog/Card/AcceptBtn');
  await command(page, 'wait-active Canvas/LetsStartBtn 30');
  startRect = await rectOf(page, 'Canvas/LetsStartBtn');
  await context.close();
}
const centre = (r) => [r.x + r.w / 2, r.y + r.h / 2];
// The page has asked for the second module (and the server holds the answer back).
async function asked() {
  while (held.length === 0) await new Promise((r) => setTimeout(r, 20));
}

test('with the second module held back, Consent and matchmaking play on the first; Let\'s start waits on the loading line, then the contest opens', async () => {
  await findButtons();
  reset(true);
  const {page, context, lines, errors} = await openGame(browser, server.url, 'seed=3&ads=nofill');
  await page.waitForFunction(() => window.dressDuel.firstPaintAt !== null, {timeout: 60000});
  await sceneIs(page, 'Consent');
  let code = await codeOf(page);
  assert.equal(code.split, true);
  assert.equal(code.arrived, false, 'the second module is still held');
  // A driver command waits for the code rather than running into it.
  let commandDone = false;
  const dumped = command(page, 'dump -').then((d) => {
    commandDone = true;
    return JSON.parse(d);
  });
  await tapLogical(page, ...centre(acceptRect));
  await sceneIs(page, 'LevelSelection');
  // Let's start appears once matchmaking found the rival; tapped until the loading line is up.
  for (let i = 0; i < 200 && !(await loadingShown(page)); ++i) {
    await tapLogical(page, ...centre(startRect));
    await page.waitForFunction(() => !document.getElementById('loading').hidden, {timeout: 300}).catch(() => {});
  }
  assert.ok(await loadingShown(page), 'the loading line is shown over the game');
  // Counted as the link carries it: the held module as this server sends it (uncompressed),
  // the other files as their brotli copies; what has arrived is the other first screens' art.
  const screens = build.served.br['screens.js'] + build.served.br['screens.data'];
  const total = screens + deferredBytes.length + build.served.br['outfits.js'] + build.served.br['outfits.data'];
  const text = await page.$eval('#loading-text', (t) => t.textContent);
  const mb = (n) => (n / 1048576).toFixed(1);
  assert.equal(text, `Downloading outfits… ${mb(screens)} of ${mb(total)} MB`);
  assert.equal(await page.evaluate(() => window.dressDuel.scene), 'LevelSelection', 'the scene waits');
  code = await codeOf(page);
  assert.deepEqual(code.placeholderCalls, [], 'nothing ran into the second module before it arrived ' +
                   '(if the first screens\' code changed, run scripts/web-split-profile)');
  assert.equal(commandDone, false, 'the command still waits');
  assert.equal(held.length, 1);
  for (const release of held.splice(0)) release();
  await sceneIs(page, 'TrendyDressUp');
  assert.notEqual((await dumped).scene, 'Consent', 'the command ran once the code was in');
  code = await codeOf(page);
  assert.equal(code.arrived, true);
  assert.deepEqual(code.placeholderCalls, []);
  assert.equal(await loadingShown(page), false);
  // The game plays on: an item strip opens and an item is worn.
  await command(page, 'wait-active Canvas/GamePanel 30');
  await command(page, 'tap Canvas/AllScroller/CategoryScroller/Content/CategoryDress');
  await command(page, 'wait-active Canvas/AllScroller/BackBtn 20');
  assert.deepEqual(errors, []);
  assert.ok(!lines.some((l) => l.startsWith('pageerror') || l.includes('placeholder function called')), lines.join('\n'));
  await context.close();
});

test('a placeholder called before the second module arrived gets it at once, and the game goes on', async () => {
  reset(true);
  const {page, context, lines} = await openGame(browser, server.url, 'seed=3&ads=nofill');
  await page.waitForFunction(() => window.dressDuel.firstPaintAt !== null, {timeout: 60000});
  await asked();
  assert.equal((await codeOf(page)).arrived, false);
  // The count of sound clips is only asked by tests: its code is in the second module.
  const clips = await page.evaluate(() => Module._dd_page_clip_count());
  assert.ok(clips > 0, `the call returned the game's answer: ${clips}`);
  const code = await codeOf(page);
  assert.equal(code.arrived, true);
  assert.equal(code.placeholderCalls.length, 1);
  assert.ok(lines.some((l) => /^\[warn\] the game needed code that had not arrived yet/.test(l)), lines.join('\n'));
  assert.equal(JSON.parse(await command(page, 'dump -')).scene, 'Consent', 'the game goes on');
  await context.close();
});

test('when that fetch fails too, the page says so with Reload instead of dying silently', async () => {
  reset(true, 'fail');
  const {page, context} = await openGame(browser, server.url, 'seed=3&ads=nofill');
  await page.waitForFunction(() => window.dressDuel.firstPaintAt !== null, {timeout: 60000});
  await asked();
  const threw = await page.evaluate(() => {
    try {
      Module._dd_page_clip_count();
      return null;
    } catch (e) {
      return String(e.message || e);
    }
  });
  assert.match(threw || '', /the rest of the game's code could not be loaded: HTTP 503/);
  const notice = await page.$eval('#notice', (n) => ({hidden: n.hidden, text: n.textContent}));
  assert.equal(notice.hidden, false);
  assert.match(notice.text, /Dress Duel stopped: the rest of its code could not be downloaded \(HTTP 503.*\)\./);
  assert.match(notice.text, /Reload/);
  await context.close();
});

test('a returning player\'s splash and menu run on the first module; Play waits for the second, then the modes open', async () => {
  reset(false);
  const context = await browser.createBrowserContext();
  // The first visit leaves a save; the second finds the menu's Play with the driver.
  let visit = await openGame(browser, server.url, 'seed=3&ads=nofill', {context});
  await command(visit.page, 'wait-active Canvas/Dialog/Card/AcceptBtn 20');
  await command(visit.page, 'tap Canvas/Dialog/Card/AcceptBtn');
  await command(visit.page, 'wait-scene LevelSelection 30');
  await visit.page.evaluate(() => window.dressDuel.whenStored());
  await visit.page.close();
  visit = await openGame(browser, server.url, 'seed=3&ads=nofill', {context});
  await command(visit.page, 'wait-scene MyMainMenu 30');
  await command(visit.page, 'wait-active Canvas/PlayBtn 20');
  await command(visit.page, 'frames 30');
  const play = await rectOf(visit.page, 'Canvas/PlayBtn');
  // A new build: the worker's cache does not hold its second module.
  await visit.page.evaluate(async () => {
    for (const r of await navigator.serviceWorker.getRegistrations()) await r.unregister();
    for (const k of await caches.keys()) await caches.delete(k);
  });
  await visit.page.close();

  reset(true);
  const {page, lines, errors} = await openGame(browser, server.url, 'seed=3&ads=nofill', {context});
  await sceneIs(page, 'MyMainMenu');
  await asked();
  for (let i = 0; i < 200 && !(await loadingShown(page)); ++i) {
    await tapLogical(page, ...centre(play));
    await page.waitForFunction(() => !document.getElementById('loading').hidden, {timeout: 300}).catch(() => {});
  }
  assert.ok(await loadingShown(page), 'the loading line is shown over the menu');
  assert.equal(await page.evaluate(() => window.dressDuel.scene), 'MyMainMenu', 'the menu waits');
  assert.deepEqual((await codeOf(page)).placeholderCalls, [],
                   'the splash and the menu ran on the first module (if their code changed, run scripts/web-split-profile)');
  for (const release of held.splice(0)) release();
  await sceneIs(page, 'ModeSelection');
  assert.deepEqual((await codeOf(page)).placeholderCalls, []);
  assert.deepEqual(errors, []);
  assert.ok(!lines.some((l) => l.startsWith('pageerror')), lines.join('\n'));
  await context.close();
});
