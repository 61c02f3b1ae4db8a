// What the browser tests share: Debian's chromium started headless under puppeteer-core with a
// fresh profile, the built page served from a loopback server on a free port, a phone viewport
// with touch, and helpers that drive the game through window.dressDuel and real touches.
import {existsSync, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {delimiter, join, resolve} from 'node:path';
import puppeteer from 'puppeteer-core';

import {startServer} from '../../web/serve.mjs';

export const PAGE_DIR = resolve(process.env.DD_WEB_PAGE || new URL('../../build/web', import.meta.url).pathname);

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

export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'dd-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required',
                `--user-data-dir=${profile}`];
  // Chromium refuses to start as root with its sandbox; users who are not root keep it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: findChromium(), headless: true, args,
                                          defaultViewport: null, protocolTimeout: 120000});
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// The page's server; `extra` adds routes (scripts, failing promo servers), see web/serve.mjs.
export function servePage(extra = {}) {
  if (!existsSync(join(PAGE_DIR, 'index.html'))) throw new Error(`no page in ${PAGE_DIR}; run scripts/web first`);
  return startServer({root: PAGE_DIR, extra});
}

// Opens the page with a query in a fresh browser context (its own IndexedDB) unless `context`
// is given; collects the console. Resolves once window.dressDuel runs the game.
export async function openGame(browser, base, query = '', {context = null, viewport = PHONE, waitRunning = true} = {}) {
  const ctx = context || (await browser.createBrowserContext());
  const page = await ctx.newPage();
  const lines = [];
  const errors = [];  // what the page said with console.error
  page.on('console', (m) => {
    lines.push(m.text());
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  await page.emulate({viewport, userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 Mobile'});
  const started = Date.now();
  await page.goto(base + (query ? 'index.html?' + query : ''), {waitUntil: 'load'});
  if (waitRunning) {
    await page.waitForFunction(() => window.dressDuel && (window.dressDuel.running || window.dressDuel.exitCode !== null),
                               {timeout: 60000});
  }
  return {page, context: ctx, lines, errors, openedAt: started};
}

// Runs one driver line in the page; resolves with what it printed.
export function command(page, line) {
  return page.evaluate((l) => window.dressDuel.command(l), line);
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
  await command(page, `wait-active ${path} 20`);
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
