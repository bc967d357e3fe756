// The page as a player meets it: the title by itself, drawn sharp in a portrait canvas, a touch
// that reaches the game, and a minute of play without a console error.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, openPage, firstFrame, runningScreen, untilScreen } from './harness.mjs';

let served, browser;
before(async () => { served = await serve(); browser = await launch(); });
after(async () => { await browser?.close(); served?.server.close(); });

test('the page reaches the title by itself, sharp and upright in any window', async (t) => {
  for (const [width, height, scale] of [[450, 800, 2], [1200, 700, 1], [360, 900, 3]]) {
    const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale });
    const { page, seen } = await openPage(context);
    let bytes = 0;
    // As served: the program's file is compiled as it streams in, so its body is never read here.
    page.on('response', (response) => { bytes += Number(response.headers()['content-length'] || 0); });
    await page.goto(`${served.address}?fresh=1`);
    const millis = await firstFrame(page);
    assert.ok(await untilScreen(page, 'IntroScene'), `the title did not come in a ${width}x${height} window`);
    const shape = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      return { width: canvas.width, height: canvas.height, boxWidth: box.width, boxHeight: box.height };
    });
    // 9:16 in its box and in its pixels; as many pixels as the screen has under the box.
    assert.equal(shape.width * 16, shape.height * 9);
    assert.ok(Math.abs(shape.boxHeight / shape.boxWidth - 16 / 9) < 0.01, JSON.stringify(shape));
    assert.ok(shape.boxWidth <= width && shape.boxHeight <= height, JSON.stringify(shape));
    assert.ok(Math.abs(shape.width - shape.boxWidth * scale) <= 9, JSON.stringify(shape));
    // Something was drawn: the title is not one flat colour.
    const picture = await page.locator('#canvas').screenshot();
    assert.ok(picture.length > 20000, `the canvas looks empty (${picture.length} bytes of PNG)`);
    assert.deepEqual(seen.errors, []);
    t.diagnostic(`${width}x${height} at ${scale}x: first frame after ${Math.round(millis)} ms; a first visit loads ${bytes} bytes`);
    await context.close();
  }
});

test('a touch on the title button reaches the game, where the canvas shows it', async () => {
  // The button is at the middle of the screen, three quarters of the way down; the canvas is
  // centred in a window wider than it, so the touch must be taken relative to the canvas.
  const context = await browser.newContext({ viewport: { width: 520, height: 320 }, deviceScaleFactor: 2 });
  const { page, seen } = await openPage(context);
  await page.goto(`${served.address}?fresh=1`);
  await firstFrame(page);
  assert.ok(await untilScreen(page, 'IntroScene'));
  // The button slides in for a few hundred frames before it answers (however slow the machine
  // draws them); then a player presses it until it does.
  await page.waitForFunction(() => JSON.parse(window.ironvale.tree()).frame >= 400, null, { timeout: 60000, polling: 250 });
  const box = await page.locator('#canvas').boundingBox();
  let story = false;
  for (let i = 0; i < 20 && !story; i += 1) {
    await page.mouse.click(box.x + box.width * 0.5, box.y + box.height * 0.76);
    story = await untilScreen(page, 'StoryScene', 1000);
  }
  assert.ok(story, `still on ${await runningScreen(page)}`);
  assert.deepEqual(seen.errors, []);
  await context.close();
});

test('Escape and the browser\'s back gesture are the back key', async () => {
  for (const press of [(page) => page.keyboard.press('Escape'), (page) => page.goBack()]) {
    const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
    const { page, seen } = await openPage(context);
    await page.goto(`${served.address}?fresh=1&start=forge&time=1700000000`);
    await firstFrame(page);
    await page.waitForTimeout(1000);
    const tree = () => page.evaluate(() => window.ironvale.tree());
    assert.doesNotMatch(await tree(), /"BackButtonPopup"/);
    await press(page);
    await page.waitForTimeout(1000);
    assert.match(await tree(), /"BackButtonPopup"/);
    // A second press answers the popup; either way the player stays on the game's page.
    await press(page);
    await page.waitForTimeout(500);
    assert.equal(new URL(page.url()).search, '?fresh=1&start=forge&time=1700000000');
    assert.equal(await page.evaluate(() => typeof window.ironvale), 'object');
    assert.deepEqual(seen.errors, []);
    await context.close();
  }
});

test('a minute of play: touches and drags, without a console error', async () => {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 }, hasTouch: true });
  const { page, seen } = await openPage(context);
  await page.goto(`${served.address}?fresh=1&time=1700000000`);
  await firstFrame(page);
  const box = await page.locator('#canvas').boundingBox();
  let random = 12345;
  const next = () => { random = (random * 1103515245 + 12345) % 2147483648; return random / 2147483648; };
  const end = Date.now() + 60000;
  for (let i = 0; Date.now() < end; i += 1) {
    const x = box.x + box.width * next(), y = box.y + box.height * next();
    if (i % 7 === 6) {
      await page.mouse.move(x, y);
      await page.mouse.down();
      await page.mouse.move(box.x + box.width * next(), box.y + box.height * next(), { steps: 4 });
      await page.mouse.up();
    } else if (i % 5 === 4) {
      await page.touchscreen.tap(x, y);
    } else {
      await page.mouse.click(x, y);
    }
    await page.waitForTimeout(150);
  }
  assert.deepEqual(seen.errors, []);
  // The game still runs its frames.
  const before = JSON.parse(await page.evaluate(() => window.ironvale.tree())).frame;
  await page.waitForTimeout(500);
  const later = JSON.parse(await page.evaluate(() => window.ironvale.tree())).frame;
  assert.ok(later > before, `frames stopped at ${before}`);
  await context.close();
});
