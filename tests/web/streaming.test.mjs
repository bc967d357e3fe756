// A screen reached before its pictures have streamed in: the game goes on as it always does (a
// script's dumps are the native runner's), its frames are drawn, and each picture shows once it
// has come, without a reload.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, openPage, firstFrame, nativeDumps, measurePixels } from './harness.mjs';

let served, browser;
before(async () => { served = await serve(); browser = await launch(); });
after(async () => { await browser?.close(); served?.server.close(); });

// The share of pixels that differ between two pictures of the same size.
function changedShare([first, second]) {
  let changed = 0;
  const [a, b] = [first.data, second.data];
  for (let at = 0; at < a.length; at += 4) {
    if (Math.abs(a[at] - b[at]) + Math.abs(a[at + 1] - b[at + 1]) + Math.abs(a[at + 2] - b[at + 2]) > 24) changed += 1;
  }
  return changed / (a.length / 4);
}

test('the forge and the book before their pictures: the game goes on, and the pictures show as they come', async () => {
  const args = ['--time', '1000000', '--lang', '9', '--start', 'forge'];
  const expected = await nativeDumps('book-early.sim', args);
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await context.route('**/*.pack', async (route) => { await held; await route.continue(); });
  const { page, seen } = await openPage(context);
  await page.goto(`${served.address}?script=fixtures/book-early.sim&fresh=1&time=1000000&lang=9&start=forge&stream=later`);
  await firstFrame(page);
  for (let i = 0; i < 50 && seen.dumps.length < expected.length; i += 1) await page.waitForTimeout(20);
  assert.equal(await page.evaluate(() => window.ironvale.assetsComplete), false, 'the pictures came before the screens');
  const differs = expected.findIndex((line, at) => seen.dumps[at] !== line);
  assert.ok(differs < 0 && seen.dumps.length === expected.length,
    `dump ${differs} differs from the native runner's: ${(seen.dumps[differs] || '(none)').slice(0, 400)}`);
  const frame = async () => JSON.parse(await page.evaluate(() => window.ironvale.tree())).frame;
  const shot = async () => {
    const at = await frame();
    await page.waitForFunction((since) => JSON.parse(window.ironvale.tree()).frame > since + 3, at, { polling: 50 });
    return page.locator('#canvas').screenshot();
  };
  const standIn = await shot();  // the frames go on being drawn meanwhile
  release();
  await page.waitForFunction(() => window.ironvale.assetsComplete, null, { timeout: 60000 });
  const pictures = await shot();
  const share = await measurePixels(page, [standIn, pictures], changedShare);
  assert.ok(share > 0.3, `only ${(100 * share).toFixed(1)}% of the pixels changed once the pictures came`);
  assert.deepEqual(seen.errors, []);
  await context.close();
});
