// Installed and offline: after one visit the service worker holds the build, Chromium reports no
// installability errors, the page starts with the network off and plays a contest (and then asks
// for persistent storage), and a new build is picked up at the next online visit, its worker
// replacing the old build's files.
import assert from 'node:assert/strict';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {after, before, test} from 'node:test';

import {publish} from '../../web/publish.mjs';
import {startServer} from '../../web/serve.mjs';
import {command, launchBrowser, openGame, PAGE_DIR, pageBuild, touch} from './harness.mjs';

const BUILT = resolve(process.env.DD_WEB_BUILT || join(PAGE_DIR, '..', 'web-cmake', 'page'));
const build = pageBuild();
let browser, server, page, lines;
const work = mkdtempSync(join(tmpdir(), 'dd-offline-'));
before(async () => {
  browser = await launchBrowser();
  server = await startServer({root: PAGE_DIR});
});
after(async () => {
  await browser?.close();
  await server?.close();
  rmSync(work, {recursive: true, force: true});
});

const cachesNow = (p) => p.evaluate(async () => {
  const out = {};
  for (const k of await caches.keys()) out[k] = (await (await caches.open(k)).keys()).length;
  return out;
});
async function whenCached(p, id, files) {
  await p.waitForFunction(async (name, n) => {
    if (!navigator.serviceWorker.controller || !(await caches.has(name))) return false;
    return (await (await caches.open(name)).keys()).length >= n;
  }, {timeout: 60000, polling: 200}, 'dress-duel-' + id, files);
}

// Both the page and its worker lose the network, as a phone in a tunnel does. One session per
// target: the conditions of a session hold until that session changes them.
const sessions = new Map();
async function setOffline(offline) {
  const conditions = {offline, latency: 0, downloadThroughput: -1, uploadThroughput: -1};
  for (const target of browser.targets()) {
    if (!['page', 'service_worker'].includes(target.type())) continue;
    if (!sessions.has(target)) {
      const cdp = await target.createCDPSession();
      await cdp.send('Network.enable');
      sessions.set(target, cdp);
    }
    await sessions.get(target).send('Network.emulateNetworkConditions', conditions);
  }
}

async function playContest(p) {
  await touch(p, 'Canvas/Dialog/Card/AcceptBtn');
  await command(p, 'wait-scene LevelSelection 30');
  await touch(p, 'Canvas/LetsStartBtn');
  await command(p, 'wait-scene TrendyDressUp 30');
  await command(p, 'wait-active Canvas/GamePanel 30');
  for (const category of ['Dress', 'Hair', 'Shoes']) {
    await touch(p, `Canvas/AllScroller/CategoryScroller/Content/Category${category}`);
    await command(p, 'frames 10');
    await touch(p, `Canvas/AllScroller/ItemsScroller/${category}Scroller/Content/Item3`);
    await command(p, 'frames 10');
    await touch(p, 'Canvas/AllScroller/BackBtn');
    await command(p, 'frames 10');
  }
  await touch(p, 'Canvas/GamePanel/AllButtons/SubmitButton');
  await command(p, 'wait-active Canvas/GamePanel/LevelCompletePanel/Card/BlueSlot/HomeButton 60');
}

test('after one visit the page is installable and its worker holds every file of the build', async () => {
  // The browser's own profile: installing is never offered in an incognito context.
  ({page, lines} = await openGame(browser, server.url, 'seed=3&ads=nofill', {context: browser.defaultBrowserContext()}));
  await command(page, 'wait-active Canvas/Dialog/Card/AcceptBtn 20');
  await whenCached(page, build.id, Object.keys(build.names).length + 1);
  const cdp = await page.createCDPSession();
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const m = JSON.parse(manifest.data);
  assert.equal(m.display, 'fullscreen');
  assert.equal(m.orientation, 'portrait');
  assert.deepEqual(m.icons.map((i) => i.sizes), ['192x192', '512x512']);
  assert.deepEqual(Object.keys(await cachesNow(page)), ['dress-duel-' + build.id]);
  const cached = await page.evaluate(async (name) => (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname),
                                     'dress-duel-' + build.id);
  for (const f of ['dressduel.wasm', build.deferred]) assert.ok(cached.includes('/' + build.names[f]), `${f} is kept: ${cached}`);
});

test('with the network off the page starts from the worker\'s cache, plays a contest and asks to keep its storage', async () => {
  assert.ok(page, 'the first visit ran');
  await server.close();
  await setOffline(true);
  lines.length = 0;
  await page.reload({waitUntil: 'load'});
  await page.waitForFunction(() => window.dressDuel && window.dressDuel.running, {timeout: 60000});
  assert.equal(await page.evaluate(() => navigator.onLine), false, 'the browser is offline');
  assert.equal(await page.evaluate(() => window.dressDuel.persistAsked), false, 'no contest yet, nothing asked');
  await playContest(page);
  // Both modules of the wasm came from the cache, and joined before the game needed the second.
  const code = await page.evaluate(() => window.dressDuel.code());
  assert.equal(code.arrived, true);
  assert.deepEqual(code.placeholderCalls, []);
  await page.waitForFunction(() => window.dressDuel.persistAsked, {timeout: 10000});
  assert.ok(!lines.some((l) => l.startsWith('pageerror') || l.startsWith('[error]')), lines.join('\n'));
});

test('a new build is picked up at the next online visit and replaces the old one\'s files', async () => {
  assert.ok(page, 'the first visit ran');
  cpSync(BUILT, join(work, 'built'), {recursive: true});
  writeFileSync(join(work, 'built', 'logo.svg'), readFileSync(join(work, 'built', 'logo.svg'), 'utf8') + '<!-- new -->\n');
  const next = publish(join(work, 'built'), join(work, 'next'), {compress: false});
  server = await startServer({root: join(work, 'next'), port: server.port});
  await setOffline(false);
  await page.reload({waitUntil: 'load'});
  await page.waitForFunction(() => window.dressDuel && window.dressDuel.running, {timeout: 60000});
  assert.equal(await page.evaluate(() => window.ddLoader.build.id), next.id, 'the new build runs');
  assert.equal(await page.$eval('#loading-logo', (i) => new URL(i.src).pathname.slice(1)), next.names['logo.svg']);
  await whenCached(page, next.id, Object.keys(next.names).length + 1);
  await page.waitForFunction(async (name) => {
    const keys = await caches.keys();
    return keys.length === 1 && keys[0] === name;
  }, {timeout: 30000}, 'dress-duel-' + next.id);
  // Consent was given offline: the new build goes on with the same save, to the main menu.
  await command(page, 'wait-scene MyMainMenu 30');
});
