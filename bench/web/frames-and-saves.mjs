// In headless Chromium (SwiftShader): the time of the page's frames on a mid-business screen, and
// how long a save takes to reach IndexedDB with a late-game store, and how large that store grows.
// The games are played by the Node build of the autoplayer and put into the page's storage.
//   node bench/web/frames-and-saves.mjs
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {serve} from '../../tests/web/serve.mjs';
import {launch, openGame, root} from '../../tests/web/browser.mjs';

const autoplay = path.join(root, 'build/web/tools/orvandel-autoplay.js');
function playTo(args) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'orvandel-bench-'));
  fs.rmSync(dir, {recursive: true});
  execFileSync('node', ['--no-experimental-fetch', '--stack-size=8192', autoplay, '--seed', '1', '--data-dir', dir, ...args],
               {stdio: ['ignore', 'ignore', 'inherit']});
  const store = fs.readFileSync(path.join(dir, 'prefs.sqlite3'));
  fs.rmSync(dir, {recursive: true, force: true});
  return store;
}
// Puts a store file where the page's saved directory keeps it, as IDBFS does.
async function plant(browser, url, store) {
  const page = await browser.newPage();
  await page.goto(url + 'manifest.webmanifest');
  await page.evaluate(async (bytes) => {
    const db = await new Promise((ok, no) => {
      const r = indexedDB.open('/orvandel', 21);
      r.onupgradeneeded = () => r.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', {unique: false});
      r.onsuccess = () => ok(r.result);
      r.onerror = () => no(r.error);
    });
    const tx = db.transaction(['FILE_DATA'], 'readwrite');
    tx.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 33188, contents: new Uint8Array(bytes)},
                                    '/orvandel/prefs.sqlite3');
    await new Promise((ok) => { tx.oncomplete = ok; });
    db.close();
  }, [...store]);
  await page.close();
}
const percentile = (list, p) => [...list].sort((a, b) => a - b)[Math.min(list.length - 1, Math.floor(list.length * p))];

const server = await serve(path.join(root, 'build/web/dist'));
const business = playTo(['--stop-at', '2700']);
const late = playTo(['--until', 'universe', '--stop-at', '15000']);

{
  const browser = await launch();
  await plant(browser, server.url, business);
  const page = await openGame(browser, server.url + 'index.html?script=' + encodeURIComponent('wait 300\nwait 100000'));
  await page.waitForLine('First frame drawn');
  await new Promise((r) => setTimeout(r, 6000));
  const frames = await page.evaluate(() => new Promise((done) => {
    const times = [];
    let start = 0;
    Module.preMainLoop = () => { start = performance.now(); };
    Module.postMainLoop = () => { times.push(performance.now() - start); };
    setTimeout(() => done(times), 10000);
  }));
  console.log(`mid-business frames: ${frames.length} in 10 s, median ${percentile(frames, 0.5).toFixed(2)} ms, ` +
              `p99 ${percentile(frames, 0.99).toFixed(2)} ms, most ${Math.max(...frames).toFixed(2)} ms`);
  await browser.close();
}
{
  const browser = await launch();
  await plant(browser, server.url, late);
  // A save every third of a second: more often than the game's own, each alone in IndexedDB.
  const saves = Array(100).fill('call SaveGame 0\nwait 20').join('\n');
  const page = await openGame(browser, server.url + 'index.html?script=' + encodeURIComponent('wait 200\n' + saves + '\nwait 100000'));
  await page.waitForLine('First frame drawn');
  const deadline = Date.now() + 120000;
  let timings = [];
  while (Date.now() < deadline) {
    timings = await page.evaluate(() => Module.orvandelStorage.timings);
    if (timings.length >= 100) break;
    await new Promise((r) => setTimeout(r, 500));
  }
  const size = await page.evaluate(() => FS.stat('/orvandel/prefs.sqlite3').size).catch(() => null);
  const issued = timings.map((t) => t.issued), committed = timings.map((t) => t.committed);
  console.log(`late-game store (${(late.length / 1024).toFixed(0)} KiB played, ${size} bytes after the saves): ` +
              `${timings.length} synced saves; handed to IndexedDB median ${percentile(issued, 0.5).toFixed(1)} ms, ` +
              `p99 ${percentile(issued, 0.99).toFixed(1)} ms; committed median ${percentile(committed, 0.5).toFixed(1)} ms, ` +
              `p99 ${percentile(committed, 0.99).toFixed(1)} ms`);
  await browser.close();
}
await server.close();
