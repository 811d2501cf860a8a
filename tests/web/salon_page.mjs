// Helpers of the browser tests and the browser benchmark: the site's server, Debian's Chromium
// through puppeteer-core, and the game's page driven the way a finger drives it.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = process.env.SALON_SITE || path.join(root, 'build-web/site');

export const phone = { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
export const tablet = { width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
// The stage at its own size: one CSS pixel per stage unit, for pictures compared with the desktop's.
export const stageSized = { width: 800, height: 600, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: true };

// Serves the site on a free port of 127.0.0.1; resolves with the address and a stop function.
export function serveSite(dir = site) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'tools/web/serve.py'), dir, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    server.stdout.on('data', (chunk) => {
      const m = /http:\/\/[\d.]+:(\d+)\//.exec(chunk.toString());
      if (m) resolve({ url: `http://127.0.0.1:${m[1]}/`, stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error('the site server stopped: ' + code)));
  });
}

export function chromiumPath() {
  if (process.env.SALON_CHROMIUM) return process.env.SALON_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium, or set SALON_CHROMIUM)');
}

export function launchBrowser(extraArgs = []) {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', ...extraArgs];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, args,
    userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'salon-chromium-')), protocolTimeout: 600000 });
}

// Opens the game in a new page of `browser` with the device `device`; resolves once the game
// drew its first frame. `problems` collects console errors, uncaught errors and rejections.
// `setUp` runs in the page before any of its own scripts (to put recorders in place).
export async function openGame(browser, url, device, { query = '', setUp = null } = {}) {
  const page = await browser.newPage();
  if (setUp) await page.evaluateOnNewDocument(setUp);
  const problems = [];
  page.on('console', (m) => {
    // Chromium marks the touches that DevTools synthesises after a scene change as not
    // cancelable and says so when SDL cancels them; a finger's touches are cancelable.
    if (m.type() === 'error' && !m.text().startsWith('Ignored attempt to cancel a touchstart event with cancelable=false'))
      problems.push('console: ' + m.text());
  });
  page.on('pageerror', (e) => problems.push('page: ' + (e.message || e)));
  await page.emulate({ viewport: device, userAgent: await browser.userAgent() });
  await page.goto(url + query, { waitUntil: 'load' });
  await page.waitForFunction(() => window.salon && document.getElementById('loading').hidden, { timeout: 120000 });
  return { page, problems };
}

// Reads an automation script as lines of words, without comments and blank lines.
export function scriptLines(file) {
  return fs.readFileSync(file, 'utf8').split('\n').map((l) => l.replace(/#.*/, '').trim()).filter(Boolean);
}

// Plays a script on the game on screen the way a finger does: taps and presses as touches on
// the canvas, hovering moves as a mouse would, with the game's clock held so that each `tick N`
// is exactly N ticks. Other lines (dialog answers, checks) go through salon.command.
// `onShot(file)` runs at each `shot` line; `onDump(file)` at each `dump` line.
export async function playWithTouches(page, lines, { onShot = async () => {}, onDump = async () => {} } = {}) {
  await page.evaluate(() => window.salon.hold(true));
  let finger = null;
  let mouseAt = null;
  const where = async (args) => {
    const point = args.length === 2 ? args.map(Number) : await page.evaluate((p) => window.salon.pointFor(p), args[0]);
    if (!point) throw new Error('no clip at ' + args[0]);
    return page.evaluate((x, y) => window.salon.toClient(x, y), point[0], point[1]);
  };
  const pump = () => page.evaluate(() => window.salon.advance(0));
  for (const line of lines) {
    const [verb, ...args] = line.split(/\s+/);
    if (verb === 'tick') {
      await page.evaluate((n) => window.salon.advance(n), Number(args[0]));
    } else if (verb === 'tap') {
      const p = await where(args);
      await page.touchscreen.tap(p.x, p.y);
      mouseAt = p;  // where the browser may have moved the mouse after the finger
      await pump();
    } else if (verb === 'down') {
      const p = await where(args);
      finger = await page.touchscreen.touchStart(p.x, p.y);
      mouseAt = p;
      await pump();
    } else if (verb === 'up') {
      const p = await where(args);
      if (finger) {
        await finger.move(p.x, p.y);
        await finger.end();
        finger = null;
        mouseAt = p;
      }
      await pump();
    } else if (verb === 'move') {
      const p = await where(args);
      if (finger) {
        await finger.move(p.x, p.y);
      } else {
        // The page sees the mouse on whole CSS pixels, and a move within the pixel it is on sends
        // it no event; a hand that moves always goes somewhere, so such a move goes one pixel
        // aside of it (and the next such move comes back).
        let to = p;
        if (mouseAt && Math.abs(mouseAt.x - p.x) < 1 && Math.abs(mouseAt.y - p.y) < 1)
          to = { x: mouseAt.x + (mouseAt.aside ? -1 : 1), y: mouseAt.y, aside: !mouseAt.aside };
        await page.mouse.move(to.x, to.y);
        mouseAt = to;
      }
      await pump();
    } else if (verb === 'shot') {
      await onShot(args[0]);
    } else if (verb === 'dump') {
      await onDump(args[0]);
    } else {
      await page.evaluate((l) => window.salon.command(l), line);
    }
  }
  await page.evaluate(() => window.salon.hold(false));
}

// The desktop's own run of a script (the native salon-replay), with its files, and a look-book
// of its own, in a new folder.
export function nativeReplay(script) {
  const out = fs.mkdtempSync(path.join(os.tmpdir(), 'salon-native-'));
  execFileSync(path.join(root, 'build/salon-replay'), ['--out', out, script],
    { env: { ...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy', XDG_DATA_HOME: out }, stdio: 'inherit' });
  return out;
}
