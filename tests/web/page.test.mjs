// The page in Debian's Chromium: clicks and taps make clips, the save outlives a reload and a
// second tab, the page plays offline, and a hidden tab catches up on the time it missed.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {serve} from './serve.mjs';
import {launch, openGame, root} from './browser.mjs';
import {plant, playTo} from './games.mjs';

const dist = process.env.ORVANDEL_WEB_DIST || path.join(root, 'build/web/dist');
let server;
before(async () => { server = await serve(dist); });
after(async () => { await server.close(); });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// The page's address with a script of the window's commands; the start screen takes 150 frames.
const withScript = (...lines) => server.url + 'index.html?script=' + encodeURIComponent(lines.join('\n'));

async function layoutOf(page) {
  return JSON.parse(await page.waitForLine(/^\{"columns"/));
}
function centreOf(layout, name) {
  const node = layout.nodes.find((n) => n.name === name && n.shown);
  assert.ok(node, `${name} is not on screen`);
  return {x: node.rect[0] + node.rect[2] / 2, y: node.rect[1] + node.rect[3] / 2};
}
// The value of `field` that a script's `get` printed, after the line numbered `after`.
async function fieldAfter(page, field, after = 0, timeout = 60000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const line = page.lines.slice(after).find((l) => l.startsWith(field + ': '));
    if (line) return JSON.parse(line.slice(field.length + 2));
    if (Date.now() > deadline) throw new Error(`no ${field} printed; last lines:\n${page.lines.slice(-10).join('\n')}`);
    await sleep(100);
  }
}
// Waits for the first save of the game after the line numbered `after`.
async function savedAfter(page, after) {
  const deadline = Date.now() + 30000;
  while (!page.lines.slice(after).some((l) => l.includes('Saved data to slot 0'))) {
    if (Date.now() > deadline) throw new Error('no save');
    await sleep(100);
  }
}

// More commands for the script the page runs, after those it was given.
async function run(page, ...lines) {
  const taken = await page.evaluate((text) => Module.ccall('orvandel_script', 'number', ['string'], [text]),
                                    lines.join('\n'));
  assert.equal(taken, 1, `the page did not take ${lines}`);
}
// The layout that the script writes next, after the commands given.
async function layoutAfter(page, ...lines) {
  const from = page.lines.length;
  await run(page, ...lines, 'layout -');
  for (const deadline = Date.now() + 30000; Date.now() < deadline; await sleep(50)) {
    const line = page.lines.slice(from).find((l) => l.startsWith('{"columns"'));
    if (line) return JSON.parse(line);
  }
  throw new Error('no layout; last lines:\n' + page.lines.slice(-10).join('\n'));
}
// The field's value that `get` prints after the commands given.
async function getAfter(page, field, ...lines) {
  const from = page.lines.length;
  await run(page, ...lines, 'get ' + field);
  return fieldAfter(page, field, from);
}
const menuThen = (button) => ['click MenuButton', 'wait 30', 'click ' + button, 'wait 10'];
const resetGame = [...menuThen('ResetButton'), 'click modalConfirmButton', 'wait 60'];
const clicks = (n) => Array(n).fill('call ClickMakePaperclip');
function centre(rect) {
  return {x: rect[0] + rect[2] / 2, y: rect[1] + rect[3] / 2};
}

test('three clicks make three clips, and a reload shows them', async () => {
  const browser = await launch();
  try {
    const url = withScript('wait 200', 'layout -', 'wait 100000');
    const page = await openGame(browser, url);
    const button = centreOf(await layoutOf(page), 'MakePaperclip');
    for (let i = 0; i < 3; ++i) await page.mouse.click(button.x, button.y);
    await savedAfter(page, page.lines.length);
    await page.close();

    const again = await openGame(browser, withScript('wait 200', 'get clips'));
    assert.equal(await fieldAfter(again, 'clips'), 3);
  } finally {
    await browser.close();
  }
});

test('four taps on a phone-sized touch page make four clips', async () => {
  const browser = await launch();
  try {
    const page = await openGame(browser, withScript('wait 200', 'layout -', 'wait 120', 'get clips', 'wait 100000'),
                                {width: 412, height: 915, touch: true, dpr: 2.625});
    const layout = await layoutOf(page);
    assert.equal(layout.width, 412, 'the layout is as wide as the page in CSS pixels');
    const button = centreOf(layout, 'MakePaperclip');
    for (let i = 0; i < 4; ++i) {
      await page.touchscreen.tap(button.x, button.y);
      await sleep(50);
    }
    assert.equal(await fieldAfter(page, 'clips'), 4);
    assert.deepEqual(await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]),
                     [412, 915], 'nothing of the page lies outside the screen');
  } finally {
    await browser.close();
  }
});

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

test('the service worker serves the page with no network', async () => {
  const browser = await launch();
  try {
    const page = await openGame(browser, server.url);
    await page.waitForLine('First frame drawn');
    await page.evaluate(() => navigator.serviceWorker.ready);
    page.lines.length = 0;
    server.offline(true);
    await page.setOfflineMode(true);
    await page.reload();
    await page.waitForLine('First frame drawn');
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null));
  } finally {
    server.offline(false);
    await browser.close();
  }
});

test('a hidden tab catches up on the time it missed', async () => {
  const browser = await launch();
  try {
    const page = await openGame(browser, withScript('wait 200', 'get ticks', 'wait 30', 'get ticks', 'wait 100000'));
    const start = await fieldAfter(page, 'ticks');
    const shownAt = Date.now();
    // As a browser treats a hidden tab: no animation frames at all, until it shows again.
    await page.evaluate(() => {
      window.realFrame = window.requestAnimationFrame;
      window.heldFrames = [];
      window.requestAnimationFrame = (f) => window.heldFrames.push(f);
      Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await sleep(12000);
    await page.evaluate(() => {
      delete document.visibilityState;
      window.requestAnimationFrame = window.realFrame;
      document.dispatchEvent(new Event('visibilitychange'));
      window.heldFrames.forEach((f) => window.requestAnimationFrame(f));
    });
    const end = await fieldAfter(page, 'ticks', page.lines.findIndex((l) => l.startsWith('ticks: ')) + 1);
    const realSeconds = (Date.now() - shownAt) / 1000;
    // A fast step is 10 ms: the game ran (nearly) all the real time, not a third of a second of it.
    assert.ok(end - start >= (realSeconds - 2) * 100, `${end - start} steps in ${realSeconds} s`);
    assert.ok(end - start <= (realSeconds + 1) * 100, `${end - start} steps in ${realSeconds} s`);
  } finally {
    await browser.close();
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

test('under a finger: sound starts at the first tap, a drag scrolls, a press held shows a tip and buys nothing', async () => {
  const browser = await launch();
  try {
    // A game at 45 minutes, with the business panels, the projects and the investments.
    await plant(browser, server.url, playTo(['--stop-at', '2700']));
    const phone = {width: 412, height: 915, touch: true, dpr: 2.625};
    const page = await openGame(browser, withScript('wait 200', 'set funds 1000000'), phone);
    await page.waitForLine('First frame drawn');
    const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    await sleep(1000);
    assert.notEqual(await audio(), 'running', 'the browser holds sound back until the player touches the page');

    let layout = await layoutAfter(page, 'wait 60');
    // The headless browser never promises to keep the storage, and its notice takes half the screen.
    if (layout.nodes.some((n) => n.name === 'NoticeDismiss0')) layout = await layoutAfter(page, 'click NoticeDismiss0', 'wait 30');
    const small = layout.nodes.filter((n) => n.control && (n.rect[2] < 44 || n.rect[3] < 44));
    assert.deepEqual(small.map((n) => `${n.name} ${n.rect[2]}x${n.rect[3]}`), [], 'every control is 44 × 44 CSS pixels or more');
    const inPanel = (panel) => layout.nodes.find((n) => n.control && layout.nodes[n.parent]?.name === panel);

    // A drag up the page scrolls the columns until the AutoClippers' button is in reach.
    await page.touchscreen.tap(300, 860);
    await sleep(300);
    assert.equal(await audio(), 'running', 'sound starts at the first tap');
    const distance = inPanel('autoClipperDivElement').rect[1] - 450;
    for (let left = distance; left > 0; left -= 700) {
      const stroke = Math.min(left, 700);
      await page.touchscreen.touchStart(300, 880);
      for (let y = 880; y > 880 - stroke; y -= 20) await page.touchscreen.touchMove(300, y);
      await page.touchscreen.touchMove(300, 880 - stroke);
      await page.touchscreen.touchEnd();
    }
    layout = await layoutAfter(page, 'wait 10');
    assert.ok(Math.abs(layout.scroll - distance) < 30, `the columns scrolled by ${layout.scroll} for ${distance}`);

    let button = inPanel('autoClipperDivElement');
    assert.ok(button && button.shown && button.rect[1] > 0 && button.rect[1] + button.rect[3] < 915, 'the button is on screen');
    const at = centre(button.rect);
    const machines = await getAfter(page, 'clipmakerLevel');
    await page.touchscreen.touchStart(at.x, at.y);
    await sleep(1200);
    const held = await layoutAfter(page);
    await page.touchscreen.touchEnd();
    assert.match(held.tip || '', /^An AutoClipper makes/, 'the held press shows the button\'s tip');
    const lifted = await layoutAfter(page, 'wait 10');
    assert.equal(lifted.tip, held.tip, 'the tip stays once the finger lifts');
    assert.equal(await getAfter(page, 'clipmakerLevel'), machines, 'a press held for its tip buys nothing');

    // A tap buys one, and shows no tip: a finger has no hover.
    await page.touchscreen.tap(at.x, at.y);
    assert.equal(await getAfter(page, 'clipmakerLevel', 'wait 60'), machines + 1);
    assert.equal((await layoutAfter(page)).tip, undefined);
  } finally {
    await browser.close();
  }
});

// The first line matching `pattern` after the line numbered `from`.
async function lineAfter(page, from, pattern, timeout = 30000) {
  for (const deadline = Date.now() + timeout; Date.now() < deadline; await sleep(50)) {
    const line = page.lines.slice(from).find((l) => pattern.test(l));
    if (line) return line;
  }
  throw new Error(`no line ${pattern}; last lines:\n` + page.lines.slice(-10).join('\n'));
}
// Saves now, and waits until IndexedDB has committed what the save wrote.
async function saveAndCommit(page) {
  const before = await page.evaluate(() => Module.orvandelStorage.timings.length);
  const from = page.lines.length;
  await run(page, 'call SaveGame 0');
  await lineAfter(page, from, /Saved data to slot 0/);
  await page.waitForFunction((n) => Module.orvandelStorage.timings.length > n, {}, before);
}

test('a full quota fails the save with a notice, and what was saved before is kept', async () => {
  const browser = await launch();
  try {
    const page = await openGame(browser, withScript('wait 200', ...clicks(5)));
    await page.waitForLine('First frame drawn');
    assert.equal(await getAfter(page, 'clips', 'wait 10'), 5);
    await saveAndCommit(page);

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
    const other = await openGame(browser, withScript('wait 200', 'get clips'));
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
    const reloaded = await openGame(browser, withScript('wait 200', 'get clips'));
    assert.equal(await fieldAfter(reloaded, 'clips'), played);
  } finally {
    await browser.close();
  }
});

test('a store the browser clears under the game is saved again whole, and the player is told', async () => {
  const browser = await launch();
  try {
    const page = await openGame(browser, withScript('wait 200', ...clicks(5)));
    await page.waitForLine('First frame drawn');
    assert.equal(await getAfter(page, 'clips', 'wait 10'), 5);
    await saveAndCommit(page);

    const origin = new URL(server.url).origin;
    const cdp = await page.createCDPSession();
    await cdp.send('Storage.clearDataForOrigin', {origin, storageTypes: 'indexeddb'});
    await page.waitForLine(/^\[Warning\] The browser cleared the saved game/);
    assert.equal(await getAfter(page, 'clips', ...clicks(2), 'wait 10'), 7, 'the game played on');
    await saveAndCommit(page);
    await page.close();

    const reloaded = await openGame(browser, withScript('wait 200', 'get clips'));
    assert.equal(await fieldAfter(reloaded, 'clips'), 7);
    assert.ok(!reloaded.lines.some((l) => l.includes('could not be read')), reloaded.lines.join('\n'));
  } finally {
    await browser.close();
  }
});

test('a store closed under the game but not emptied holds only the game saved after it', async () => {
  const browser = await launch();
  try {
    const page = await openGame(browser, withScript('wait 200', ...clicks(3)));
    await page.waitForLine('First frame drawn');
    assert.equal(await getAfter(page, 'clips', 'wait 10'), 3);
    await saveAndCommit(page);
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

    const reloaded = await openGame(browser, withScript('wait 200', 'get clips'));
    assert.equal(await fieldAfter(reloaded, 'clips'), 5);
    assert.equal(await reloaded.evaluate(() => FS.analyzePath('/orvandel/left-behind').exists), false);
  } finally {
    await browser.close();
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
