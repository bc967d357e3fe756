// The page on a phone's screen: the picture fills the height or the width, the rest of the screen
// is the game's own colours rather than black, and every notice fits a small screen whole.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, openPage, firstFrame } from './harness.mjs';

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

test('every notice fits a small screen whole', async () => {
  const context = await browser.newContext({ viewport: { width: 320, height: 480 } });
  const { page } = await openPage(context);
  await page.goto(`${served.address}?fresh=1`);
  await firstFrame(page);
  const long = 'The save could not be written: the browser keeps no more for this site. '.repeat(6) +
    'Averyveryverylongwordwithoutanyplacetobreakitthatwouldotherwisepushthenoticeoffthescreen';
  for (const show of [(text) => window.ironvaleOverlay.storeNotice(text, true), (text) => window.ironvaleOverlay.refuse(text)]) {
    await page.evaluate(show, long);
    const fits = await page.evaluate(() => [...document.querySelectorAll('#notice:not([hidden]), #overlay:not([hidden])')]
      .map((element) => {
        const box = element.getBoundingClientRect();
        return { id: element.id, inside: box.left >= 0 && box.top >= 0 && box.right <= innerWidth && box.bottom <= innerHeight,
          unclipped: element.scrollWidth <= element.clientWidth };
      }));
    assert.ok(fits.length > 0);
    for (const fit of fits) assert.deepEqual(fit, { id: fit.id, inside: true, unclipped: true });
  }
  await context.close();
});
