// The page's pictures for the README and the notes: a mid-business game (seed 1 played to 45
// minutes by the Node build of the autoplayer) at 412 × 915 CSS pixels by touch on a phone's pixel
// ratio, and at 1280 × 800 with a mouse.
//   node docs/make-web-screenshots.mjs [OUTDIR]   (after scripts/web build)
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {serve} from '../tests/web/serve.mjs';
import {launch, openGame, root} from '../tests/web/browser.mjs';

const out = process.argv[2] || path.join(root, 'docs');
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'orvandel-shots-'));
fs.rmSync(dir, {recursive: true});
execFileSync('node', ['--no-experimental-fetch', '--stack-size=8192', path.join(root, 'build/web/tools/orvandel-autoplay.js'),
                      '--seed', '1', '--data-dir', dir, '--stop-at', '2700'], {stdio: ['ignore', 'ignore', 'inherit']});
const store = fs.readFileSync(path.join(dir, 'prefs.sqlite3'));
fs.rmSync(dir, {recursive: true, force: true});

const server = await serve(path.join(root, 'build/web/dist'));
const shots = [
  {file: 'phone.png', width: 412, height: 915, touch: true, dpr: 2.625},
  {file: 'browser-wide.png', width: 1280, height: 800, touch: false, dpr: 1},
];
for (const shot of shots) {
  const browser = await launch();
  const page = await browser.newPage();
  await page.goto(server.url + 'manifest.webmanifest');
  await page.evaluate(async (bytes) => {
    const db = await new Promise((ok, no) => {
      const r = indexedDB.open('/orvandel', 21);
      r.onupgradeneeded = () => r.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', {unique: false});
      r.onsuccess = () => ok(r.result);
      r.onerror = () => no(r.error);
    });
    const tx = db.transaction(['FILE_DATA'], 'readwrite');
    tx.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 33188, contents: new Uint8Array(bytes)}, '/orvandel/prefs.sqlite3');
    await new Promise((ok) => { tx.oncomplete = ok; });
    db.close();
  }, [...store]);
  await page.close();
  // The headless browser never promises to keep the storage: its notice is dismissed first.
  const game = await openGame(browser, server.url + 'index.html?script=' +
                              encodeURIComponent('wait 200\nclick NoticeDismiss0\nwait 60\nlayout -\nwait 100000'), shot);
  await game.waitForLine(/^\{"columns"/);
  await game.screenshot({path: path.join(out, shot.file)});
  await browser.close();
}
await server.close();
