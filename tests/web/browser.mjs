// Debian's Chromium, headless, with a profile of its own, driven by puppeteer-core.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';
import {fileURLToPath} from 'node:url';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// scripts/web installs puppeteer-core under build/web-deps, beside the other things it builds.
const require = createRequire(path.join(process.env.ORVANDEL_NODE_MODULES || path.join(root, 'build/web-deps'), 'x.js'));
const puppeteer = require('puppeteer-core');

export function chromiumPath() {
  if (process.env.ORVANDEL_CHROMIUM) return process.env.ORVANDEL_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('No chromium on PATH (install the Debian package chromium, or set ORVANDEL_CHROMIUM)');
}

// A browser with an empty profile, removed when it closes unless `profile` is given (to start the
// same browser again on the same storage).
export async function launch({profile} = {}) {
  const dir = profile || fs.mkdtempSync(path.join(os.tmpdir(), 'orvandel-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                `--user-data-dir=${dir}`, '--enable-unsafe-swiftshader', '--use-angle=swiftshader'];
  // Chromium will not start as root with its sandbox; nobody plays as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromiumPath(), headless: true, args,
                                          ignoreDefaultArgs: ['--enable-automation'], protocolTimeout: 120000});
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    if (!profile) fs.rmSync(dir, {recursive: true, force: true});
  };
  browser.profile = dir;
  return browser;
}

// Opens the page and collects its console lines; `ready` resolves at its first drawn frame.
export async function openGame(browser, url, {width = 1280, height = 800, touch = false, dpr = 1} = {}) {
  const page = await browser.newPage();
  await page.setViewport({width, height, deviceScaleFactor: dpr, isMobile: touch, hasTouch: touch});
  page.lines = [];
  const waiters = [];
  page.on('console', (message) => {
    const text = message.text();
    page.lines.push(text);
    for (const w of [...waiters]) {
      if (w.test(text)) {
        waiters.splice(waiters.indexOf(w), 1);
        w.resolve(text);
      }
    }
  });
  page.on('pageerror', (error) => page.lines.push('page error: ' + error.message));
  // The first line that matches, among those already written or to come.
  page.waitForLine = (pattern, timeout = 60000) => {
    const test = (t) => (pattern instanceof RegExp ? pattern.test(t) : t.includes(pattern));
    const seen = page.lines.find(test);
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const w = {test, resolve: (t) => { clearTimeout(timer); resolve(t); }};
      waiters.push(w);
      const timer = setTimeout(() => reject(new Error(`no line ${pattern} within ${timeout} ms; last lines:\n` +
                                        page.lines.slice(-15).join('\n'))), timeout);
    });
  };
  await page.goto(url);
  return page;
}
