// Languages and the voice in Debian's headless Chromium: the page in each language gives the
// desktop's dump, loads only its player's words, and speaks through speechSynthesis (here a
// recorder in its place) with the right language; a browser without speech plays on.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { launchBrowser, nativeReplay, openGame, phone, playWithTouches, root, serveSite } from './salon_page.mjs';

const languages = ['en', 'es', 'fr', 'de', 'it', 'pt', 'nl', 'pl', 'tr', 'ru'];
const intoSteam = ['tick 50', 'tap playBut', 'tick 50', 'tap goBut', 'tick 60'];

// The msgstr of an id in a language file (the one-line entries the game's files are made of).
function wordsOf(code, id) {
  const po = fs.readFileSync(path.join(root, 'assets/lang', code + '.po'), 'utf8');
  const m = new RegExp('msgctxt "' + id.replace('.', '\\.') + '"\\nmsgid "[^\\n]*"\\nmsgstr "([^\\n]*)"').exec(po);
  return JSON.parse('"' + m[1] + '"');
}

// In place of the browser's speechSynthesis: what the page asks of it, in order.
function recordSpeech() {
  const asked = [];
  window.salonSpeechAsked = asked;
  Object.defineProperty(window, 'speechSynthesis', {
    configurable: true,
    value: {
      speaking: false,
      getVoices: () => [],
      speak: (line) => asked.push({ text: line.text, lang: line.lang }),
      cancel: () => asked.push('cancel'),
    },
  });
}

function noSpeech() {
  Object.defineProperty(window, 'speechSynthesis', { configurable: true, value: undefined });
  Object.defineProperty(window, 'SpeechSynthesisUtterance', { configurable: true, value: undefined });
}

let server, browser;
before(async () => {
  server = await serveSite();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

describe('languages and the voice', () => {
  test('salon.replay gives the desktop\'s dump in every language', async () => {
    const { page, problems } = await openGame(browser, server.url, phone);
    const steam = fs.readFileSync(path.join(root, 'tests/replays/steam_pass.txt'), 'utf8');
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'salon-languages-'));
    for (const code of languages) {
      const script = `language ${code}\n${steam}\ndump last.json\n`;
      const file = path.join(dir, code + '.txt');
      fs.writeFileSync(file, script);
      const expected = JSON.parse(fs.readFileSync(path.join(nativeReplay(file), 'last.json'), 'utf8'));
      const mine = await page.evaluate((text) => window.salon.replay(text), script);
      assert.equal(mine.language, code);
      assert.ok(mine.spoken.length > 0 && mine.spoken.every((s) => s.language === code), code);
      assert.deepEqual(mine, expected, code);
    }
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('?lang=fr plays in French, loads only its words and speaks them, each new line cutting off the last', async () => {
    const { page, problems } = await openGame(browser, server.url, phone, { query: '?lang=fr', setUp: recordSpeech });
    await playWithTouches(page, intoSteam);
    const dump = await page.evaluate(() => window.salon.dump());
    assert.equal(dump.language, 'fr');
    assert.equal(dump.scene, 'level1');
    const asked = await page.evaluate(() => window.salonSpeechAsked);
    assert.deepEqual(asked, ['cancel', { text: wordsOf('fr', 'caption.steamer'), lang: 'fr' }]);
    const words = await page.evaluate(() => performance.getEntriesByType('resource').map((r) => r.name)
      .filter((n) => /\/assets\/(text|lang)\//.test(n)).map((n) => n.replace(/^.*\/assets\//, '')));
    assert.deepEqual(words.sort(), ['lang/fr.po', 'text/fr.bundle']);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('the browser\'s own language is the game\'s; English where the game does not speak it', async () => {
    for (const [accept, expected] of [['de-AT,de', 'de'], ['ja-JP', 'en']]) {
      const page = await browser.newPage();
      await page.evaluateOnNewDocument((langs) => {
        Object.defineProperty(navigator, 'languages', { get: () => langs });
      }, accept.split(','));
      await page.goto(server.url, { waitUntil: 'load' });
      await page.waitForFunction(() => window.salon && document.getElementById('loading').hidden, { timeout: 120000 });
      assert.equal((await page.evaluate(() => window.salon.dump())).language, expected, accept);
      await page.close();
    }
  });

  test('a browser without speechSynthesis plays on silently', async () => {
    const { page, problems } = await openGame(browser, server.url, phone, { query: '?lang=de', setUp: noSpeech });
    await playWithTouches(page, intoSteam);
    const dump = await page.evaluate(() => window.salon.dump());
    assert.equal(dump.scene, 'level1');
    assert.equal(dump.language, 'de');
    assert.deepEqual(problems, []);
    await page.close();
  });
});
