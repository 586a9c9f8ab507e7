// In headless Chromium (SwiftShader): the time of the page's frames on a mid-business screen, and
// how long a save takes to reach IndexedDB with a late-game store, and how large that store grows.
// The games are played by the Node build of the autoplayer and put into the page's storage.
//   node bench/web/frames-and-saves.mjs
import path from 'node:path';
import {serve} from '../../tests/web/serve.mjs';
import {launch, openGame, root} from '../../tests/web/browser.mjs';
import {plant, playTo} from '../../tests/web/games.mjs';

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
