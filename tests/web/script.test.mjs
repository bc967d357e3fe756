// index.html?script=URL: a runner script played in the page prints, line for line, what the
// native runner prints for the same script and options.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, openPage, firstFrame, nativeDumps } from './harness.mjs';

let served, browser;
before(async () => { served = await serve(); browser = await launch(); });
after(async () => { await browser?.close(); served?.server.close(); });

async function pageDumps(query) {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  const { page, seen } = await openPage(context);
  await page.goto(`${served.address}?${query}`);
  await firstFrame(page);
  await context.close();
  return seen;
}

test('a script prints the native runner\'s dumps for the same options', async () => {
  const cases = [
    { query: 'time=1000000', args: ['--time', '1000000'] },
    { query: 'time=1234567&lang=9&start=forge', args: ['--time', '1234567', '--lang', '9', '--start', 'forge'] },
  ];
  for (const { query, args } of cases) {
    const expected = await nativeDumps('tour.sim', args);
    const seen = await pageDumps(`script=fixtures/tour.sim&fresh=1&${query}`);
    assert.ok(expected.length >= 8, 'the native runner printed too little');
    assert.deepEqual(seen.dumps, expected, `the page's dumps differ for ${query}`);
    assert.deepEqual(seen.errors, []);
  }
});

test('a bad script line runs nothing and says which line', async () => {
  const seen = await pageDumps('script=fixtures/bad-line.sim&fresh=1&time=1000000');
  assert.deepEqual(seen.dumps, []);
  assert.equal(seen.errors.length, 1, seen.errors.join('\n'));
  assert.match(seen.errors[0], /^line 3: /);
});

test('after the script the game goes on; a hidden tab is its background, a visible one its foreground', async () => {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  const { page, seen } = await openPage(context);
  await page.goto(`${served.address}?script=fixtures/dump-store.sim&fresh=1&time=1000000&start=forge`);
  await firstFrame(page);
  const frame = async () => JSON.parse(await page.evaluate(() => window.ironvale.tree())).frame;
  const before = await frame();
  await page.waitForTimeout(500);
  assert.ok((await frame()) > before, 'the game stopped with the script');

  const shown = async (visible) => {
    await page.evaluate((hidden) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
      document.dispatchEvent(new Event('visibilitychange'));
    }, !visible);
    return (await dumpLog()).filter((event) => 'director' in event);
  };
  // The console's lines reach the test a moment after the call that printed them.
  const dumpLog = async () => {
    const count = seen.dumps.length;
    assert.ok(await page.evaluate(() => window.ironvale.command('dump log')));
    for (let i = 0; i < 50 && seen.dumps.length === count; i += 1) await page.waitForTimeout(20);
    return JSON.parse(seen.dumps[seen.dumps.length - 1]).log;
  };
  await dumpLog();  // what the start logged
  assert.deepEqual(await shown(false), [{ director: 'stopAnimation' }]);
  assert.deepEqual(await shown(true), [{ director: 'startAnimation' }]);
  assert.deepEqual(seen.errors, []);
  await context.close();
});
