// The browser's own services: saving the picture, printing it, links out, the offline copy and
// the install manifest. The game on screen is driven by script lines (salon.command) up to the
// point under test; what leaves the game is then checked where the browser sees it.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { launchBrowser, openGame, root, scriptLines, serveSite, site, tablet } from './salon_page.mjs';

// The demo up to the finish scene, before its save.
const toFinish = scriptLines(path.join(root, 'assets/demo/demo.txt'));
toFinish.length = toFinish.findIndex((l) => l.startsWith('dialog save'));

let server, browser;
before(async () => {
  server = await serveSite();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

async function openAtFinish(setUp = () => {}, query = '') {
  const { page, problems } = await openGame(browser, server.url, tablet, { query: '?hold' + query, setUp });
  // The house advert card shows at some entries, as in every game: a parent closes it at once.
  await page.evaluate((lines) => {
    for (const line of lines) {
      window.salon.command(line);
      if (window.salon.pointFor('houseAdMc.adCloseBut')) window.salon.command('tap houseAdMc.adCloseBut\ntick 1');
    }
  }, toFinish);
  assert.equal((await page.evaluate(() => window.salon.dump())).scene, 'final');
  return { page, problems };
}

function waitForFile(file, ms = 20000) {
  const until = Date.now() + ms;
  return new Promise((resolve, reject) => {
    const look = () => {
      if (fs.existsSync(file) && fs.statSync(file).size > 0) return resolve(file);
      if (Date.now() > until) return reject(new Error('no ' + file));
      setTimeout(look, 100);
    };
    look();
  });
}

describe('the saved picture', () => {
  test('without sharing it downloads as an 800×600 JPEG of quality 100', async () => {
    const { page, problems } = await openAtFinish(() => { delete Navigator.prototype.share; delete Navigator.prototype.canShare; });
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'salon-download-'));
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir });
    await page.evaluate(() => window.salon.command('tap saveBut\ntick 1'));
    const file = await waitForFile(path.join(dir, 'quillaby.jpg'));
    assert.equal(execFileSync('identify', ['-format', '%m %w %h %Q', file]).toString(), 'JPEG 800 600 100');
    // The browser keeps a download by itself: the scene says it is saved.
    assert.equal((await page.evaluate(() => window.salon.dump())).clips.saveNote.frame, 2);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('where files can be shared it goes to the share sheet once; a cancelled share is no error', async () => {
    for (const answer of ['shared', 'cancelled']) {
      const { page, problems } = await openAtFinish(() => {
        const a = new URLSearchParams(location.search).get('answer');
        window.shares = [];
        Navigator.prototype.canShare = (data) => !!(data && data.files);
        Navigator.prototype.share = (data) => {
          window.shares.push(data.files.map((f) => [f.name, f.type, f.size]));
          return a === 'shared' ? Promise.resolve() : Promise.reject(new DOMException('The user cancelled', 'AbortError'));
        };
      }, '&answer=' + answer);
      await page.evaluate(() => window.salon.command('tap saveBut\ntick 1'));
      await page.waitForFunction(() => window.shares.length > 0);
      await new Promise((r) => setTimeout(r, 300));
      const shares = await page.evaluate(() => window.shares);
      assert.equal(shares.length, 1, answer);
      assert.equal(shares[0].length, 1);
      assert.deepEqual(shares[0][0].slice(0, 2), ['quillaby.jpg', 'image/jpeg']);
      assert.ok(shares[0][0][2] > 10000);
      assert.equal((await page.evaluate(() => window.salon.dump())).scene, 'final');  // the game goes on
      assert.deepEqual(problems, []);
      await page.close();
    }
  });

  test('eight quick taps on Save download one picture', async () => {
    const { page, problems } = await openAtFinish(() => { delete Navigator.prototype.share; delete Navigator.prototype.canShare; });
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'salon-download-'));
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir });
    await page.evaluate(() => window.salon.command(Array(8).fill('tap saveBut\ntick 2').join('\n')));
    await waitForFile(path.join(dir, 'quillaby.jpg'));
    await new Promise((r) => setTimeout(r, 1500));
    assert.deepEqual(fs.readdirSync(dir).filter((f) => !f.endsWith('.crdownload')), ['quillaby.jpg']);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('taps on Save while the share sheet is open open no second one; the sheet itself answers', async () => {
    const { page, problems } = await openAtFinish(() => {
      window.shares = [];
      Navigator.prototype.canShare = (data) => !!(data && data.files);
      Navigator.prototype.share = (data) => {
        window.shares.push(data.files.length);
        return new Promise((resolve) => { window.closeShare = resolve; });
      };
    });
    await page.evaluate(() => window.salon.command('tap saveBut\ntick 1\ntap saveBut\ntap saveBut\ntick 1'));
    await new Promise((r) => setTimeout(r, 300));
    assert.equal(await page.evaluate(() => window.shares.length), 1);
    // Offered, not known to be kept: no "saved" is claimed.
    assert.equal((await page.evaluate(() => window.salon.dump())).clips.saveNote.frame, 1);
    await page.evaluate(() => window.closeShare());
    await new Promise((r) => setTimeout(r, 100));
    await page.evaluate(() => window.salon.command('tap saveBut\ntick 1'));
    await page.waitForFunction(() => window.shares.length === 2);
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe('printing', () => {
  test('taps on Print while a print is on its way start no second one', async () => {
    const { page, problems } = await openAtFinish(() => {
      window.prints = 0;
      window.print = () => { window.prints += 1; };
    });
    await page.evaluate(() => window.salon.command('tap printBut\ntick 1\ntap printBut\ntap printBut\ntick 1'));
    await page.waitForFunction(() => window.prints > 0, { timeout: 20000 });
    await new Promise((r) => setTimeout(r, 300));
    assert.equal(await page.evaluate(() => window.prints), 1);
    await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
    await page.evaluate(() => window.salon.command('tap printBut\ntick 1'));
    await page.waitForFunction(() => window.prints === 2, { timeout: 20000 });
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('the print view holds the finish look alone; the game screen is the same afterwards', async () => {
    const { page, problems } = await openAtFinish(() => {
      window.prints = [];
      window.print = () => {
        const view = document.getElementById('print-view');
        const images = [...view.querySelectorAll('img')];
        window.prints.push({ images: images.length, width: images[0]?.naturalWidth, src: images[0]?.src.slice(0, 5) });
        window.endPrint = () => window.dispatchEvent(new Event('afterprint'));
      };
    });
    await page.evaluate(() => window.salon.command('tap printBut\ntick 1'));
    await page.waitForFunction(() => window.prints.length > 0, { timeout: 20000 });
    const before = await page.screenshot();
    const [print] = await page.evaluate(() => window.prints);
    assert.equal(print.images, 1);
    assert.ok(print.width > 500, 'an A4-wide picture: ' + print.width);
    assert.equal(print.src, 'blob:');
    // On paper it is one sheet: the picture fits the page's width and height.
    const pdf = await page.pdf({ preferCSSPageSize: true });
    const pages = /Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', ['-'], { input: pdf }).toString());
    assert.equal(pages && pages[1], '1', 'pages printed');
    // On paper only the print view shows.
    await page.emulateMediaType('print');
    const shown = await page.evaluate(() => [getComputedStyle(canvas).display, getComputedStyle(document.getElementById('print-view')).display]);
    assert.deepEqual(shown, ['none', 'block']);
    await page.emulateMediaType('screen');
    await page.evaluate(() => window.endPrint());
    await page.waitForFunction(() => document.getElementById('print-view').childElementCount === 0);
    await page.evaluate(() => window.salon.advance(0));
    assert.ok(Buffer.compare(before, await page.screenshot()) === 0, 'the game screen changed');
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe('links out', () => {
  test('only past the grown-ups\' check, in a new tab that cannot reach back', async () => {
    const { page } = await openGame(browser, server.url, tablet, {
      setUp: () => {
        window.opened = [];
        window.open = (...args) => { window.opened.push(args); return null; };
      },
    });
    const tapLink = (answer, link) => page.evaluate((a, l) => { window.salon.command(`gate ${a}\ntap ${l}\ntick 2`); return window.opened.length; }, answer, link);
    assert.equal(await tapLink('fail', 'moregames'), 0);
    await page.evaluate(() => window.salon.command('tick 901'));  // past the lock the failure set
    assert.equal(await tapLink('pass', 'moregames'), 1);
    assert.equal(await tapLink('pass', 'fb'), 2);
    const opened = await page.evaluate(() => window.opened);
    assert.match(opened[0][0], /^https:\/\//);
    assert.equal(opened[1][0], 'https://www.facebook.com/profile.php?id=100012345678901');
    for (const [, target, features] of opened) {
      assert.equal(target, '_blank');
      assert.match(features, /noopener/);
    }
    await page.close();
  });
});

describe('installed and offline', () => {
  test('the manifest makes it an app with a maskable icon', async () => {
    const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'landscape');
    const icons = manifest.icons.map((i) => [i.sizes, i.purpose, execFileSync('identify', ['-format', '%wx%h', path.join(site, i.src)]).toString()]);
    assert.deepEqual(icons, [['192x192', 'any', '192x192'], ['512x512', 'any', '512x512'], ['512x512', 'maskable', '512x512']]);
  });

  test('after one visit it plays with no network; a new build waits for the next start, and a broken one leaves nothing', async () => {
    // A copy of the site of its own, served on an origin of its own.
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'salon-site-'));
    fs.cpSync(site, copy, { recursive: true });
    const own = await serveSite(copy);
    try {
      const { page, problems } = await openGame(browser, own.url, tablet);
      const first = await page.evaluate(() => window.salon.version);
      await page.evaluate(() => navigator.serviceWorker.ready.then(() => new Promise((r) => {
        if (navigator.serviceWorker.controller) return r();
        navigator.serviceWorker.addEventListener('controllerchange', () => r(), { once: true });
      })));
      await page.setOfflineMode(true);
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => window.salon && document.getElementById('loading').hidden, { timeout: 60000 });
      await page.evaluate(() => window.salon.command('tick 50\ntap playBut\ntick 50\ntap goBut\ntick 90\nexpect scene level1\ntap bgMc.steamMc\ntick 60'));
      assert.equal((await page.evaluate(() => window.salon.dump())).scene, 'level1');
      // A new build while the child plays: another version of the game's files. It is fetched
      // and waits; the play goes on, on the same page.
      await page.setOfflineMode(false);
      const originalWorker = fs.readFileSync(path.join(copy, 'sw.js'), 'utf8');
      const build = (version, worker) => {
        fs.writeFileSync(path.join(copy, 'sw.js'), worker.replace(JSON.stringify(first), JSON.stringify(version)));
        const siteJson = JSON.parse(fs.readFileSync(path.join(copy, 'site.json'), 'utf8'));
        fs.writeFileSync(path.join(copy, 'site.json'), JSON.stringify({ ...siteJson, version }));
      };
      const waitingAfterUpdate = () => page.evaluate(() => navigator.serviceWorker.getRegistration().then(async (r) => {
        await r.update().catch(() => {});
        for (let i = 0; i < 200 && r.installing; i++) await new Promise((done) => setTimeout(done, 100));
        return !!r.waiting;
      }));
      await page.evaluate(() => { window.samePage = true; });
      build('newbuild', originalWorker);
      assert.equal(await waitingAfterUpdate(), true, 'the new build was not installed');
      await new Promise((done) => setTimeout(done, 3000));
      assert.equal(await page.evaluate(() => window.samePage && window.salon.version), first);
      assert.equal((await page.evaluate(() => window.salon.dump())).scene, 'level1');
      assert.deepEqual((await page.evaluate(() => window.caches.keys())).sort(), [`quillaby-salon-${first}`, 'quillaby-salon-newbuild'].sort());
      // The next start takes it.
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => window.salon && window.salon.version === 'newbuild' && document.getElementById('loading').hidden, { timeout: 60000 });
      const caches = await page.evaluate(() => window.caches.keys());
      assert.deepEqual(caches, ['quillaby-salon-newbuild']);
      // A build one of whose files cannot be fetched is never installed and leaves no cache.
      build('brokenbuild', originalWorker.replace('"./"', '"./no-such-file.js", "./"'));
      assert.equal(await waitingAfterUpdate(), false);
      assert.deepEqual(await page.evaluate(() => window.caches.keys()), ['quillaby-salon-newbuild']);
      assert.equal(await page.evaluate(() => window.salon.version), 'newbuild');
      assert.deepEqual(problems.filter((p) => !p.includes('ERR_INTERNET_DISCONNECTED')), []);
      await page.close();
    } finally {
      own.stop();
    }
  });
});
