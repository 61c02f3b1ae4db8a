// The dressing tools and the collection book on the page's dressing screen, by touch on a phone:
// Surprise me dresses a complete look from owned items without a coin spent, Undo takes it back,
// Reset asks and then returns to the starting look, and the book opens over the dressing screen
// and closes back to the same look.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {command, dump, openGame, setUpPage, touch} from './harness.mjs';

const env = setUpPage();

const tools = 'Canvas/GamePanel/AllButtons/';
const get = async (page, field) => (await command(page, `get TrendyDressUp.${field}`)).split(' = ')[1];

test('Surprise me, Undo, Reset and the book by touch on the dressing screen', async () => {
  const {page, context, lines} = await openGame(env.browser, env.server.url, 'seed=5&ads=nofill&scene=TrendyDressUp');
  await command(page, 'wait-active Canvas/GamePanel');
  const coins = (await dump(page)).SaveData.Coins;
  assert.equal(await get(page, 'UndoButton'), 'not interactable');

  await touch(page, tools + 'SurpriseBtn');
  await command(page, 'frames 2');
  assert.equal(await get(page, 'undoSteps'), '1');
  for (const flag of ['IsDressTrue', 'IsHairTrue', 'IsShoesTrue']) assert.equal(await get(page, flag), 'true', flag);
  assert.equal((await dump(page)).SaveData.Coins, coins, 'nothing bought');
  if (process.env.DD_SHOT) await page.screenshot({path: process.env.DD_SHOT});

  await touch(page, tools + 'BookBtn');
  await command(page, 'frames 2');
  assert.match(await command(page, 'get CollectionBook.panel'), /true/);
  await touch(page, 'Canvas/BookPanel/Card/CloseBtn');
  await command(page, 'frames 2');
  assert.match(await command(page, 'get CollectionBook.panel'), /false/);
  assert.equal(await get(page, 'undoSteps'), '1', 'the look is as it was');

  await touch(page, tools + 'ResetBtn');
  await command(page, 'frames 2');
  assert.equal(await get(page, 'ResetDialog'), 'true');
  await touch(page, 'Canvas/ResetDialog/Card/ResetBtn');
  await command(page, 'frames 2');
  assert.equal(await get(page, 'atStartLook'), 'true');
  await touch(page, tools + 'UndoBtn');
  await command(page, 'frames 2');
  assert.equal(await get(page, 'IsDressTrue'), 'true', 'Undo brings the surprise back');
  await touch(page, tools + 'UndoBtn');
  await command(page, 'frames 2');
  assert.equal(await get(page, 'atStartLook'), 'true');
  const bad = lines.filter((l) => l.startsWith('[error]') || l.startsWith('pageerror'));
  assert.deepEqual(bad, [], 'no error in the log');
  await context.close();
});
