// The cross-promotion banner in the browser, against an advert server of the test's own on
// 127.0.0.1 (the banner build names it): the same outcomes as the desktop's banner.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import http from 'node:http';
import { after, before, describe, test } from 'node:test';
import { launchBrowser, openGame, serveSite, tablet } from './salon_page.mjs';

const bannerSite = process.env.SALON_BANNER_SITE;
const port = Number(process.env.SALON_BANNER_PORT || 8831);
const advertServer = `http://127.0.0.1:${port}`;
const picture = execFileSync('convert', ['-size', '300x250', 'xc:#FF9EBB', 'png:-']);

// A service on the player's own machine that a hostile reply would have the page reach.
const localPort = port + 1;
const localRequests = [];
function startLocalService() {
  const server = http.createServer((req, res) => {
    localRequests.push(req.url);
    res.writeHead(200, { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'image/png' });
    res.end(picture);
  });
  return new Promise((resolve) => server.listen(localPort, '127.0.0.1', () => resolve(server)));
}

// How the advert server answers: with or without the page's origin allowed, slowly, failing,
// with a picture larger than any advert may be, redirecting to the local service, or naming it
// in the reply under spellings of 127.0.0.1.
let mode = 'cors';
const requests = [];
function startAdvertServer() {
  const server = http.createServer((req, res) => {
    requests.push(req.url);
    const headers = mode === 'no-cors' ? {} : { 'Access-Control-Allow-Origin': '*' };
    if (mode === 'fail') { res.writeHead(500, headers); return res.end(); }
    if (mode === 'slow') { setTimeout(() => { res.writeHead(200, headers); res.end(); }, 30000); return; }
    if (mode === 'redirect' && !req.url.startsWith('/md.request.php')) {
      res.writeHead(302, { ...headers, Location: `http://127.0.0.1:${localPort}${req.url}` });
      return res.end();
    }
    if (req.url.startsWith('/md.request.php') && mode === 'loopback') {
      res.writeHead(200, headers);
      return res.end(`A-qx-http://2130706433:${localPort}/click?ad=7-qx-http://127.1:${localPort}/ad.png-qx-`);
    }
    if (req.url.startsWith('/md.request.php')) {
      res.writeHead(200, headers);
      return res.end(`A-qx-${advertServer}/click?ad=7-qx-${advertServer}/ad.png-qx-ignored`);
    }
    if (req.url.startsWith('/ad.png')) {
      const body = mode === 'huge' ? Buffer.concat([picture, Buffer.alloc(5 << 20)]) : picture;
      res.writeHead(200, { ...headers, 'Content-Type': 'image/png', 'Content-Length': body.length });
      return res.end(body);
    }
    if (req.url.startsWith('/click')) { res.writeHead(200, headers); return res.end('  https://store.example/quillaby?from=banner \r\n'); }
    res.writeHead(404, headers);
    res.end();
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

let site, browser, advert, local;
before(async () => {
  if (!bannerSite) return;
  advert = await startAdvertServer();
  local = await startLocalService();
  site = await serveSite(bannerSite);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  site?.stop();
  advert?.close();
  advert?.closeAllConnections?.();
  local?.close();
  local?.closeAllConnections?.();
});

async function title(answer) {
  mode = answer;
  requests.length = 0;
  const { page, problems } = await openGame(browser, site.url, tablet, { query: '?hold' });
  const log = [];
  page.on('console', (m) => { if (m.type() === 'log') log.push(m.text()); });
  await page.evaluate(() => { window.opened = []; window.open = (...a) => { window.opened.push(a); return null; }; });
  return { page, problems, log };
}

// Ticks the game while the browser's fetches run, until `done` or the time is up.
async function tickUntil(page, done, ms = 8000) {
  const until = Date.now() + ms;
  while (Date.now() < until) {
    await page.evaluate(() => window.salon.advance(1));
    if (await page.evaluate(done)) return true;
    await new Promise((r) => setTimeout(r, 20));
  }
  return false;
}
const hasPicture = () => Object.keys(window.salon.dump().clips).some((k) => k.endsWith('cross.myLoader'));

describe('the banner', { skip: !bannerSite && 'no banner build (scripts/web-test makes it)' }, () => {
  test('a three-field reply shows the picture, logs its progress and a tap opens only the click-through', async () => {
    const { page, problems, log } = await title('cors');
    assert.ok(await tickUntil(page, hasPicture), 'the picture never showed');
    assert.ok(log.some((l) => l === `${picture.length} ${picture.length}`), 'no whole-load progress line: ' + log.join(' | '));
    // The click-through is asked for at once; its address waits for a grown-up.
    await page.evaluate(() => window.salon.command('tap cross'));
    assert.ok(await tickUntil(page, () => window.salon.dump().gate.showing), 'no grown-ups\' check');
    assert.equal(await page.evaluate(() => window.opened.length), 0);
    await page.evaluate(() => window.salon.command('gate pass\ntick 1'));
    const opened = await page.evaluate(() => window.opened);
    assert.deepEqual(opened.map((o) => o[0]), ['https://store.example/quillaby?from=banner']);
    assert.ok(requests.some((r) => r === '/click?ad=7&givelink=1'));
    assert.deepEqual(problems, []);
    await page.close();
  });

  for (const answer of ['redirect', 'loopback']) {
    test(`${answer}: nothing but the advert server is asked, and the banner keeps its own art`, async () => {
      const { page } = await title(answer);
      localRequests.length = 0;
      await tickUntil(page, () => false, 3000);
      assert.equal(await page.evaluate(hasPicture), false);
      // A tap on the banner, passed by a grown-up, asks for its click-through, which goes nowhere either.
      await page.evaluate(() => window.salon.command('gate pass\ntap cross\ntick 2'));
      await tickUntil(page, () => false, 2000);
      assert.deepEqual(localRequests, []);
      assert.equal(await page.evaluate(() => window.opened.length), 0);
      if (answer === 'redirect') assert.ok(requests.some((r) => r.startsWith('/ad.png')), 'the picture was not asked for');
      await page.close();
    });
  }

  test('the page allows connections to the advert server alone', async () => {
    const fs = await import('node:fs');
    const html = fs.readFileSync(`${bannerSite}/index.html`, 'utf8');
    const policy = /http-equiv="Content-Security-Policy" content="([^"]*)"/.exec(html)?.[1] ?? '';
    assert.match(policy, new RegExp(`connect-src 'self' ${advertServer.replace(/[.]/g, '\\.')};`));
    for (const part of ["script-src 'self' 'wasm-unsafe-eval'", "img-src 'self' blob: data:", "object-src 'none'", "base-uri 'none'"])
      assert.ok(policy.includes(part), part);
  });

  for (const answer of ['no-cors', 'fail', 'slow', 'huge']) {
    test(`${answer}: the banner keeps its own art and the scene plays on`, async () => {
      const { page, problems } = await title(answer);
      await tickUntil(page, () => false, 3000);
      assert.equal(await page.evaluate(hasPicture), false);
      await page.evaluate(() => window.salon.command('tick 50\ntap playBut\ntick 40'));
      assert.equal((await page.evaluate(() => window.salon.dump())).scene, 'instPage');
      // The browser itself reports a fetch it blocked or that failed; the game adds nothing.
      assert.deepEqual(problems.filter((p) => !/CORS|Failed to load resource|net::ERR/.test(p)), []);
      await page.close();
    });
  }
});
