// The advertisement stand-in over the game: a rewarded one reports "watched" only when it ran its
// course, a full-screen one stops the music while it shows; and links leave in a new tab.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, openPage, firstFrame } from './harness.mjs';

let served, browser;
before(async () => { served = await serve(); browser = await launch(); });
after(async () => { await browser?.close(); served?.server.close(); });

test('the advertisement overlay reports its events in order, and only when they happened', async () => {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  const { page, seen } = await openPage(context);
  await page.goto(`${served.address}?fresh=1&start=forge&time=1700000000`);
  await firstFrame(page);
  // The events as the game would hear them, between frames.
  await page.evaluate(() => {
    window.heard = [];
    window.ironvaleOverlay.setReporter((code) => window.heard.push(code));
  });
  const heard = () => page.evaluate(() => window.heard);
  const open = () => page.evaluate(() => !document.getElementById('overlay').hidden);

  await page.evaluate(() => window.ironvale.showAd('adsFunction'));
  assert.ok(await open());
  await page.click('#overlay button');  // closed at once: not watched
  assert.deepEqual(await heard(), [2]);
  assert.equal(await open(), false);

  await page.evaluate(() => window.ironvale.showAd('adsFunction2'));
  await page.waitForTimeout(5200);
  await page.keyboard.press('Escape');  // the back key closes it too, once it has run: watched
  assert.deepEqual(await heard(), [2, 1, 2]);

  await page.evaluate(() => window.ironvale.showAd('fullads2'));
  assert.deepEqual(await heard(), [2, 1, 2, 5]);
  await page.waitForFunction(() => document.getElementById('overlay').hidden, null, { timeout: 4000 });
  assert.deepEqual(await heard(), [2, 1, 2, 5, 4]);
  assert.deepEqual(seen.errors, []);
  await context.close();
});

test('a link opens in a new tab and the game stays', async () => {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  const { page } = await openPage(context);
  await page.goto(`${served.address}?fresh=1&start=forge&time=1700000000`);
  await firstFrame(page);
  const opened = context.waitForEvent('page');
  assert.ok(await page.evaluate((url) => window.ironvale.openUrl(url), `${served.address}fixtures/keep.sim`));
  const tab = await opened;
  await tab.waitForLoadState();
  assert.match(tab.url(), /fixtures\/keep\.sim$/);
  assert.equal(await page.evaluate(() => typeof window.ironvale), 'object');
  assert.equal(await page.evaluate(() => window.ironvale.openUrl('javascript:alert(1)')), false);
  await context.close();
});
