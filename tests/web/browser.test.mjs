// The browser build in Debian's headless Chromium, on an emulated phone and tablet.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { launchBrowser, nativeReplay, openGame, phone, playWithTouches, root, scriptLines, serveSite, site, stageSized, tablet } from './salon_page.mjs';

const demoScript = path.join(root, 'assets/demo/demo.txt');
// Parts of the dump that differ by the nature of the platform or of a finger (see the README).
function comparable(dump, { touched = false } = {}) {
  const d = structuredClone(dump);
  if (touched) {
    // A touch lands on a whole CSS pixel: the pointer is where the finger was, within a unit.
    d.pointer = d.pointer.map((v) => Math.round(v));
  }
  return d;
}

// How far a picture of the page is from the desktop's (ImageMagick's mean absolute error, 0..1).
function pictureDifference(a, b) {
  try {
    execFileSync('compare', ['-metric', 'MAE', a, b, 'null:'], { stdio: ['ignore', 'ignore', 'pipe'] });
    return 0;
  } catch (e) {
    const m = /\(([\d.e-]+)\)/.exec(e.stderr.toString());
    if (!m) throw new Error('compare failed: ' + e.stderr);
    return Number(m[1]);
  }
}

let server, browser, native;
before(async () => {
  server = await serveSite();
  browser = await launchBrowser();
  native = nativeReplay(demoScript);
});
after(async () => {
  await browser?.close();
  server?.stop();
});

describe('the page', () => {
  test('on a phone the title is drawn, sharp, with nothing to complain of', async () => {
    const { page, problems } = await openGame(browser, server.url, phone);
    const d = await page.evaluate(() => window.salon.dump());
    assert.equal(d.scene, 'startPage');
    // The canvas has the phone's own pixels: 844×390 at pixel ratio 2.
    const size = await page.evaluate(() => [canvas.width, canvas.height, canvas.clientWidth]);
    assert.deepEqual(size, [1688, 780, 844]);
    const m = await page.evaluate(() => JSON.parse(Module.ccall('salon_mapping', 'string', [], [])));
    assert.equal(m.scale, 1.3);  // 780 pixels tall for a 600-unit stage
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('the loading screen shows real progress, and a browser without WebAssembly is told so', async () => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      window.widths = [];
      document.addEventListener('DOMContentLoaded', () => {
        const bar = document.getElementById('progress');
        new MutationObserver(() => window.widths.push(parseFloat(bar.style.width))).observe(bar, { attributes: true });
      });
    });
    await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
    await page.goto(server.url, { waitUntil: 'load' });
    await page.waitForFunction(() => document.getElementById('loading').hidden, { timeout: 120000 });
    const widths = await page.evaluate(() => window.widths);
    assert.ok(widths.length >= 3, 'progress shown ' + widths.length + ' times');
    assert.deepEqual(widths, [...widths].sort((a, b) => a - b));
    assert.equal(widths.at(-1), 100);
    // The downloads fill the bar to 80 %; the title's art, made behind it, fills the rest.
    assert.ok(widths.some((w) => w >= 80 && w < 100), 'art preparation shown: ' + widths.join(' '));
    await page.close();

    const old = await browser.newPage();
    await old.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    await old.goto(server.url, { waitUntil: 'load' });
    const text = await old.evaluate(() => [document.getElementById('message').hidden, document.getElementById('message').textContent]);
    assert.equal(text[0], false);
    assert.match(text[1], /WebAssembly/);
    assert.equal(await old.evaluate(() => typeof window.Module), 'undefined');  // nothing else was tried
    assert.equal(await old.evaluate(() => document.getElementById('reload').hidden), true);  // no use trying again
    await old.close();

    // A first load the network fails is offered again by a button: the app has no reload of its own.
    const offline = await browser.newPage();
    await offline.evaluateOnNewDocument(() => {
      window.fetch = () => Promise.reject(new TypeError('Failed to fetch'));
      sessionStorage.setItem('loads', String(Number(sessionStorage.getItem('loads') || 0) + 1));
    });
    await offline.goto(server.url, { waitUntil: 'load' });
    await offline.waitForFunction(() => !document.getElementById('reload').hidden, { timeout: 10000 });
    assert.match(await offline.evaluate(() => document.getElementById('message').textContent), /try again/);
    await Promise.all([offline.waitForNavigation({ waitUntil: 'load' }), offline.click('#reload')]);
    assert.equal(await offline.evaluate(() => sessionStorage.getItem('loads')), '2');
    await offline.close();
  });

  test('a device that will not give more memory gets the failure screen, and a way to play again', async () => {
    // The browser refuses every growth of the game's memory from the title on, as a phone's does
    // when it runs short.
    const { page, problems } = await openGame(browser, server.url, tablet, { query: '?scripted', setUp: () => {
      const grow = WebAssembly.Memory.prototype.grow;
      WebAssembly.Memory.prototype.grow = function (pages) {
        if (window.refuseMemory) throw new RangeError('WebAssembly.Memory.grow(): Maximum memory size exceeded');
        return grow.call(this, pages);
      };
    } });
    await page.evaluate(() => { window.refuseMemory = true; });
    const failed = () => page.evaluate(() => !document.getElementById('reload').hidden);
    for (const line of scriptLines(demoScript)) {
      if (await failed()) break;
      await page.evaluate((l) => { try { window.salon.command(l); } catch { /* the game stopped under it */ } }, line);
    }
    assert.equal(await failed(), true, 'the game played the demo without more memory');
    const screen = await page.evaluate(() => ({
      cover: !document.getElementById('loading').hidden,
      canvas: !document.getElementById('canvas').hidden,
      message: document.getElementById('message').textContent,
    }));
    assert.deepEqual({ ...screen, message: /memory/.test(screen.message) }, { cover: true, canvas: false, message: true });
    // Nothing of the stopped game is read any more: its dump throws rather than give a broken one.
    const dump = await page.evaluate(() => { try { return ['returned', JSON.stringify(window.salon.dump())]; } catch (e) { return ['threw', e.message]; } });
    assert.equal(dump[0], 'threw');
    // The abort is the only complaint (a shot taken in the command's own call rejects there instead).
    assert.ok(problems.every((p) => /Aborted\(OOM\)/.test(p)), problems.join('\n'));
    // The button starts the game again, on a page that gets its memory this time.
    await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('#reload')]);
    await page.waitForFunction(() => window.salon && window.salon.readyAt, { timeout: 120000 });
    assert.equal((await page.evaluate(() => window.salon.dump())).scene, 'startPage');
    await page.close();
  });

  test('a phone reserves no more memory than it lets a page keep, a tablet more for its bigger screen', async () => {
    const MiB = 2 ** 20;
    for (const [device, most] of [[phone, 512 * MiB], [tablet, 1024 * MiB]]) {
      // Every memory the page makes, with the maximum it asks for.
      const { page } = await openGame(browser, server.url, device, { setUp: () => {
        const Made = WebAssembly.Memory;
        window.memoriesMade = [];
        WebAssembly.Memory = function (descriptor) {
          window.memoriesMade.push(descriptor.maximum * 65536);
          return new Made(descriptor);
        };
        WebAssembly.Memory.prototype = Made.prototype;
      } });
      // One memory, the page's: the game did not make one of its own beside it.
      const made = await page.evaluate(() => window.memoriesMade);
      assert.deepEqual(made, [most], `${device.width}x${device.height}`);
      await page.close();
    }
  });

  test('the title music plays through the browser\'s audio from the first tap on', async () => {
    const { page, problems } = await openGame(browser, server.url, phone);
    const audio = () => page.evaluate(() => {
      const sdl = window.Module.SDL2;
      return { state: sdl && sdl.audioContext && sdl.audioContext.state, mixing: !!(sdl && sdl.audio && sdl.audio.scriptProcessorNode) };
    });
    assert.equal((await audio()).mixing, true);  // the mixer feeds the page's audio
    await page.touchscreen.tap(5, 5);
    await page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'running', { timeout: 5000 });
    const sound = (await page.evaluate(() => window.salon.dump())).sound;
    assert.equal(sound.music && sound.music.asset, 'bg1');
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('a hidden page is silent, and sounds again when it shows', async () => {
    const { page, problems } = await openGame(browser, server.url, phone);
    const state = () => page.evaluate(() => window.Module.SDL2.audioContext.state);
    await page.touchscreen.tap(5, 5);
    await page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'running', { timeout: 5000 });
    // As the browser tells a page that another tab, the home screen or a lock covers it.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'suspended', { timeout: 5000 });
    await setHidden(false);
    await page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'running', { timeout: 5000 });
    assert.equal(await state(), 'running');
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('held upright a phone asks to be turned; landscape plays', async () => {
    const { page } = await openGame(browser, server.url, phone);
    const shown = () => page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display !== 'none');
    assert.equal(await shown(), false);
    await page.emulate({ viewport: { ...phone, width: 390, height: 844, isLandscape: false }, userAgent: await browser.userAgent() });
    assert.equal(await shown(), true);
    await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
    assert.equal(await shown(), false);
    // The phone in the picture turns the way its arrow points: clockwise, a quarter turn.
    const turn = await page.evaluate(() => {
      const frames = [...document.styleSheets].flatMap((s) => [...s.cssRules]).find((r) => r.name === 'turn');
      return frames.cssRules[frames.cssRules.length - 1].style.transform;
    });
    assert.equal(turn, 'rotate(90deg)');
    await page.close();
  });

  test('a garment dragged off the stage and let go over the side bar is dropped there', async () => {
    const { page, problems } = await openGame(browser, server.url, phone, { query: '?hold' });
    // The dress-up station as its replay reaches it, with the dresses' drawer open.
    const lines = scriptLines(path.join(root, 'tests/replays/dress_station.txt'));
    lines.length = lines.indexOf('down 540 397');
    const setUp = lines.filter((l) => !/^(shot|dump) /.test(l));
    await page.evaluate((all) => {
      for (const line of all) {
        window.salon.command(line);
        if (window.salon.pointFor('houseAdMc.adCloseBut')) window.salon.command('tap houseAdMc.adCloseBut\ntick 1');
      }
    }, setUp);
    const at = await page.evaluate(() => window.salon.toClient(540, 397));
    const bar = await page.evaluate(() => window.salon.toClient(0, 0));
    assert.ok(bar.x > 100, 'a phone this wide has side bars');
    const finger = await page.touchscreen.touchStart(at.x, at.y);
    await page.evaluate(() => window.salon.advance(1));
    assert.equal((await page.evaluate(() => window.salon.dump())).clips.dressClip.attached, true);
    await finger.move(bar.x / 2, at.y);  // into the left bar
    await finger.end();
    await page.evaluate(() => window.salon.advance(1));
    const d = await page.evaluate(() => window.salon.dump());
    assert.equal(d.clips.dressClip.attached, false);
    assert.equal(d.clips.dressClip.x, 1000);  // back in the wardrobe, the client as she was
    assert.equal(d.pointer[0], 0);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('one finger drives the game; a second finger at the same time is ignored', async () => {
    const { page, problems } = await openGame(browser, server.url, tablet);
    await page.evaluate(() => window.salon.hold(true));
    const play = await page.evaluate(() => { const [x, y] = window.salon.pointFor('playBut'); return window.salon.toClient(x, y); });
    const cdp = await page.createCDPSession();
    const elsewhere = { x: 20, y: 20, id: 2 };
    // The first finger rests on an empty corner; the second one taps Play.
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [elsewhere] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [elsewhere, { ...play, id: 3 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [elsewhere] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.evaluate(() => window.salon.advance(60));
    assert.equal((await page.evaluate(() => window.salon.dump())).scene, 'startPage');
    // The same tap with one finger plays.
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...play, id: 4 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.evaluate(() => window.salon.advance(60));
    assert.equal((await page.evaluate(() => window.salon.dump())).scene, 'instPage');
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe('the demo', () => {
  test('played with touches on a tablet it reaches the finish with the desktop\'s state', async () => {
    const { page, problems } = await openGame(browser, server.url, tablet, { query: '?scripted' });
    let dump = null;
    await playWithTouches(page, scriptLines(demoScript), { onDump: async () => { dump = await page.evaluate(() => window.salon.dump()); } });
    const expected = JSON.parse(fs.readFileSync(path.join(native, 'finish.json'), 'utf8'));
    assert.equal(dump.scene, 'final');
    assert.deepEqual(comparable(dump, { touched: true }), comparable(expected, { touched: true }));
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('every scene looks as on the desktop', async () => {
    const { page, problems } = await openGame(browser, server.url, stageSized, { query: '?scripted' });
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'salon-web-shots-'));
    const differences = {};
    await playWithTouches(page, scriptLines(demoScript), {
      onShot: async (file) => {
        const mine = path.join(dir, file);
        await page.screenshot({ path: mine, clip: { x: 0, y: 0, width: 800, height: 600 } });
        differences[file] = pictureDifference(mine, path.join(native, file));
      },
    });
    assert.ok(Object.keys(differences).length >= 10);
    for (const [file, d] of Object.entries(differences)) assert.ok(d <= 0.01, `${file}: mean difference ${d}`);
    console.log('picture differences:', differences);
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe('automation', () => {
  test('salon.replay gives the dump salon-replay writes, for every replay script', async () => {
    const { page, problems } = await openGame(browser, server.url, phone);
    const scripts = [demoScript, ...fs.readdirSync(path.join(root, 'tests/replays')).map((f) => path.join(root, 'tests/replays', f))];
    for (const script of scripts.filter((s) => s.endsWith('.txt'))) {
      const out = nativeReplay(script);
      const dumps = scriptLines(script).filter((l) => l.startsWith('dump ')).map((l) => l.split(/\s+/)[1]);
      const mine = await page.evaluate((text) => window.salon.replay(text), fs.readFileSync(script, 'utf8'));
      if (dumps.length) {
        const expected = JSON.parse(fs.readFileSync(path.join(out, dumps.at(-1)), 'utf8'));
        assert.deepEqual(comparable(mine), comparable(expected), path.basename(script));
      } else {
        assert.ok(mine.scene, path.basename(script));
      }
    }
    // A failing check rejects with the runner's message and exit code.
    const failure = await page.evaluate(() => window.salon.replay('expect scene final\n').then(() => null, (e) => [e.exitCode, e.message]));
    assert.equal(failure[0], 1);
    assert.match(failure[1], /line 1: expect scene final/);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('the look-book is kept in the site\'s storage through a reload; a replay starts on a fresh one', async () => {
    const { page, problems } = await openGame(browser, server.url, phone);
    const demo = fs.readFileSync(demoScript, 'utf8');
    const kept = await page.evaluate((text) => window.salon.replay(text, { keptLooks: true }), demo);
    assert.equal(kept.looks, 1);
    assert.equal((await page.evaluate((text) => window.salon.replay(text), demo)).looks, 1);  // its own book
    await page.evaluate(() => window.salon.looksSaved());
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.salon && document.getElementById('loading').hidden, { timeout: 120000 });
    assert.equal((await page.evaluate(() => window.salon.replay('tick 1\n', { keptLooks: true }))).looks, 1);
    assert.equal((await page.evaluate(() => window.salon.replay('tick 1\n'))).looks, 0);
    assert.equal((await page.evaluate(() => window.salon.dump())).looks, 1);  // the game on screen
    // A grown-up deletes through the gate, and what is deleted stays deleted after a reload.
    const script = 'tick 60\ntap lookBookBut\ntick 60\ntap lookCard1\ntick 2\ngate pass\ntap lookBin\ntick 2\n' +
                   'expect scene lookBook\n';
    assert.equal((await page.evaluate((t) => window.salon.replay(t, { keptLooks: true }), script)).looks, 0);
    await page.evaluate(() => window.salon.looksSaved());
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.salon && document.getElementById('loading').hidden, { timeout: 120000 });
    assert.equal((await page.evaluate(() => window.salon.dump())).looks, 0);
    assert.deepEqual(problems, []);
    await page.close();
  });
});
