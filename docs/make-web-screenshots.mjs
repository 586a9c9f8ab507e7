// The page's pictures for the README and the notes: a mid-business game (seed 1 played to 45
// minutes by the Node build of the autoplayer) at 412 × 915 CSS pixels by touch on a phone's pixel
// ratio, and at 1280 × 800 with a mouse.
//   node docs/make-web-screenshots.mjs [OUTDIR]   (after scripts/web build)
import path from 'node:path';
import {serve} from '../tests/web/serve.mjs';
import {launch, openGame, root} from '../tests/web/browser.mjs';
import {plant, playTo} from '../tests/web/games.mjs';

const out = process.argv[2] || path.join(root, 'docs');
const store = playTo(['--stop-at', '2700']);

const server = await serve(path.join(root, 'build/web/dist'));
const shots = [
  {file: 'phone.png', width: 412, height: 915, touch: true, dpr: 2.625},
  {file: 'browser-wide.png', width: 1280, height: 800, touch: false, dpr: 1},
];
for (const shot of shots) {
  const browser = await launch();
  await plant(browser, server.url, store);
  // The headless browser never promises to keep the storage: its notice is dismissed first.
  const game = await openGame(browser, server.url + 'index.html?script=' +
                              encodeURIComponent('wait 200\nclick NoticeDismiss0\nwait 60\nlayout -\nwait 100000'), shot);
  await game.waitForLine(/^\{"columns"/);
  await game.screenshot({path: path.join(out, shot.file)});
  await browser.close();
}
await server.close();
