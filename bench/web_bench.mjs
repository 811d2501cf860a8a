// The browser build measured in Debian's headless Chromium, pinned to one core where taskset
// exists, each figure beside a baseline measured in the same run:
//   - the frames of each scene along the built-in demo at pixel ratio 2: the median frame, and
//     the busiest one (a scene's first frames draw its art at the screen's scale for the first
//     time), each the median of the runs, beside the upload and draw of an empty frame of the
//     same size through WebGL;
//   - navigation to the first drawn title frame over localhost, beside loading a bare page;
//   - the bytes a first visit transfers, compressed (the page's own and the offline copy's);
//   - the page's memory after the demo (JavaScript heap and the game's WebAssembly memory).
//     node bench/web_bench.mjs [RUNS]          (after scripts/web --build; tests/web's npm install)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchBrowser, root, scriptLines, serveSite, site, tablet } from '../tests/web/salon_page.mjs';

const runs = Number(process.argv[2] || 3);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => x.toFixed(2) + ' ms';
// The scene labels are the root frames' (shell/salon_game.h), whose numbers are not the order of
// play: level6 is the wash, level2 the style station. Each row names its station beside them.
const stationOf = {
  startPage: 'title', level1: 'steam', level6: 'wash', level2: 'style', level3: 'colour',
  level4: 'make-up', level5: 'dress-up', final: 'finish', instPage: 'how to play',
};
const sceneName = (label) => (stationOf[label] ? `${label} (${stationOf[label]})` : label);

function pinnedChromium() {
  try {
    execFileSync('sh', ['-c', 'command -v taskset']);
  } catch {
    return [];
  }
  const wrapper = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'salon-bench-')), 'chromium');
  fs.writeFileSync(wrapper, `#!/bin/sh\nexec taskset -c 0 ${execFileSync('sh', ['-c', 'command -v chromium']).toString().trim()} "$@"\n`, { mode: 0o755 });
  process.env.SALON_CHROMIUM = wrapper;
  return ['(pinned to core 0)'];
}

async function open(browser, url, device) {
  const context = await browser.createBrowserContext();  // nothing cached from an earlier run
  const page = await context.newPage();
  await page.emulate({ viewport: device, userAgent: await browser.userAgent() });
  const start = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.salon && window.salon.readyAt, { timeout: 120000 });
  return { page, context, wall: Date.now() - start };
}

// Each tick of the demo timed inside the page; a tick's frame is charged to the scene the demo
// last checked it was in.
async function demoFrames(browser, url) {
  const { page, context } = await open(browser, url + '?scripted', tablet);
  const frames = {};
  let scene = 'startPage';
  for (const line of scriptLines(path.join(root, 'assets/demo/demo.txt'))) {
    const [verb, ...args] = line.split(/\s+/);
    if (verb === 'tick') {
      const times = await page.evaluate((n) => {
        const out = [];
        for (let i = 0; i < n; ++i) {
          const t = performance.now();
          window.salon.advance(1);
          out.push(performance.now() - t);
        }
        return out;
      }, Number(args[0]));
      (frames[scene] = frames[scene] || []).push(...times);
    } else if (verb === 'shot' || verb === 'dump') {
      continue;
    } else {
      if (verb === 'expect' && args[0] === 'scene') scene = args[1];
      await page.evaluate((l) => window.salon.command(l), line);
    }
  }
  const memory = await page.evaluate(() => ({ wasm: window.Module.HEAP8.length }));
  const metrics = await page.metrics();
  memory.js = metrics.JSHeapUsedSize;
  await context.close();
  const summary = {};
  for (const [name, times] of Object.entries(frames)) summary[name] = { median: median(times), busiest: Math.max(...times) };
  return { summary, memory };
}

// The floor of a frame at the canvas's size: one texture upload and draw through WebGL.
async function uploadFloor(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: tablet, userAgent: await browser.userAgent() });
  const t = await page.evaluate(() => {
    const canvas = document.createElement('canvas');
    canvas.width = innerWidth * devicePixelRatio;
    canvas.height = innerHeight * devicePixelRatio;
    document.body.appendChild(canvas);
    const gl = canvas.getContext('webgl');
    const pixels = new Uint8Array(canvas.width * canvas.height * 4).fill(200);
    gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
    const times = [];
    for (let i = 0; i < 30; ++i) {
      const s = performance.now();
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, canvas.width, canvas.height, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      gl.drawArrays(gl.TRIANGLES, 0, 3);
      gl.finish();
      times.push(performance.now() - s);
    }
    return times.sort((a, b) => a - b)[15];
  });
  await context.close();
  return t;
}

async function bareLoad(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const start = Date.now();
  await page.goto(url + 'icons/icon.svg', { waitUntil: 'load' });
  const t = Date.now() - start;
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
  await page.emulate({ viewport: tablet, userAgent: await browser.userAgent() });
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

const notes = pinnedChromium();
const server = await serveSite();
const browser = await launchBrowser();
try {
  const frames = [], floors = [], firsts = [], bares = [];
  let memory;
  for (let r = 0; r < runs; ++r) {
    const d = await demoFrames(browser, server.url);
    frames.push(d.summary);
    memory = d.memory;
    floors.push(await uploadFloor(browser));
    firsts.push((await open(browser, server.url, tablet).then(async (o) => { const t = await o.page.evaluate(() => window.salon.readyAt); await o.context.close(); return t; })));
    bares.push(await bareLoad(browser, server.url));
  }
  const floor = median(floors);
  console.log(`Quillaby Salon in the browser, ${runs} runs ${notes.join(' ')}; tablet 1024×768 at pixel ratio 2`);
  console.log(`\nFrames of each scene (median of runs), beside the upload of an empty frame (${ms(floor)}):`);
  console.log(`  ${'scene'.padEnd(20)} ${'median'.padStart(10)} ${'busiest'.padStart(10)}   busiest / upload`);
  for (const scene of Object.keys(frames[0])) {
    const m = median(frames.map((f) => f[scene].median)), b = median(frames.map((f) => f[scene].busiest));
    console.log(`  ${sceneName(scene).padEnd(20)} ${ms(m).padStart(10)} ${ms(b).padStart(10)}   ${(b / floor).toFixed(1)}×`);
  }
  const first = median(firsts), bare = median(bares);
  console.log(`\nNavigation to the first title frame: ${ms(first)} (a bare page: ${ms(bare)}, ${(first / bare).toFixed(1)}×)`);
  const bytes = await firstVisitBytes(browser, server.url);
  const mb = (b) => (b / 1e6).toFixed(2) + ' MB';
  console.log(`First visit, compressed: ${mb(bytes.page)} for the page, ${mb(bytes.offline)} for the offline copy, ${mb(bytes.page + bytes.offline)} in all`);
  console.log(`Memory after the demo: ${mb(memory.js)} JavaScript heap, ${mb(memory.wasm)} WebAssembly memory`);
} finally {
  await browser.close();
  server.stop();
}
