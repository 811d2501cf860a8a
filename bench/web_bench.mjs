// The browser build measured in Debian's headless Chromium, pinned to one core where taskset
// exists, each figure beside a baseline measured in the same browser run:
//   - every frame of the built-in demo, each timed from the command that caused it (a tick, or a
//     tap, press or move, whose frame is drawn inside the command) to gl.finish(), with the
//     browser's animation frame that follows it added (the game spends its spare time there making
//     the next scenes' art, as a frame of its own loop does after drawing), on a tablet
//     (1024×768 at pixel ratio 2), a big tablet (1366×1024 ×2) and a phone (844×390 ×3), with the
//     CPU at full speed and slowed 4× (CDP's CPU throttling); the frames of a scene change (from
//     the command that led to it to the new scene's first frame) apart from the rest;
//   - the baseline: a page that draws the same scene's layers, pre-rendered as PNGs at the same
//     scale by build/salon-scene-layers, with the canvas's 2D drawing: a warm full redraw, and a
//     cold one that decodes the pictures first;
//   - navigation to the first drawn title frame, beside the baseline page's first title drawing;
//   - the game's WebAssembly memory after five plays of the demo in one page (at full speed);
//   - the bytes a first visit transfers, compressed.
//     node bench/web_bench.mjs [RUNS]        (after scripts/build, scripts/web --build and
//                                            tests/web's npm install; SALON_SITE=DIR another site)
//   SALON_BENCH_DEVICES=tablet,phone and SALON_BENCH_THROTTLES=1 measure only those.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchBrowser, root, scriptLines, serveSite, site } from '../tests/web/salon_page.mjs';

const runs = Number(process.argv[2] || 1);
const demo = scriptLines(path.join(root, 'assets/demo/demo.txt'));
const devices = {
  tablet: { width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true },
  'big tablet': { width: 1366, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true },
  phone: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
};
const throttles = (process.env.SALON_BENCH_THROTTLES || '1,4').split(',').map(Number);
for (const name of Object.keys(devices))
  if (process.env.SALON_BENCH_DEVICES && !process.env.SALON_BENCH_DEVICES.split(',').includes(name)) delete devices[name];
const plays = 5;
// The scenes by their root frames' labels (shell/salon_game.h), named as the child meets them.
const sceneOrder = [['startPage', 'title'], ['instPage', 'instructions'], ['level1', 'steam'], ['level6', 'wash'],
  ['level2', 'style'], ['level3', 'colour'], ['level4', 'make-up'], ['level5', 'dress-up'], ['final', 'finish']];
const sceneName = Object.fromEntries(sceneOrder);
// The first shot of each scene in the demo: the layers the baseline draws for it.
const shotOf = { startPage: '01-title', instPage: '02-instructions', level1: '03-steam', level6: '06-wash-wetting',
  level2: '10-style-put-up', level3: '12-colour', level4: '13-makeup', level5: '14-dress-up', final: '15-finish' };
const drawingVerbs = new Set(['tap', 'move', 'down', 'up']);

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => (x >= 100 ? x.toFixed(0) : x.toFixed(1)) + ' ms';
const mb = (b) => (b / 2 ** 20).toFixed(0) + ' MB';

function pinnedChromium() {
  try {
    execFileSync('sh', ['-c', 'command -v taskset']);
  } catch {
    return '';
  }
  const wrapper = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'salon-bench-')), 'chromium');
  fs.writeFileSync(wrapper, `#!/bin/sh\nexec taskset -c 0 ${execFileSync('sh', ['-c', 'command -v chromium']).toString().trim()} "$@"\n`, { mode: 0o755 });
  process.env.SALON_CHROMIUM = wrapper;
  return ' (pinned to core 0)';
}

// A fresh page (nothing cached from an earlier one) on `device`, its CPU slowed `throttle` times.
async function newPage(browser, device, throttle) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: device, userAgent: await browser.userAgent() });
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  return { page, context };
}

async function openGame(browser, url, device, throttle) {
  const { page, context } = await newPage(browser, device, throttle);
  // Each animation frame the game runs is timed to gl.finish() too.
  await page.evaluateOnNewDocument(() => {
    const raf = window.requestAnimationFrame.bind(window);
    window.animationFrameMs = [];
    window.plainAnimationFrame = raf;
    window.requestAnimationFrame = (callback) => raf((t) => {
      const s = performance.now();
      callback(t);
      if (window.frameGl) window.frameGl.finish();
      window.animationFrameMs.push(performance.now() - s);
    });
  });
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.salon && window.salon.readyAt, { timeout: 600000, polling: 100 });
  return { page, context };
}

// Runs in the page: times `work` from its call to gl.finish(), then reads the scene it left.
function installFrameTimer(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
    window.frameGl = gl;
    // The command's frame, then the game's next animation frame (which runs before ours).
    window.timedFrame = async (work) => {
      const t = performance.now();
      work();
      gl.finish();
      const elapsed = performance.now() - t;
      window.animationFrameMs.length = 0;
      await new Promise((resolve) => window.plainAnimationFrame(resolve));
      const spare = window.animationFrameMs.reduce((a, b) => a + b, 0);
      return { ms: elapsed + spare, scene: window.salon.dump().scene };
    };
  });
}

// One play of the demo with every frame timed: [{ms, scene, input}] in order.
async function timedPlay(page) {
  const frames = [];
  for (const line of demo) {
    const [verb, ...args] = line.split(/\s+/);
    if (verb === 'tick') {
      frames.push(...await page.evaluate(async (n) => {
        const out = [];
        for (let i = 0; i < n; ++i) out.push(await window.timedFrame(() => window.salon.advance(1)));
        return out;
      }, Number(args[0])));
    } else if (verb === 'shot' || verb === 'dump') {
      continue;
    } else if (drawingVerbs.has(verb)) {
      frames.push({ ...await page.evaluate((l) => window.timedFrame(() => window.salon.command(l)), line), input: true });
    } else {
      await page.evaluate((l) => window.salon.command(l), line);
    }
  }
  return frames;
}

async function untimedPlay(page) {
  for (const line of demo) {
    const [verb, ...args] = line.split(/\s+/);
    if (verb === 'shot' || verb === 'dump') continue;
    if (verb === 'tick') await page.evaluate((n) => window.salon.advance(n), Number(args[0]));
    else await page.evaluate((l) => window.salon.command(l), line);
  }
}

// Per scene: the scene change that led into it (from the command that caused it to the scene's
// first frame: the worst of those frames) and the rest of its frames (median and worst).
function summarise(frames) {
  const scenes = {};
  let previous = 'startPage', lastInput = 0;
  const of = (s) => (scenes[s] = scenes[s] || { change: 0, frames: [] });
  frames.forEach((f, i) => {
    if (f.input) lastInput = i;
    if (f.scene !== previous) {
      const change = frames.slice(Math.min(lastInput, i), i + 1).map((x) => x.ms);
      of(f.scene).change = Math.max(of(f.scene).change, ...change);
      for (let j = lastInput; j < i; ++j) of(previous).frames.pop();  // counted as the change's
      lastInput = i + 1;
    } else {
      of(f.scene).frames.push(f.ms);
    }
    previous = f.scene;
  });
  const out = {};
  for (const [label, s] of Object.entries(scenes))
    out[label] = { change: s.change, median: s.frames.length ? median(s.frames) : 0, busiest: Math.max(0, ...s.frames) };
  out.all = { busiest: Math.max(...frames.map((f) => f.ms)), over: (limit) => frames.filter((f) => f.ms > limit).length, count: frames.length };
  return out;
}

// The baseline page: the layers of one scene drawn on a 2D canvas the size of the stage.
const baselinePage = `<!doctype html><meta charset="utf-8"><style>body{margin:0}canvas{width:100vw}</style>
<canvas id="c"></canvas><script>
async function load(scene) {
  const list = await (await fetch(scene + '/layers.json')).json();
  const blobs = await Promise.all(list.map(async (l) => (await fetch(scene + '/' + l.file)).blob()));
  return { list, blobs };
}
function draw(ctx, list, images) {
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.globalAlpha = 1;
  ctx.fillStyle = '#fff';
  ctx.fillRect(0, 0, ctx.canvas.width, ctx.canvas.height);
  list.forEach((l, i) => {
    ctx.setTransform(...l.matrix);
    ctx.globalAlpha = l.alpha;
    ctx.drawImage(images[i], 0, 0);
  });
  ctx.getImageData(0, 0, 1, 1);  // waits for the drawing to be done
}
window.measure = async (scene, width, height) => {
  const canvas = document.getElementById('c');
  canvas.width = width; canvas.height = height;
  const ctx = canvas.getContext('2d');
  const { list, blobs } = await load(scene);
  const t = performance.now();
  const images = await Promise.all(blobs.map((b) => createImageBitmap(b)));
  draw(ctx, list, images);
  const cold = performance.now() - t;
  const warm = [];
  for (let i = 0; i < 9; ++i) { const s = performance.now(); draw(ctx, list, images); warm.push(performance.now() - s); }
  return { cold, warm: warm.sort((a, b) => a - b)[4], layers: list.length };
};
// The first title drawing from navigation on, as the game's first title frame is timed.
if (location.hash.startsWith('#first=')) {
  const [scene, w, h] = location.hash.slice(7).split(',');
  load(scene).then(async ({ list, blobs }) => {
    const canvas = document.getElementById('c');
    canvas.width = Number(w); canvas.height = Number(h);
    draw(canvas.getContext('2d'), list, await Promise.all(blobs.map((b) => createImageBitmap(b))));
    window.readyAt = performance.now();
  });
}
</script>`;

async function baselineScenes(browser, url, device, throttle, scale) {
  const { page, context } = await newPage(browser, device, throttle);
  await page.goto(url + 'baseline.html', { waitUntil: 'load' });
  const out = {};
  for (const [label] of sceneOrder)
    out[label] = await page.evaluate((s, w, h) => window.measure(s, w, h), `${scale}/${shotOf[label]}`,
      Math.round(800 * scale), Math.round(600 * scale));
  await context.close();
  return out;
}

async function baselineFirst(browser, url, device, throttle, scale) {
  const { page, context } = await newPage(browser, device, throttle);
  await page.goto(`${url}baseline.html#first=${scale}/${shotOf.startPage},${Math.round(800 * scale)},${Math.round(600 * scale)}`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.readyAt, { timeout: 600000, polling: 50 });
  const t = await page.evaluate(() => window.readyAt);
  await context.close();
  return t;
}

async function firstVisitBytes(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  let bytes = 0;
  cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
  await page.emulate({ viewport: Object.values(devices)[0], userAgent: await browser.userAgent() });
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.salon && window.salon.readyAt, { timeout: 120000 });
  await context.close();
  // The offline copy fetches every file once more, compressed as the server sends it.
  let offline = 0;
  for (const file of fs.readdirSync(site, { recursive: true })) {
    const full = path.join(site, file);
    if (fs.statSync(full).isFile()) offline += zlib.gzipSync(fs.readFileSync(full), { level: 9 }).length;
  }
  return { page: bytes, offline };
}

const note = pinnedChromium();
const server = await serveSite();
const layersDir = fs.mkdtempSync(path.join(os.tmpdir(), 'salon-layers-'));
fs.writeFileSync(path.join(layersDir, 'baseline.html'), baselinePage);
const browser = await launchBrowser();
let layerServer;
try {
  // The stage's scale on each device, as the game chose it; the baseline's layers at the same.
  const scales = {};
  for (const [name, device] of Object.entries(devices)) {
    const { page, context } = await openGame(browser, server.url + '?scripted', device, 1);
    scales[name] = await page.evaluate(() => JSON.parse(window.Module.ccall('salon_mapping', 'string', [], [])).scale);
    await context.close();
  }
  execFileSync(path.join(root, 'build/salon-scene-layers'), [layersDir, ...new Set(Object.values(scales).map(String))],
    { env: { ...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy' }, stdio: 'inherit' });
  layerServer = await serveSite(layersDir);

  console.log(`Quillaby Salon in the browser, ${runs} run${runs > 1 ? 's' : ''}${note}; medians of runs`);
  for (const [name, device] of Object.entries(devices)) {
    const scale = scales[name];
    console.log(`\n${name}: ${device.width}×${device.height} at pixel ratio ${device.deviceScaleFactor}, stage at ${scale}`);
    for (const throttle of throttles) {
      const games = [], bases = [], firsts = [], baseFirsts = [], memories = [];
      for (let r = 0; r < runs; ++r) {
        const { page, context } = await openGame(browser, server.url + '?scripted', device, throttle);
        await installFrameTimer(page);
        games.push(summarise(await timedPlay(page)));
        if (throttle === 1) {
          for (let p = 1; p < plays; ++p) await untimedPlay(page);
          memories.push(await page.evaluate(() => window.Module.HEAP8.length));
        }
        await context.close();
        bases.push(await baselineScenes(browser, layerServer.url, device, throttle, scale));
        const first = await openGame(browser, server.url, device, throttle);
        firsts.push(await first.page.evaluate(() => window.salon.readyAt));
        await first.context.close();
        baseFirsts.push(await baselineFirst(browser, layerServer.url, device, throttle, scale));
      }
      const m = (f) => median(games.map(f)), b = (f) => median(bases.map(f));
      console.log(`  CPU ${throttle}×: every frame ≤ ${ms(m((g) => g.all.busiest))} (${m((g) => g.all.over(16.7))} of ${m((g) => g.all.count)} over 16.7 ms, ` +
        `${m((g) => g.all.over(50))} over 50 ms); first title frame ${ms(median(firsts))}, baseline ${ms(median(baseFirsts))} ` +
        `(${(median(firsts) / median(baseFirsts)).toFixed(1)}×)` +
        (memories.length ? `; WebAssembly memory after ${plays} plays ${mb(median(memories))}` : ''));
      console.log(`    ${'scene'.padEnd(13)} ${'change'.padStart(9)} ${'median'.padStart(9)} ${'busiest'.padStart(9)}` +
        `   baseline: ${'warm'.padStart(8)} ${'cold'.padStart(9)} layers   change / warm`);
      for (const [label, title] of sceneOrder) {
        if (!games[0][label]) continue;
        const change = m((g) => g[label].change), warm = b((x) => x[label].warm);
        console.log(`    ${title.padEnd(13)} ${ms(change).padStart(9)} ${ms(m((g) => g[label].median)).padStart(9)} ` +
          `${ms(m((g) => g[label].busiest)).padStart(9)}             ${ms(warm).padStart(8)} ${ms(b((x) => x[label].cold)).padStart(9)} ` +
          `${String(bases[0][label].layers).padStart(6)}   ${(change / warm).toFixed(1)}×`);
      }
    }
  }
  const bytes = await firstVisitBytes(browser, server.url);
  const mbd = (x) => (x / 1e6).toFixed(2) + ' MB';
  console.log(`\nFirst visit, compressed: ${mbd(bytes.page)} for the page, ${mbd(bytes.offline)} for the offline copy, ${mbd(bytes.page + bytes.offline)} in all`);
} finally {
  await browser.close();
  server.stop();
  layerServer?.stop();
  fs.rmSync(layersDir, { recursive: true, force: true });
}
