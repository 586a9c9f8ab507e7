// Games for the page's tests and benchmarks: played by the Node build of the autoplayer, and put
// into a browser's storage where the page's saved directory keeps them.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {root} from './browser.mjs';

const autoplay = path.join(root, 'build/web/tools/orvandel-autoplay.js');

// The store file of seed 1 played with the autoplayer's arguments (e.g. ['--stop-at', '2700']).
export function playTo(args) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'orvandel-game-'));
  fs.rmSync(dir, {recursive: true});
  execFileSync('node', ['--no-experimental-fetch', '--stack-size=8192', autoplay, '--seed', '1', '--data-dir', dir, ...args],
               {stdio: ['ignore', 'ignore', 'inherit']});
  const store = fs.readFileSync(path.join(dir, 'prefs.sqlite3'));
  fs.rmSync(dir, {recursive: true, force: true});
  return store;
}

// Puts a store file into the browser's storage for the page at `url`, as one whole record: the way
// the first version of the page kept its files, which the page still reads.
export async function plant(browser, url, store) {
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
