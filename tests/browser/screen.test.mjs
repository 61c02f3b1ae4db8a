// The whole phone screen: the game fills phones from 9:16 to 9:21 to every edge at one canvas pixel
// per device pixel (up to 3), stands centred on its backdrop in a wider window, asks to be turned
// upright on a phone held sideways; the canvas after partial repaints equals a whole picture; the
// back key at the main menu opens the quit dialog, and quitting leaves a page with Play again.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {command, dump, openGame, setUpPage, touch, waitFor, whenStarted} from './harness.mjs';

const env = setUpPage();

const phone = (width, height, deviceScaleFactor = 3) => ({width, height, deviceScaleFactor, isMobile: true, hasTouch: true});
const geometry = (page) => page.evaluate(() => {
  const c = document.getElementById('canvas').getBoundingClientRect();
  const turn = document.getElementById('turn');
  return {left: c.left, top: c.top, width: c.width, height: c.height, vw: innerWidth, vh: innerHeight,
          backing: [document.getElementById('canvas').width, document.getElementById('canvas').height],
          turn: getComputedStyle(turn).display !== 'none', backdrop: getComputedStyle(document.body).backgroundImage};
});

for (const [w, h, dpr] of [[360, 640, 3], [390, 844, 3], [412, 915, 2.625]]) {
  test(`a ${w}x${h} phone at ${dpr} device pixels is filled to every edge, one canvas pixel per device pixel`, async () => {
    const {page, context} = await openGame(env.browser, env.server.url, 'seed=1&ads=nofill', {viewport: phone(w, h, dpr)});
    await command(page, 'wait-active Canvas/Dialog/Card/AcceptBtn');
    await command(page, 'frames 2');
    const g = await geometry(page);
    assert.ok(Math.abs(g.left) < 0.5 && Math.abs(g.top) < 0.5, `the canvas starts at the corner: ${JSON.stringify(g)}`);
    assert.ok(Math.abs(g.width - w) < 1 && Math.abs(g.height - h) < 1, `and reaches every edge: ${JSON.stringify(g)}`);
    assert.deepEqual(g.backing, [Math.round(w * dpr), Math.round(h * dpr)], 'one backing pixel per device pixel');
    assert.deepEqual(await page.evaluate(() => window.dressDuel.screen()), {width: g.backing[0], height: g.backing[1]});
    // The game's own background reaches the top and bottom rows (no band of the page's colour).
    const shot = await page.screenshot({encoding: 'base64', clip: {x: 0, y: 0, width: w, height: h}});
    const rows = await page.evaluate(async (b64) => {
      const img = await createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
      const c = new OffscreenCanvas(img.width, img.height);
      const g2 = c.getContext('2d');
      g2.drawImage(img, 0, 0);
      const game = document.getElementById('canvas').getContext('2d');
      const cw = document.getElementById('canvas').width, ch = document.getElementById('canvas').height;
      const pick = (ctx, x, y) => Array.from(ctx.getImageData(x, y, 1, 1).data.slice(0, 3));
      return {shotTop: pick(g2, img.width >> 1, 0), gameTop: pick(game, cw >> 1, 0),
              shotBottom: pick(g2, img.width >> 1, img.height - 1), gameBottom: pick(game, cw >> 1, ch - 1)};
    }, shot);
    for (const end of ['Top', 'Bottom']) {
      const d = rows['shot' + end].map((v, i) => Math.abs(v - rows['game' + end][i]));
      assert.ok(Math.max(...d) <= 8, `the ${end.toLowerCase()} row on screen is the game's: ${JSON.stringify(rows)}`);
    }
    assert.equal(g.turn, false, 'no turn-your-phone overlay when upright');
    await context.close();
  });
}

test('a phone held sideways is asked to turn upright; a desktop window and a tablet show the game centred on its backdrop', async () => {
  const {page, context} = await openGame(env.browser, env.server.url, 'seed=1&ads=nofill', {viewport: phone(844, 390, 3)});
  let g = await geometry(page);
  assert.equal(g.turn, true, 'the overlay is up');
  assert.match(await page.$eval('#turn', (t) => t.textContent), /Turn your phone upright/);
  assert.ok(await page.$eval('#turn svg', (s) => s.getBoundingClientRect().width > 40), 'with a drawn phone');
  await page.setViewport(phone(390, 844, 3));
  await page.waitForFunction(() => getComputedStyle(document.getElementById('turn')).display === 'none');
  await context.close();

  for (const viewport of [{width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false},
                          phone(800, 1280, 2)]) {
    const opened = await openGame(env.browser, env.server.url, 'seed=1&ads=nofill', {viewport});
    await command(opened.page, 'wait-active Canvas/Dialog/Card/AcceptBtn');
    await command(opened.page, 'frames 2');
    g = await geometry(opened.page);
    assert.equal(g.turn, false, `no overlay at ${viewport.width}x${viewport.height}`);
    const tall = g.height / g.width;
    assert.ok(Math.abs(tall - 16 / 9) < 0.01, `the game keeps 9:16: ${JSON.stringify(g)}`);
    assert.ok(Math.abs(g.left + g.width / 2 - g.vw / 2) <= 1 && Math.abs(g.top + g.height / 2 - g.vh / 2) <= 1, 'centred');
    assert.ok(Math.abs(Math.min(g.vw, g.vh * 9 / 16) - g.width) <= 1, 'as large as the window allows');
    assert.match(g.backdrop, /gradient/, 'the backdrop reaches the edges');
    await opened.context.close();
  }
});

test('after pulse frames the canvas holds exactly the whole picture, though only changed rectangles were handed over', async () => {
  const {page, context} = await openGame(env.browser, env.server.url, 'seed=4&ads=nofill&scene=MyMainMenu', {viewport: phone(390, 844, 2)});
  await command(page, 'wait-active Canvas/PlayBtn');
  await command(page, 'wait 1');
  const shares = [];
  for (let i = 0; i < 20; ++i) {
    await command(page, 'frames 1');
    shares.push(await page.evaluate(() => window.dressDuel.presentedShare));
  }
  const pulse = shares.filter((s) => s > 0 && s < 0.5);
  assert.ok(pulse.length >= 5, `the pulsing button repaints a small part of the canvas: ${shares.map((s) => s.toFixed(3))}`);
  // Both read in one task: no frame comes between them.
  const diff = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const shown = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const at = Module._dd_canvas_full_picture();
    const whole = Module.HEAPU8.subarray(at, at + c.width * c.height * 4);
    let differing = 0;
    for (let i = 0; i < whole.length; ++i) if (whole[i] !== shown[i]) ++differing;
    return {differing, size: whole.length};
  });
  assert.deepEqual(diff, {differing: 0, size: 780 * 1688 * 4});
  await context.close();
});

test('the back key at the main menu opens the quit dialog; Quit leaves a Thanks for playing page whose Play again starts anew', async () => {
  const {page, context, lines} = await openGame(env.browser, env.server.url, 'seed=2&ads=nofill&scene=MyMainMenu', {viewport: phone(390, 844, 2)});
  await command(page, 'wait-active Canvas/PlayBtn');
  await command(page, 'wait 0.5');
  await page.goBack({timeout: 5000}).catch(() => {});
  await command(page, 'wait-active Canvas/ExitDialogue/Card/QuitBtn');
  assert.ok(page.url().includes('scene=MyMainMenu'), 'the page stayed');
  // STAY closes it; the back key opens it again.
  await touch(page, 'Canvas/ExitDialogue/Card/CloseBtn');
  await command(page, 'wait 0.3');
  assert.ok(!(await dump(page)).objects.some((o) => o.path === 'Canvas/ExitDialogue'), 'STAY closed the dialog');
  await page.keyboard.press('Escape');
  await command(page, 'wait-active Canvas/ExitDialogue/Card/QuitBtn');
  await touch(page, 'Canvas/ExitDialogue/Card/QuitBtn');
  await waitFor(page, () => !document.getElementById('bye').hidden);
  assert.equal(await page.evaluate(() => window.dressDuel.exitCode), 0);
  const bye = await page.$eval('#bye', (b) => b.textContent);
  assert.match(bye, /Thanks for playing/);
  assert.equal(await page.$eval('#stage', (s) => s.hidden), true, 'the last frame is not left on the page');
  assert.equal(await page.$eval('#notice', (n) => n.hidden), true, 'no notice of a closed game');
  // The Quit tap's own click can come after the run ended, where Play again now stands: a click
  // that did not begin with a press on the button does not start the game again.
  const replayed = await page.$eval('#play-again', (b) => {
    let leaving = false;
    const note = () => { leaving = true; };
    window.addEventListener('beforeunload', note);
    b.dispatchEvent(new MouseEvent('click', {bubbles: true, detail: 1}));
    window.removeEventListener('beforeunload', note);
    return leaving;
  });
  assert.equal(replayed, false, 'a click that began elsewhere does not play again');
  const [x, y] = await page.$eval('#play-again', (b) => {
    const r = b.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  });
  await page.touchscreen.tap(x, y);
  await whenStarted(page);
  await command(page, 'wait-active Canvas/PlayBtn');
  assert.ok(!lines.some((l) => l.startsWith('pageerror')), lines.join('\n'));
  await context.close();
});
