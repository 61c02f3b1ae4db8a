// The renderer is the same code in the page as on the desktop: one script with one seed, run
// headless (the virtual clock) by the desktop program and by the page, gives the same pictures
// within a small tolerance (the desktop's SDL blends with SIMD, the page's in plain C).
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {after, test} from 'node:test';

import {LIMIT_S, logLine, openGame, readPageFile, setUpPage} from './harness.mjs';

// The desktop program: DD_DESKTOP_DRESSDUEL, else the test build's.
const DESKTOP = resolve(process.env.DD_DESKTOP_DRESSDUEL ||
                        new URL('../../build/test/src/dressduel', import.meta.url).pathname);

const SHOTS = ['consent.png', 'matchmaking.png', 'dressing.png'];
const SCRIPT = `# consent, matchmaking and the dressing stage with a dress on, three pictures on the way
wait-active Canvas/Dialog/Card/AcceptBtn
screenshot consent.png
tap Canvas/Dialog/Card/AcceptBtn
wait-scene LevelSelection
wait 2.5
screenshot matchmaking.png
wait-active Canvas/LetsStartBtn
tap Canvas/LetsStartBtn
wait-scene TrendyDressUp
wait-active Canvas/GamePanel
tap Canvas/AllScroller/CategoryScroller/Content/CategoryDress
frames 10
tap Canvas/AllScroller/ItemsScroller/DressScroller/Content/Item3
frames 30
screenshot dressing.png
`;

const env = setUpPage({routes: {'/same.dds': {body: SCRIPT}}});
const work = mkdtempSync(join(tmpdir(), 'dd-pixels-'));
after(() => rmSync(work, {recursive: true, force: true}));

// Pixel differences of two PNGs, decoded by the browser: the largest difference of a channel,
// the mean one, and the share of pixels that differ by more than 24 in a channel.
async function compare(page, a, b) {
  return page.evaluate(async (pa, pb) => {
    const decode = async (bytes) => {
      const bitmap = await createImageBitmap(new Blob([new Uint8Array(bytes)], {type: 'image/png'}));
      const c = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = c.getContext('2d');
      g.drawImage(bitmap, 0, 0);
      return g.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [x, y] = [await decode(pa), await decode(pb)];
    if (x.width !== y.width || x.height !== y.height)
      return {size: `${x.width}x${x.height} vs ${y.width}x${y.height}`};
    let max = 0, sum = 0, far = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; ++k) {
        const d = Math.abs(x.data[i + k] - y.data[i + k]);
        sum += d;
        if (d > worst) worst = d;
      }
      if (worst > max) max = worst;
      if (worst > 24) ++far;
    }
    const pixels = x.width * x.height;
    return {size: `${x.width}x${x.height}`, max, mean: sum / (pixels * 3), farShare: far / pixels};
  }, Array.from(a), Array.from(b));
}

test('the same script and seed paint the same pictures in the page as headless on the desktop', async (t) => {
  if (!existsSync(DESKTOP)) {
    t.skip(`no desktop program at ${DESKTOP} (build it, or set DD_DESKTOP_DRESSDUEL)`);
    return;
  }
  writeFileSync(join(work, 'same.dds'), SCRIPT);
  const desktop = spawnSync(DESKTOP, ['--headless', '--seed', '21', '--data-dir', join(work, 'data'),
                                      '--script', 'same.dds'], {cwd: work, encoding: 'utf8', timeout: LIMIT_S * 1000});
  assert.equal(desktop.status, 0, desktop.stderr);

  const {page, lines} = await openGame(env.browser, env.server.url, 'headless&seed=21&size=720x1280&script=same.dds');
  await logLine(page, 'script finished: exit');
  assert.ok(lines.includes('script finished: exit 0'), lines.filter((l) => l.startsWith('script')).join('\n'));

  for (const shot of SHOTS) {
    const inPage = await readPageFile(page, '/' + shot);
    assert.ok(inPage, `the page wrote ${shot}`);
    const d = await compare(page, readFileSync(join(work, shot)), inPage);
    // DD_KEEP_SHOTS=DIR keeps both pictures for a look (DIR/desktop-*.png, DIR/page-*.png).
    if (process.env.DD_KEEP_SHOTS) {
      writeFileSync(join(process.env.DD_KEEP_SHOTS, 'desktop-' + shot), readFileSync(join(work, shot)));
      writeFileSync(join(process.env.DD_KEEP_SHOTS, 'page-' + shot), inPage);
    }
    t.diagnostic(`${shot}: ${JSON.stringify(d)}`);
    assert.equal(d.size, '720x1280', shot);
    assert.ok(d.mean < 1.0 && d.farShare < 0.002, `${shot} differs: ${JSON.stringify(d)}`);
  }
});
