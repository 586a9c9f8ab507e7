// The page in Debian's Chromium at play: clicks and taps make clips, a finger shows tips and scrolls,
// the page plays offline, and a hidden tab catches up on the time it missed.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {launch, openGame} from './browser.mjs';
import {plant, playTo} from './games.mjs';
import {servePage, server, sleep, withScript, layoutOf, centreOf, fieldAfter, savedAfter, layoutAfter, getAfter, clicks, centre} from './page.mjs';

servePage();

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
