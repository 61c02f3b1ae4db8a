// A page in the background: when another tab comes to the front the game's sound stops (its
// audio context is suspended) and its clocks stand still; both go on when the page is shown.
// The first touch also unlocks the sound where the browser holds it back until a gesture.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {command, dump, openGame, setUpPage, touch, waitFor} from './harness.mjs';

const env = setUpPage({routes: {'/other.html': {type: 'text/html; charset=utf-8', body: '<p>another tab</p>'}}});

const audioState = (page) => page.evaluate(() => window.dressDuel.audio().state);
const realTime = async (page) => (await dump(page)).clocks.realtimeSinceStartup;

test('hiding the page pauses the sound and the clocks, showing it resumes them', async () => {
  const {page, context, lines} = await openGame(env.browser, env.server.url, 'seed=5&ads=nofill');
  await command(page, 'wait-active Canvas/Dialog/Card/AcceptBtn');
  await touch(page, 'Canvas/Dialog/Card/AcceptBtn');
  await waitFor(page, () => window.dressDuel.audio().unlocked && window.dressDuel.audio().state === 'running');
  await command(page, 'wait-scene LevelSelection');

  const other = await context.newPage();
  await other.goto(env.server.url + 'other.html');
  await other.bringToFront();
  await waitFor(page, () => document.visibilityState === 'hidden');
  await waitFor(page, () => window.dressDuel.audio().state === 'suspended');
  const hiddenAt = await realTime(page);
  await new Promise((r) => setTimeout(r, 2000));
  assert.ok((await realTime(page)) - hiddenAt < 0.05, 'the game\'s real clock stood still while hidden');

  await page.bringToFront();
  await waitFor(page, () => document.visibilityState === 'visible');
  await waitFor(page, () => window.dressDuel.audio().state === 'running');
  const shownAt = await realTime(page);
  assert.ok(shownAt - hiddenAt < 0.5, `two hidden seconds did not count (${(shownAt - hiddenAt).toFixed(3)} s)`);
  await command(page, 'wait 0.5');
  assert.ok((await realTime(page)) - shownAt >= 0.5, 'the clock runs again');
  // The browser asked the game for sound all along: its mixing callback ran without an error.
  assert.deepEqual(lines.filter((l) => l.startsWith('pageerror')), []);
  await other.close();
  await page.close();
});
