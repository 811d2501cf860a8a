// Writes the README's phone pictures (docs/screenshots/web/) from the built site, in Debian's
// Chromium emulating a phone: the title, the steamer at work (the demo played with touches up to
// there) and the page held upright.
//   node tools/web/phone_screenshots.mjs        (after scripts/web --build)
import fs from 'node:fs';
import path from 'node:path';
import { launchBrowser, openGame, phone, playWithTouches, root, scriptLines, serveSite } from '../../tests/web/salon_page.mjs';

const out = path.join(root, 'docs/screenshots/web');
fs.mkdirSync(out, { recursive: true });
const server = await serveSite();
const browser = await launchBrowser();
try {
  // Scripted services: the demo's adverts answer as the script says, so no advert card covers the steamer.
  const { page } = await openGame(browser, server.url, phone, { query: '?scripted' });
  await page.evaluate(() => window.salon.hold(true));
  await page.evaluate(() => window.salon.advance(40));  // the entry iris has opened
  await page.screenshot({ path: path.join(out, 'phone-title.png') });

  // The demo up to the steamer at work, then stop.
  const lines = scriptLines(path.join(root, 'assets/demo/demo.txt'));
  const upTo = lines.findIndex((l) => l === 'shot 04-steam-steaming.png');
  await playWithTouches(page, lines.slice(0, upTo));
  await page.screenshot({ path: path.join(out, 'phone-steam.png') });

  await page.emulate({ viewport: { ...phone, width: 390, height: 844, isLandscape: false }, userAgent: await browser.userAgent() });
  await page.screenshot({ path: path.join(out, 'phone-upright.png') });
  console.log('phone pictures written to ' + out);
} finally {
  await browser.close();
  server.stop();
}
