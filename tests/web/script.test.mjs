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
    { query: 'time=1700000000&lang=8&start=app', args: ['--time', '1700000000', '--lang', '8', '--start', 'app'] },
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
