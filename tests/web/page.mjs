// What the page's tests share: a server of the built page for each test file, and the ways a test
// drives the page's script and reads what it writes to the console.
import {before, after} from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import {serve} from './serve.mjs';
import {root} from './browser.mjs';

const dist = process.env.ORVANDEL_WEB_DIST || path.join(root, 'build/web/dist');
let served;
// The page served on a port of its own while the file's tests run, so the files can run side by side.
export function servePage() {
  before(async () => { served = await serve(dist); });
  after(async () => { await served.close(); });
}
export const server = {
  get url() { return served.url; },
  offline(on = true) { served.offline(on); },
};

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// The page's address with a script of the window's commands; the start screen takes 150 frames.
export const withScript = (...lines) => server.url + 'index.html?script=' + encodeURIComponent(lines.join('\n'));

export async function layoutOf(page) {
  return JSON.parse(await page.waitForLine(/^\{"columns"/));
}
export function centreOf(layout, name) {
  const node = layout.nodes.find((n) => n.name === name && n.shown);
  assert.ok(node, `${name} is not on screen`);
  return {x: node.rect[0] + node.rect[2] / 2, y: node.rect[1] + node.rect[3] / 2};
}
// The value of `field` that a script's `get` printed, after the line numbered `after`.
export async function fieldAfter(page, field, after = 0, timeout = 60000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const line = page.lines.slice(after).find((l) => l.startsWith(field + ': '));
    if (line) return JSON.parse(line.slice(field.length + 2));
    if (Date.now() > deadline) throw new Error(`no ${field} printed; last lines:\n${page.lines.slice(-10).join('\n')}`);
    await sleep(100);
  }
}
// Waits for the first save of the game after the line numbered `after`.
export async function savedAfter(page, after) {
  const deadline = Date.now() + 30000;
  while (!page.lines.slice(after).some((l) => l.includes('Saved data to slot 0'))) {
    if (Date.now() > deadline) throw new Error('no save');
    await sleep(100);
  }
}

// More commands for the script the page runs, after those it was given.
export async function run(page, ...lines) {
  const taken = await page.evaluate((text) => Module.ccall('orvandel_script', 'number', ['string'], [text]),
                                    lines.join('\n'));
  assert.equal(taken, 1, `the page did not take ${lines}`);
}
// The layout that the script writes next, after the commands given.
export async function layoutAfter(page, ...lines) {
  const from = page.lines.length;
  await run(page, ...lines, 'layout -');
  for (const deadline = Date.now() + 30000; Date.now() < deadline; await sleep(50)) {
    const line = page.lines.slice(from).find((l) => l.startsWith('{"columns"'));
    if (line) return JSON.parse(line);
  }
  throw new Error('no layout; last lines:\n' + page.lines.slice(-10).join('\n'));
}
// The field's value that `get` prints after the commands given.
export async function getAfter(page, field, ...lines) {
  const from = page.lines.length;
  await run(page, ...lines, 'get ' + field);
  return fieldAfter(page, field, from);
}
export const menuThen = (button) => ['click MenuButton', 'wait 30', 'click ' + button, 'wait 10'];
export const resetGame = [...menuThen('ResetButton'), 'click modalConfirmButton', 'wait 60'];
export const clicks = (n) => Array(n).fill('call ClickMakePaperclip');
export function centre(rect) {
  return {x: rect[0] + rect[2] / 2, y: rect[1] + rect[3] / 2};
}

// The first line matching `pattern` after the line numbered `from`.
export async function lineAfter(page, from, pattern, timeout = 30000) {
  for (const deadline = Date.now() + timeout; Date.now() < deadline; await sleep(50)) {
    const line = page.lines.slice(from).find((l) => pattern.test(l));
    if (line) return line;
  }
  throw new Error(`no line ${pattern}; last lines:\n` + page.lines.slice(-10).join('\n'));
}

// Saves now, and waits until IndexedDB has committed what the save wrote.
export async function saveAndCommit(page) {
  const before = await page.evaluate(() => Module.orvandelStorage.timings.length);
  const from = page.lines.length;
  await run(page, 'call SaveGame 0');
  await lineAfter(page, from, /Saved data to slot 0/);
  await page.waitForFunction((n) => Module.orvandelStorage.timings.length > n, {}, before);
}
