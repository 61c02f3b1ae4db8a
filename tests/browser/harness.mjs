// What the browser tests share: Debian's chromium started headless under puppeteer-core with a
// fresh profile, the built page served from a loopback server on a free port, a phone viewport
// with touch, and helpers that drive the game through window.dressDuel and real touches.
// Every wait ends on something the page reports (the game running, a driver command's reply, a
// first paint, a log line), under one generous limit; a wait that fails says what the page was
// doing (its scene, frames, paints and last log lines), so that a slow machine's failure can be read.
import {existsSync, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {delimiter, join, resolve} from 'node:path';
import {after, before} from 'node:test';
import puppeteer from 'puppeteer-core';

import {startServer} from '../../web/serve.mjs';

export const PAGE_DIR = resolve(process.env.DD_WEB_PAGE || new URL('../../build/web', import.meta.url).pathname);

// How long one wait may take before its test fails, in seconds (DD_BROWSER_LIMIT). A quiet
// machine needs seconds; a loaded two-core one has needed over a minute for a page's start.
export const LIMIT_S = limitFrom(process.env.DD_BROWSER_LIMIT);
const LIMIT_MS = LIMIT_S * 1000;

// A wait that passed but took a good part of the limit is printed, so that a limit running short
// on some machine shows before it fails there.
function noteSlow(what, since) {
  const s = (Date.now() - since) / 1000;
  if (s > LIMIT_S / 10) console.log(`slow wait (${s.toFixed(1)} s of the ${LIMIT_S} s limit): ${what}`);
}

function limitFrom(text) {
  if (text === undefined || text === '') return 300;
  const s = Number(text);
  if (!Number.isFinite(s) || s <= 0) throw new Error(`DD_BROWSER_LIMIT must be a number of seconds above 0, got "${text}"`);
  return s;
}

// The browser: DD_CHROMIUM, else the first chromium on PATH.
export function findChromium() {
  if (process.env.DD_CHROMIUM) return process.env.DD_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome', 'google-chrome-stable']) {
      const p = join(dir, name);
      if (dir && existsSync(p)) return p;
    }
  }
  throw new Error('no chromium on PATH; install Debian\'s chromium or set DD_CHROMIUM to a Chromium executable');
}

// A phone: 390 x 844 CSS pixels at two device pixels each, with touch.
export const PHONE = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

// A headless chromium with a profile of its own, removed on close; with `profile`, that folder
// is the profile and is kept (a browser killed and started again on the same profile).
export async function launchBrowser({profile = null} = {}) {
  const dir = profile || mkdtempSync(join(tmpdir(), 'dd-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required',
                `--user-data-dir=${dir}`];
  // Chromium refuses to start as root with its sandbox; users who are not root keep it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  // A driver command waits inside page.evaluate, so a protocol call may take as long as a wait.
  const browser = await puppeteer.launch({executablePath: findChromium(), headless: true, args, defaultViewport: null,
                                          protocolTimeout: LIMIT_MS + 60000, timeout: LIMIT_MS});
  if (!profile) {
    const close = browser.close.bind(browser);
    browser.close = async () => {
      await close();
      rmSync(dir, {recursive: true, force: true});
    };
  }
  return browser;
}

// A test file's browser and page server: started before its first test and closed after its
// last. `routes` adds routes to the page's server (see web/serve.mjs); `browser: false` or
// `server: false` leaves one out; `closing` runs first at the end (drops held answers).
// Returns {browser, server}, filled in once the file's tests run.
export function setUpPage({routes = {}, browser = true, server = true, closing = null} = {}) {
  const env = {browser: null, server: null};
  before(async () => {
    if (server) env.server = await servePage(routes);
    if (browser) env.browser = await launchBrowser();
  });
  after(async () => {
    await closing?.();
    await env.browser?.close();
    await env.server?.close();
  });
  return env;
}

// The page's server; `extra` adds routes (scripts, failing promo servers), see web/serve.mjs.
export function servePage(extra = {}) {
  if (!existsSync(join(PAGE_DIR, 'index.html'))) throw new Error(`no page in ${PAGE_DIR}; run scripts/web first`);
  return startServer({root: PAGE_DIR, extra});
}

// Opens the page with a query in a fresh browser context (its own IndexedDB) unless `context`
// is given; collects the console. Resolves once window.dressDuel runs the game (or its run ended).
export async function openGame(browser, base, query = '', {context = null, viewport = PHONE, waitRunning = true} = {}) {
  const ctx = context || (await browser.createBrowserContext());
  const page = await ctx.newPage();
  const {lines, errors} = watch(page);
  await page.emulate({viewport, userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 Mobile'});
  const started = Date.now();
  await page.goto(base + (query ? 'index.html?' + query : ''), {waitUntil: 'load'});
  if (waitRunning) await whenStarted(page);
  return {page, context: ctx, lines, errors, openedAt: started};
}

// What a page said: its console lines (and uncaught errors), and those said with console.error.
// The harness keeps them for a failing wait's report; a page is watched once.
const watched = new WeakMap();
export function watch(page) {
  if (watched.has(page)) return watched.get(page);
  const seen = {lines: [], errors: []};
  page.setDefaultTimeout(LIMIT_MS);
  page.on('console', (m) => {
    seen.lines.push(m.text());
    if (m.type() === 'error') seen.errors.push(m.text());
  });
  page.on('pageerror', (e) => seen.lines.push('pageerror: ' + e.message));
  watched.set(page, seen);
  return seen;
}

// Waits for `fn` (run in the page, with `args`) to return something true, within the limit;
// `options` as page.waitForFunction's (polling). Resolves with its handle.
export async function waitFor(page, fn, options = {}, ...args) {
  watch(page);
  const since = Date.now();
  try {
    const handle = await page.waitForFunction(fn, {timeout: LIMIT_MS, ...options}, ...args);
    noteSlow(`waiting for ${oneLine(fn)}`, since);
    return handle;
  } catch (e) {
    throw await explained(page, `waiting for ${oneLine(fn)}`, e, since);
  }
}

// Closes a game's page and waits until its tab lock (one game per browser profile, see
// web/storage.js) is free in its browser context. The lock goes with the page, but not at once
// on a busy machine, and a game opened in the same context before then finds it held and offers
// "Play here" instead of starting. Asked from a page of the same site that runs no game.
export async function closeGame(page) {
  const origin = new URL(page.url()).origin;
  const context = page.browserContext();
  await page.close();
  const probe = await context.newPage();
  try {
    await probe.goto(origin + '/no-game-here', {waitUntil: 'load'});
    await waitFor(probe, async () => (await navigator.locks.query()).held.length === 0, {polling: 100});
  } finally {
    await probe.close();
  }
}

// Until the game runs in the page, or its run has ended (a refused flag): the page's own signal.
// A page that says it cannot start (a failed download, the game stopped by an error) fails at
// once rather than at the limit.
export async function whenStarted(page) {
  const since = Date.now();
  const state = await waitFor(page, () => {
    const d = window.dressDuel;
    if (d && (d.running || d.exitCode !== null)) return 'started';
    const retry = document.getElementById('loading-retry');
    if (retry && !retry.hidden) return 'its download failed';
    const notice = document.getElementById('notice');
    if (notice && !notice.hidden && /stopped because of an error/.test(notice.textContent)) return 'the game stopped';
    return false;
  }).then((h) => h.jsonValue());
  if (state !== 'started') throw await explained(page, 'waiting for the game to start', new Error(state), since);
}

// A failure's error with what the page was doing: whether the game runs, its scene and frames,
// its paints, and its last log lines. Asking the page is bounded, since a stuck page may not answer.
export async function explained(page, what, error, since = Date.now()) {
  const asked = page.evaluate(async () => {
    // What the page shows over the game: the loading screen, a notice, "open in another tab".
    const shown = ['loading', 'notice', 'dd-elsewhere'].map((id) => document.getElementById(id))
      .filter((n) => n && !n.hidden && n.getBoundingClientRect().height > 0)
      .map((n) => `#${n.id}: ${n.textContent.replace(/\s+/g, ' ').trim().slice(0, 200)}`);
    const d = window.dressDuel;
    if (!d) return {loaded: false, shown};
    const state = {loaded: true, running: d.running, exitCode: d.exitCode, firstPaintAt: d.firstPaintAt,
                   presents: d.presents, log: d.log.slice(-15), visibility: document.visibilityState, shown};
    if (d.running) {
      try {
        const dump = JSON.parse(await d.command('dump -'));
        state.scene = dump.scene;
        state.frames = dump.clocks && dump.clocks.frameCount;
      } catch (e) {
        state.scene = `(no dump: ${e.message})`;
      }
    }
    return state;
  });
  const timer = new Promise((r) => setTimeout(() => r({unanswered: true}), 10000).unref());
  const state = await Promise.race([asked, timer]).catch((e) => ({unreachable: e.message}));
  const out = [`${what} failed after ${((Date.now() - since) / 1000).toFixed(1)} s: ${error.message}`];
  if (state.unanswered) out.push('  the page did not answer within 10 s');
  else if (state.unreachable) out.push(`  the page could not be asked: ${state.unreachable}`);
  else if (!state.loaded) out.push('  the game\'s script has not run yet');
  else {
    out.push(`  game ${state.running ? 'running' : `not running (exit code ${state.exitCode})`}, scene ${state.scene ?? '-'}, ` +
             `frame ${state.frames ?? '-'}, first paint ${state.firstPaintAt === null ? 'not yet' : `at ${Math.round(state.firstPaintAt)} ms`}, ` +
             `${state.presents} pictures handed to the canvas, page ${state.visibility}`);
  }
  if (state.shown?.length) out.push('  the page shows:', ...state.shown.map((s) => '    ' + s));
  const log = state.log || (watched.get(page)?.lines || []).slice(-15);
  if (log.length) out.push('  its last log lines:', ...log.map((l) => '    ' + l));
  return new Error(out.join('\n'));
}

function oneLine(fn) {
  const text = String(fn).replace(/\s+/g, ' ');
  return text.length > 120 ? text.slice(0, 117) + '...' : text;
}

// Where the driver's waits take their optional timeout: a wait given none gets the limit.
const TIMEOUT_WORD = {'wait-scene': 2, 'wait-active': 2, 'wait-get': 3};

// Runs one driver line in the page; resolves with what it printed. A failing line is reported
// with what the page was doing.
export async function command(page, line) {
  const words = line.trim().split(/\s+/);
  if (TIMEOUT_WORD[words[0]] === words.length) line = `${line.trim()} ${LIMIT_S}`;
  const since = Date.now();
  try {
    const printed = await page.evaluate((l) => window.dressDuel.command(l), line);
    if (TIMEOUT_WORD[words[0]]) noteSlow(`"${line}"`, since);
    return printed;
  } catch (e) {
    throw await explained(page, `"${line}"`, e, since);
  }
}

export async function dump(page) {
  return JSON.parse(await command(page, 'dump -'));
}

// The on-screen rectangle (logical screen pixels) of the active object at `path`.
export async function rectOf(page, path) {
  const d = await dump(page);
  const o = d.objects.find((x) => x.path === path) || (d.persistentObjects || []).find((x) => x.path === path);
  if (!o || !o.rect) throw new Error(`no active object ${path} in scene ${d.scene}`);
  return o.rect;
}

// A finger's tap at the middle of the object at `path`, from the position `dump` gives, turned
// into the page's CSS pixels through the canvas's place on the page. Waits for the object to be
// active and to stand still (panels slide in), as a player's eye would.
export async function touch(page, path) {
  await command(page, `wait-active ${path}`);
  let r = await rectOf(page, path);
  for (let i = 0; i < 50; ++i) {
    await command(page, 'frames 2');
    const again = await rectOf(page, path);
    if (JSON.stringify(again) === JSON.stringify(r)) break;
    r = again;
  }
  const [x, y] = rectCenter(r);
  await tapLogical(page, x, y);
}

export function rectCenter(r) {
  return [r.x + r.w / 2, r.y + r.h / 2];
}

export async function tapLogical(page, x, y) {
  const at = await page.evaluate((lx, ly) => {
    const c = document.getElementById('canvas').getBoundingClientRect();
    const s = window.dressDuel.screen();
    return [c.left + (lx * c.width) / s.width, c.top + (ly * c.height) / s.height];
  }, x, y);
  await page.touchscreen.tap(at[0], at[1]);
}

// The PNG bytes of a file in the page's file system (a screenshot).
export async function readPageFile(page, path) {
  const bytes = await page.evaluate((p) => {
    const b = window.dressDuel.readFile(p);
    return b ? Array.from(b) : null;
  }, path);
  return bytes ? Buffer.from(bytes) : null;
}

// The published build's names and sizes, as index.html carries them (web/publish.mjs).
export function pageBuild(dir = PAGE_DIR) {
  const html = readFileSync(join(dir, 'index.html'), 'utf8');
  const m = /<script id="dd-build" type="application\/json">(.*?)<\/script>/s.exec(html);
  if (!m) throw new Error(`${dir}/index.html carries no build`);
  return JSON.parse(m[1]);
}

// Resolves with the first log line of the page's game that contains `text` (also one said
// before), within the limit.
export async function logLine(page, text) {
  watch(page);
  const since = Date.now();
  try {
    return await page.evaluate((t) => window.dressDuel.waitForLine(t), text);
  } catch (e) {
    throw await explained(page, `waiting for the log line "${text}"`, e, since);
  }
}
