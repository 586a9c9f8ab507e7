// The browser's storage failing under the page: a full quota, a store cleared or closed under the
// game; nothing saved before is lost and nothing stale comes back.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {launch, openGame} from './browser.mjs';
import {servePage, server, withScript, fieldAfter, run, getAfter, clicks, lineAfter, saveAndCommit} from './page.mjs';

servePage();

// A game of `clips` clips made by hand, saved and committed to the browser's storage.
async function savedGame(browser, clips) {
  const page = await openGame(browser, withScript('wait 200', ...clicks(clips)));
  await page.waitForLine('First frame drawn');
  assert.equal(await getAfter(page, 'clips', 'wait 10'), clips);
  await saveAndCommit(page);
  return page;
}
// The game opened again from what the browser kept; it prints its clips.
const openKept = (browser) => openGame(browser, withScript('wait 200', 'get clips'));

test('a full quota fails the save with a notice, and what was saved before is kept', async () => {
  const browser = await launch();
  try {
    const page = await savedGame(browser, 5);

    // The browser keeps to a quota it is given a moment later; the game saves until it is refused.
    const origin = new URL(server.url).origin;
    const cdp = await page.createCDPSession();
    await cdp.send('Storage.overrideQuotaForOrigin', {origin, quotaSize: 1});
    const from = page.lines.length;
    for (let i = 0; i < 20 && !page.lines.slice(from).some((l) => l.includes('refused a save')); ++i)
      await run(page, ...clicks(1), 'call SaveGame 0', 'wait 20');
    await lineAfter(page, from, /^\[Warning\] Saving is not possible: The browser refused to keep the game \(QuotaExceededError\)/);
    const commits = await page.evaluate(() => Module.orvandelStorage.timings.length);
    const refused = page.lines.length;
    const played = await getAfter(page, 'clips', ...clicks(4), 'call SaveGame 0', 'wait 30', 'call SaveGame 0', 'wait 30');
    await lineAfter(page, refused, /Could not save preferences/);
    assert.equal(await page.evaluate(() => Module.orvandelStorage.timings.length), commits, 'nothing was committed since');

    // Another tab reads what the browser kept: a whole game, as saved before the refusals.
    const other = await openKept(browser);
    const kept = await fieldAfter(other, 'clips');
    assert.ok(kept >= 5 && kept <= played - 4, `${kept} clips kept of ${played}`);
    assert.ok(!other.lines.some((l) => l.includes('could not be read')), other.lines.join('\n'));
    await other.close();

    // With room again the next save goes through, and the game is there after a reload.
    await cdp.send('Storage.overrideQuotaForOrigin', {origin});
    const again = page.lines.length;
    await saveAndCommit(page);
    await lineAfter(page, again, /can be written again/);
    await page.close();
    const reloaded = await openKept(browser);
    assert.equal(await fieldAfter(reloaded, 'clips'), played);
  } finally {
    await browser.close();
  }
});

test('a store the browser clears under the game is saved again whole, and the player is told', async () => {
  const browser = await launch();
  try {
    const page = await savedGame(browser, 5);

    const origin = new URL(server.url).origin;
    const cdp = await page.createCDPSession();
    await cdp.send('Storage.clearDataForOrigin', {origin, storageTypes: 'indexeddb'});
    await page.waitForLine(/^\[Warning\] The browser cleared the saved game/);
    assert.equal(await getAfter(page, 'clips', ...clicks(2), 'wait 10'), 7, 'the game played on');
    await saveAndCommit(page);
    await page.close();

    const reloaded = await openKept(browser);
    assert.equal(await fieldAfter(reloaded, 'clips'), 7);
    assert.ok(!reloaded.lines.some((l) => l.includes('could not be read')), reloaded.lines.join('\n'));
  } finally {
    await browser.close();
  }
});

test('a store closed under the game but not emptied holds only the game saved after it', async () => {
  const browser = await launch();
  try {
    const page = await savedGame(browser, 3);
    // A file the database still holds but the game no longer has, as a folded journal would be;
    // then the browser closes the database without deleting it.
    await page.evaluate(async () => {
      const storage = Module.orvandelStorage;
      await new Promise((resolve, reject) => {
        const tx = storage.db.transaction(['FILE_DATA'], 'readwrite');
        const store = tx.objectStore('FILE_DATA');
        store.put({timestamp: new Date(), mode: 0o100644, size: 4, blockSize: 16384}, '/orvandel/left-behind');
        store.put(new Uint8Array([1, 2, 3, 4]), '/orvandel/left-behind#0');
        tx.oncomplete = resolve;
        tx.onerror = () => reject(tx.error);
      });
      storage.db.close();
      storage.lost('closed');
    });
    await page.waitForFunction(() => !Module.orvandelStorage.gone);
    assert.equal(await getAfter(page, 'clips', ...clicks(2), 'wait 10'), 5);
    await saveAndCommit(page);
    await page.close();

    const reloaded = await openKept(browser);
    assert.equal(await fieldAfter(reloaded, 'clips'), 5);
    assert.equal(await reloaded.evaluate(() => FS.analyzePath('/orvandel/left-behind').exists), false);
  } finally {
    await browser.close();
  }
});
