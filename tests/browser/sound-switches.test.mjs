// The sound switches in the page: with sound and music off on the main menu's speaker button, what
// the browser's audio callback plays is silence (a coin purchase on the mode selection included);
// switched on again, the matchmaking chime is heard. The page's output is read where the game's
// mixer hands it to the browser.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {command, openGame, setUpPage, touch, waitFor, whenStarted} from './harness.mjs';

const env = setUpPage();

// Wraps every script processor the page makes so that the loudest sample it outputs is kept in
// window.__ddPeak (the game's mixer fills the buffer in its onaudioprocess handler).
function listenToTheOutput() {
  window.__ddPeak = 0;
  window.__ddBuffers = 0;
  const make = AudioContext.prototype.createScriptProcessor;
  AudioContext.prototype.createScriptProcessor = function (...args) {
    const node = make.apply(this, args);
    let handler = null;
    Object.defineProperty(node, 'onaudioprocess', {
      get: () => handler,
      set: (fn) => {
        handler = fn;
        node.addEventListener('audioprocess', (e) => {
          for (let c = 0; c < e.outputBuffer.numberOfChannels; ++c) {
            const data = e.outputBuffer.getChannelData(c);
            for (let i = 0; i < data.length; ++i) window.__ddPeak = Math.max(window.__ddPeak, Math.abs(data[i]));
          }
          window.__ddBuffers++;
        });
      },
    });
    node.addEventListener('audioprocess', (e) => handler && handler(e));
    return node;
  };
}

// The loudest sample of the next `seconds` of play, once the browser's callback has been running.
async function peakOver(page, seconds) {
  await waitFor(page, () => window.__ddBuffers > 4);
  await page.evaluate(() => {
    window.__ddPeak = 0;
  });
  await command(page, `wait ${seconds}`);
  return page.evaluate(() => window.__ddPeak);
}

test('sound and music off on the main menu silence the page; on again they are heard', async () => {
  const context = await env.browser.createBrowserContext();
  const {page: game} = await openGame(env.browser, env.server.url, 'seed=4&ads=nofill&scene=MyMainMenu', {context});
  await game.evaluateOnNewDocument(listenToTheOutput);
  await game.reload({waitUntil: 'load'});
  await whenStarted(game);

  await command(game, 'wait-scene MyMainMenu');
  await touch(game, 'Canvas/SpeakerBtn');  // the first touch also lets the browser play sound
  await command(game, 'frames 2');
  const label = await command(game, 'get SoundSettings.speakerLabel');
  assert.ok(label.includes('\u0338'), 'shown as off: ' + JSON.stringify(label));
  await touch(game, 'Canvas/PlayBtn');
  await command(game, 'wait-scene ModeSelection');
  await command(game, 'frames 2');
  await touch(game, 'Canvas/Cards/Card1');  // bought for coins: the purchase jingle
  assert.equal(await peakOver(game, 1.5), 0, 'something was heard with sound and music off');

  await touch(game, 'Canvas/BackBtn');
  await command(game, 'wait-scene MyMainMenu');
  await command(game, 'frames 2');
  await touch(game, 'Canvas/SpeakerBtn');
  await touch(game, 'Canvas/PlayBtn');
  await command(game, 'wait-scene ModeSelection');
  await command(game, 'frames 2');
  await touch(game, 'Canvas/Cards/Card0');
  await command(game, 'wait-scene LevelSelection');
  // The search ends with the connected chime.
  assert.ok((await peakOver(game, 8)) > 0.01, 'nothing was heard with sound and music on again');
  await context.close();
});

// The browser plays no sound before the player's first touch: the clips are made only from then
// on, one a frame, so the first screen's frames stay short while it waits for a tap.
test('no sound clip is made before the first touch; after it, every clip is made in the following frames', async () => {
  const {page, context} = await openGame(env.browser, env.server.url, 'seed=1');
  await command(page, 'wait-active Canvas/Dialog/Card/AcceptBtn');
  await command(page, 'frames 40');
  const before = await page.evaluate(() => window.dressDuel.audio());
  assert.equal(before.unlocked, false);
  assert.equal(before.clipsMade, 0, 'clips were made before any touch');
  await touch(page, 'Canvas/Dialog/Card/AcceptBtn');
  await command(page, 'frames 40');
  const after = await page.evaluate(() => window.dressDuel.audio());
  assert.equal(after.unlocked, true);
  assert.ok(after.clips > 0);
  assert.equal(after.clipsMade, after.clips, '40 frames after the first touch');
  await context.close();
});
