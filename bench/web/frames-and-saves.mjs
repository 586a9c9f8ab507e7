// In headless Chromium (SwiftShader): the time of the page's frames on a mid-business screen, and
// how long a save takes to reach IndexedDB with a late-game store, and how large that store grows.
// The games are played by the Node build of the autoplayer and put into the page's storage.
//   node bench/web/frames-and-saves.mjs [DIST]
import path from 'node:path';
import {serve} from '../../tests/web/serve.mjs';
import {launch, openGame, root} from '../../tests/web/browser.mjs';
import {plant, playTo} from '../../tests/web/games.mjs';

const percentile = (list, p) => [...list].sort((a, b) => a - b)[Math.min(list.length - 1, Math.floor(list.length * p))];

const server = await serve(process.argv[2] || path.join(root, 'build/web/dist'));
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
  // A save every third of a second: more often than the game's own, each alone in IndexedDB; 300 of
  // them, so that the journal is folded into the database (once in 128 saves) twice among them. The
  // first save writes the planted file anew, as the page keeps files, and is not counted.
  const SAVES = 300;
  const saves = Array(SAVES).fill('call SaveGame 0\nwait 20').join('\n');
  const page = await openGame(browser, server.url + 'index.html?script=' +
                              encodeURIComponent('wait 200\ncall SaveGame 0\nwait 120\n' + saves + '\nwait 100000'));
  await page.waitForLine('First frame drawn');
  // When the page's thread is next free after a sync: a commit is told no sooner.
  await page.evaluate(() => {
    const storage = Module.orvandelStorage, sync = storage.sync.bind(storage);
    window.freeAfterSync = [];
    window.frameAfterSync = [];
    let syncedAt = null, frameStart = 0;
    storage.sync = (path) => {
      const started = performance.now(), answer = sync(path);
      if (syncedAt === null) syncedAt = started;
      setTimeout(() => window.freeAfterSync.push(performance.now() - started), 0);
      return answer;
    };
    Module.preMainLoop = () => { frameStart = performance.now(); };
    Module.postMainLoop = () => {
      if (syncedAt !== null) window.frameAfterSync.push([performance.now() - syncedAt, syncedAt - frameStart]);
      syncedAt = null;
    };
  });
  await page.waitForLine('Saved data to slot 0');
  await new Promise((r) => setTimeout(r, 1000));
  const first = await page.evaluate(() => [Module.orvandelStorage.timings.length, window.freeAfterSync.length]);
  const deadline = Date.now() + 300000;
  let timings = [], free = [];
  while (Date.now() < deadline) {
    [timings, free] = await page.evaluate(() => [Module.orvandelStorage.timings, window.freeAfterSync]);
    if (timings.length >= first[0] + SAVES) break;
    await new Promise((r) => setTimeout(r, 500));
  }
  timings = timings.slice(first[0]);
  free = free.slice(first[1]);
  const size = await page.evaluate(() => FS.stat('/orvandel/prefs.sqlite3').size).catch(() => null);
  const issued = timings.map((t) => t.issued), committed = timings.map((t) => t.committed);
  const bytes = timings.map((t) => t.bytes || 0);
  const ms = (list, p) => percentile(list, p).toFixed(1);
  console.log(`late-game store (${(late.length / 1024).toFixed(0)} KiB played, ${size} bytes after the saves): ` +
              `${timings.length} synced saves; handed to IndexedDB median ${ms(issued, 0.5)} ms, p99 ${ms(issued, 0.99)} ms; ` +
              `committed median ${ms(committed, 0.5)} ms, p99 ${ms(committed, 0.99)} ms, most ${ms(committed, 1)} ms; the page's thread free again ` +
              `median ${ms(free, 0.5)} ms, p99 ${ms(free, 0.99)} ms; written median ` +
              `${(percentile(bytes, 0.5) / 1024).toFixed(0)} KiB, p99 ${(percentile(bytes, 0.99) / 1024).toFixed(0)} KiB, ` +
              `most ${(percentile(bytes, 1) / 1024).toFixed(0)} KiB`);
  const after = await page.evaluate(() => window.frameAfterSync);
  console.log('frame after its first sync, ms (rest of the frame / frame before the sync): median ' +
              `${ms(after.map((a) => a[0]), 0.5)} / ${ms(after.map((a) => a[1]), 0.5)}, p99 ${ms(after.map((a) => a[0]), 0.99)} / ` +
              `${ms(after.map((a) => a[1]), 0.99)}`);
  await browser.close();
}
await server.close();
