// The page's start in headless Chromium: ten fresh loads (a new browser and profile each, so
// nothing is cached), the time from navigation to the first drawn frame; prints each and the median.
//   node bench/web/start.mjs [DIST]
import path from 'node:path';
import {serve} from '../../tests/web/serve.mjs';
import {launch, openGame, root} from '../../tests/web/browser.mjs';

const server = await serve(process.argv[2] || path.join(root, 'build/web/dist'));
const times = [];
for (let i = 0; i < 10; ++i) {
  const browser = await launch();
  const page = await openGame(browser, server.url);
  await page.waitForLine('First frame drawn');
  times.push(await page.evaluate(() => window.orvandelFirstFrame));
  await browser.close();
}
times.sort((a, b) => a - b);
console.log('first frame after navigation, ms:', times.map((t) => t.toFixed(0)).join(' '));
console.log('median:', ((times[4] + times[5]) / 2).toFixed(0), 'ms');
await server.close();
