// The page's save in Debian's Chromium outlives a second tab, a closed tab and a restarted browser,
// goes out as a download or a code and comes back, and reads back whole past a fold of its journal.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {launch, openGame} from './browser.mjs';
import {servePage, sleep, withScript, layoutOf, centreOf, fieldAfter, savedAfter, run, layoutAfter, getAfter, menuThen, resetGame, clicks, centre, saveAndCommit} from './page.mjs';

servePage();

test('a second tab plays a copy and never writes over the first tab\'s save', async () => {
  const browser = await launch();
  try {
    const first = await openGame(browser, withScript('wait 200', 'layout -', 'wait 100000'));
    const button = centreOf(await layoutOf(first), 'MakePaperclip');
    for (let i = 0; i < 3; ++i) await first.mouse.click(button.x, button.y);
    await savedAfter(first, first.lines.length);

    const clicks = Array(20).fill('call ClickMakePaperclip');
    const second = await openGame(browser, withScript('wait 200', ...clicks, 'get clips', 'wait 100000'));
    assert.equal(await fieldAfter(second, 'clips'), 23);
    await second.waitForLine('plays a copy that is not saved');
    await savedAfter(second, second.lines.findIndex((l) => l.startsWith('clips: ')));
    await second.close();
    await first.close();

    const third = await openGame(browser, withScript('wait 200', 'get clips'));
    assert.equal(await fieldAfter(third, 'clips'), 3);
  } finally {
    await browser.close();
  }
});

test('a save survives a tab closed right after it, and a restart of the browser', async () => {
  const profile = (await import('node:fs')).mkdtempSync(path.join((await import('node:os')).tmpdir(), 'orvandel-profile-'));
  let browser = await launch({profile});
  try {
    // Clips made by the script, saved by it, and the tab closed at once by the browser.
    const page = await openGame(browser, withScript('wait 200', ...Array(7).fill('call ClickMakePaperclip'),
                                                    'call SaveGame 0', 'wait 100000'));
    await page.waitForLine('Saved data to slot 0');
    const cdp = await page.createCDPSession();
    cdp.send('Page.crash').catch(() => {});  // the renderer ends without running another line
    await sleep(1000);
    await browser.close();
    browser = await launch({profile});
    const again = await openGame(browser, withScript('wait 200', 'get clips'));
    assert.ok(await fieldAfter(again, 'clips') >= 7);
  } finally {
    await browser.close();
    (await import('node:fs')).rmSync(profile, {recursive: true, force: true});
  }
});

test('a game is downloaded, imported from the file or its code, and restored from a restore point', async () => {
  const browser = await launch();
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'orvandel-downloads-'));
  try {
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    const page = await openGame(browser, withScript('wait 200'));
    await page.waitForLine('First frame drawn');
    assert.equal(await getAfter(page, 'clips', 'wait 200', ...clicks(5), 'wait 30'), 5);

    // Export: a download, and the code in the page's box over the game.
    await run(page, ...menuThen('ExportButton'), 'click ExportWrite', 'wait 10', 'click ExportCode');
    let file = null;
    for (const deadline = Date.now() + 30000; !file && Date.now() < deadline; await sleep(100))
      file = fs.readdirSync(downloads).find((f) => /^orvandel-\d{8}-\d{6}\.json$/.test(f));
    assert.ok(file, 'the export is downloaded');
    assert.equal(JSON.parse(fs.readFileSync(path.join(downloads, file), 'utf8')).game, 'Orvandel');
    await page.waitForSelector('#exchange[open].show');
    const code = await page.$eval('#exchange textarea', (area) => area.value);
    assert.match(code, /^ORVANDEL:[A-Za-z0-9+/=]+$/);
    await page.click('#exchange .close');

    // Import from the file, chosen with the browser's chooser at the player's tap.
    await run(page, 'key Escape', 'wait 5', ...resetGame, ...clicks(1));
    const view = await layoutAfter(page, 'wait 30', ...menuThen('ImportButton'));
    assert.ok(view.controls.ImportRead, 'the import view offers a file to choose');
    assert.ok(!view.controls.ImportFile0, 'no list of the files of the page\'s own storage');
    const at = centre(view.controls.ImportRead);
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.mouse.click(at.x, at.y)]);
    await chooser.accept([path.join(downloads, file)]);
    const asked = await layoutAfter(page, 'wait 10');
    assert.ok(asked.controls.ImportConfirm, 'what the file holds is shown before it replaces the game');
    assert.equal(await getAfter(page, 'clips', 'click ImportConfirm', 'wait 60'), 5);

    // Import from the code, pasted into the page's box.
    await run(page, 'key Escape', 'wait 5', ...resetGame, ...clicks(2), 'wait 30', ...menuThen('ImportButton'),
              'click ImportPaste');
    await page.waitForSelector('#exchange[open].paste');
    await page.$eval('#exchange textarea', (area, text) => { area.value = text; }, code);
    await page.click('#exchange .import');
    assert.ok((await layoutAfter(page, 'wait 10')).controls.ImportConfirm);
    assert.equal(await getAfter(page, 'clips', 'click ImportConfirm', 'wait 60'), 5);

    // The newest restore point is the game the paste replaced; restored, it is the game saved.
    const points = await layoutAfter(page, 'key Escape', 'wait 5', ...menuThen('RestorePointsButton'));
    const ids = Object.keys(points.controls).filter((n) => /^RestorePoint\d+$/.test(n)).map((n) => +n.slice(12));
    assert.ok(ids.length >= 4, `restore points before each reset and import: ${ids}`);
    const newest = Math.max(...ids);
    assert.equal(await getAfter(page, 'clips', `click RestorePoint${newest}`, 'wait 10', 'click RestoreConfirm',
                                'wait 60'), 2);
    await page.close();

    const again = await openGame(browser, withScript('wait 200', ...menuThen('RestorePointsButton'), 'get clips',
                                                      'layout -'));
    assert.equal(await fieldAfter(again, 'clips'), 2);
    const kept = Object.keys((await layoutOf(again)).controls).filter((n) => /^RestorePoint\d+$/.test(n));
    assert.equal(kept.length, ids.length + 1, 'the game replaced by the restore is a restore point too');
  } finally {
    await browser.close();
    fs.rmSync(downloads, {recursive: true, force: true});
  }
});

test('a store saved past the fold of its journal into the database reads back whole', async () => {
  const browser = await launch();
  try {
    const page = await openGame(browser, withScript('wait 200'));
    await page.waitForLine('First frame drawn');
    const size = () => page.evaluate(() => FS.stat('/orvandel/prefs.sqlite3').size);
    const unfolded = await size();
    // The journal is folded in once it is long enough, and no sooner than 128 commits after the last.
    const saves = [];
    for (let i = 0; i < 160; ++i) saves.push('call ClickMakePaperclip', 'call SaveGame 0');
    assert.equal(await getAfter(page, 'clips', ...saves, 'wait 10'), 160);
    await saveAndCommit(page);
    assert.ok(await size() > unfolded, 'the journal was folded into the database');
    await page.close();

    const again = await openGame(browser, withScript('wait 200', 'get clips'));
    assert.equal(await fieldAfter(again, 'clips'), 160);
    assert.ok(!again.lines.some((l) => l.includes('could not be read')), again.lines.join('\n'));
  } finally {
    await browser.close();
  }
});
