// The page's fonts are the DejaVu faces cut down at build time: every character of every string
// the game can show (its sources and content files) and of what a player may type has a glyph in
// the fonts the page really loads, and they are a small part of the whole faces.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {after, test} from 'node:test';

import {command, openGame, readPageFile, setUpPage} from './harness.mjs';

const ROOT = resolve(new URL('../..', import.meta.url).pathname);
const PYTHON = '/usr/bin/python3';  // Debian's, with fonttools
const FACES = ['DejaVuSans.ttf', 'DejaVuSans-Bold.ttf'];
const env = setUpPage();
const work = mkdtempSync(join(tmpdir(), 'dd-fonts-'));
after(() => rmSync(work, {recursive: true, force: true}));

const codes = (text) => text.split('\n').filter(Boolean).map((h) => parseInt(h, 16));

const charsOf = (what) => codes(execFileSync(PYTHON, [join(ROOT, 'web/subset-fonts.py'), what, ROOT], {encoding: 'utf8'}));
const cmapOf = (path) => new Set(codes(execFileSync(PYTHON, ['-c',
  'import sys\nfrom fontTools.ttLib import TTFont\nfor c in sorted(TTFont(sys.argv[1]).getBestCmap()): print("%04X" % c)', path],
{encoding: 'utf8'})));
const named = (list) => list.map((c) => 'U+' + c.toString(16).toUpperCase().padStart(4, '0'));

test('every character the game can show has a glyph in both faces the page loads', async () => {
  const shown = charsOf('--shown');
  const kept = charsOf('--chars');
  assert.ok([0xd7, 0x2026, 0x2212].every((c) => shown.includes(c)), 'the strings\' own signs are in the list');
  const {page, context} = await openGame(env.browser, env.server.url, 'seed=1');
  await command(page, 'wait-active Canvas/Dialog/Card/AcceptBtn');
  for (const face of FACES) {
    const bytes = await readPageFile(page, '/usr/share/fonts/truetype/dejavu/' + face);
    assert.ok(bytes, `the page has ${face}`);
    const path = join(work, face);
    writeFileSync(path, bytes);
    const cmap = cmapOf(path);
    const full = cmapOf('/usr/share/fonts/truetype/dejavu/' + face);
    assert.deepEqual(named(shown.filter((c) => !cmap.has(c))), [], `${face} draws every character of the game's strings`);
    // What a player may type: every such character the whole face draws.
    assert.deepEqual(named(kept.filter((c) => full.has(c) && !cmap.has(c))), [], `${face} keeps what a player may type`);
    const whole = statSync('/usr/share/fonts/truetype/dejavu/' + face).size;
    assert.ok(bytes.length < whole / 4, `${face} is cut down: ${bytes.length} of ${whole} bytes`);
  }
  await context.close();
});
