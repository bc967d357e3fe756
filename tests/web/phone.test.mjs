// The page on a phone's screen: the picture fills the height or the width, the rest of the screen
// is the game's own colours rather than black, nothing is drawn under a notch or a rounded corner
// (the safe area's insets, as Chromium's DevTools emulate a phone's), and every notice fits a
// small screen whole.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, openPage, firstFrame, measurePixels } from './harness.mjs';

// A phone with a notch above and a home bar below, in landscape's shape or not.
const kNotch = { top: 47, bottom: 34, left: 0, right: 0 };
const kNotchOnTheSide = { top: 0, bottom: 21, left: 47, right: 47 };

// A page whose screen has these safe-area insets (before the page loads, as a phone's are).
async function withInsets(context, page, insets) {
  const session = await context.newCDPSession(page);
  await session.send('Emulation.setSafeAreaInsetsOverride', { insets });
}

let served, browser;
before(async () => { served = await serve(); browser = await launch(); });
after(async () => { await browser?.close(); served?.server.close(); });

test('the picture fills the screen\'s height or width, in the game\'s colours around it', async () => {
  for (const [width, height, fills] of [[390, 844, 'width'], [1200, 700, 'height']]) {
    const context = await browser.newContext({ viewport: { width, height } });
    const { page } = await openPage(context);
    await page.goto(`${served.address}?fresh=1`);
    await firstFrame(page);
    const box = await page.locator('#canvas').boundingBox();
    if (fills === 'width') assert.ok(Math.abs(box.width - width) <= 9, `${JSON.stringify(box)} in ${width}x${height}`);
    else assert.ok(Math.abs(box.height - height) <= 1, `${JSON.stringify(box)} in ${width}x${height}`);
    // What shows beside the picture is the page's backdrop, in the game's colours, not black.
    const beside = await page.evaluate(([x, y]) => {
      const element = document.elementFromPoint(x, y);
      const style = getComputedStyle(element);
      return { tag: element.tagName, image: style.backgroundImage, colour: style.backgroundColor };
    }, fills === 'width' ? [2, height - 2] : [2, 2]);
    assert.ok(['BODY', 'HTML'].includes(beside.tag), JSON.stringify(beside));
    assert.match(beside.image, /gradient\(rgb\(40, 30, 90\)/, JSON.stringify(beside));
    await context.close();
  }
});

test('the picture keeps clear of the safe area\'s insets, the game\'s colours under them', async () => {
  for (const [width, height, insets] of [[390, 844, kNotch], [844, 390, kNotchOnTheSide]]) {
    const context = await browser.newContext({ viewport: { width, height }, isMobile: true, hasTouch: true });
    const { page, seen } = await openPage(context);
    await withInsets(context, page, insets);
    await page.goto(`${served.address}?fresh=1`);
    await firstFrame(page);
    const box = await page.locator('#canvas').boundingBox();
    const safe = { left: insets.left, top: insets.top, right: width - insets.right, bottom: height - insets.bottom };
    const where = `${JSON.stringify(box)} in ${width}x${height} inside ${JSON.stringify(safe)}`;
    assert.ok(box.x >= safe.left && box.y >= safe.top && box.x + box.width <= safe.right + 0.5 &&
      box.y + box.height <= safe.bottom + 0.5, where);
    // It still fills the safe area's width or its height.
    assert.ok(safe.right - safe.left - box.width <= 9 || safe.bottom - safe.top - box.height <= 1, where);
    // Under the insets, the screen shows the backdrop's dusk: never black.
    const strips = [];
    if (insets.top > 0) strips.push([width / 2, insets.top / 2]);
    if (insets.bottom > 0) strips.push([width / 2, height - insets.bottom / 2]);
    if (insets.left > 0) strips.push([insets.left / 2, height / 2]);
    const colours = await measurePixels(page, [await page.screenshot()], ([shot], points) => points.map(([x, y]) => {
      const at = 4 * (Math.floor(y) * shot.width + Math.floor(x));
      return [shot.data[at], shot.data[at + 1], shot.data[at + 2]];
    }), strips);
    for (const [red, green, blue] of colours) {
      assert.ok(red + green + blue > 90 && blue > 30, `rgb(${red}, ${green}, ${blue}) under an inset of ${width}x${height}`);
    }
    assert.deepEqual(seen.errors, []);
    await context.close();
  }
});

test('every notice fits a small screen whole, clear of its notch', async () => {
  for (const insets of [null, kNotch]) {
    const context = await browser.newContext({ viewport: { width: 320, height: 480 } });
    const { page } = await openPage(context);
    if (insets) await withInsets(context, page, insets);
    await page.goto(`${served.address}?fresh=1`);
    await firstFrame(page);
    await showsNoticesWhole(page, insets || { top: 0, bottom: 0, left: 0, right: 0 });
    await context.close();
  }
});

async function showsNoticesWhole(page, insets) {
  const long = 'The save could not be written: the browser keeps no more for this site. '.repeat(9) +
    'Averyveryverylongwordwithoutanyplacetobreakitthatwouldotherwisepushthenoticeoffthescreen';
  for (const show of [(text) => window.ironvaleOverlay.storeNotice(text, true), (text) => window.ironvaleOverlay.refuse(text)]) {
    await page.evaluate(show, long);
    // Each inside the screen, its text starting clear of the insets (a longer one scrolls on from
    // there, nothing of it out of reach above), none wider than the screen.
    const fits = await page.evaluate((safe) => [...document.querySelectorAll('#notice:not([hidden]), #overlay:not([hidden])')]
      .map((element) => {
        const box = element.getBoundingClientRect();
        const range = document.createRange();
        range.selectNodeContents(element);
        const text = range.getBoundingClientRect();
        return { id: element.id, inside: box.left >= 0 && box.top >= 0 && box.right <= innerWidth && box.bottom <= innerHeight,
          textClear: text.top >= Math.max(box.top, safe.top) && text.left >= safe.left && text.right <= innerWidth - safe.right,
          unclipped: element.scrollWidth <= element.clientWidth };
      }), insets);
    assert.ok(fits.length > 0);
    for (const fit of fits) assert.deepEqual(fit, { id: fit.id, inside: true, textClear: true, unclipped: true }, JSON.stringify(insets));
  }
}
