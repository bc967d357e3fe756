// What the page's frames cost its main thread: a forge that nobody touches draws nothing new and
// costs next to nothing, a busy one draws what changed; both go on running their frames.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, openPage, firstFrame } from './harness.mjs';

let served, browser;
before(async () => { served = await serve(); browser = await launch(); });
after(async () => { await browser?.close(); served?.server.close(); });

const kMeasuredMillis = 4000;

test('the main thread\'s time a second on an idle and a busy forge, the frames going on', async (t) => {
  const cost = {};
  for (const board of ['idle', 'busy']) {
    const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
    const { page, seen } = await openPage(context);
    await page.goto(`${served.address}?script=fixtures/${board}-forge.sim&fresh=1&time=1700000000&start=forge`);
    await firstFrame(page);
    const frame = async () => JSON.parse(await page.evaluate(() => window.ironvale.tree())).frame;
    // The script's store is in and the forge has drawn its first frames whole.
    await page.waitForFunction(() => JSON.parse(window.ironvale.tree()).frame >= 30, null, { timeout: 60000, polling: 100 });
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    const taskSeconds = async () =>
      (await cdp.send('Performance.getMetrics')).metrics.find((metric) => metric.name === 'TaskDuration').value;
    const [tasksBefore, framesBefore, wallBefore] = [await taskSeconds(), await frame(), Date.now()];
    await page.waitForTimeout(kMeasuredMillis);
    const [tasksAfter, framesAfter, wallAfter] = [await taskSeconds(), await frame(), Date.now()];
    const seconds = (wallAfter - wallBefore) / 1000;
    cost[board] = ((tasksAfter - tasksBefore) * 1000) / seconds;
    const framesPerSecond = (framesAfter - framesBefore) / seconds;
    // Nothing new on the screen is no reason to stop the game's clock.
    assert.ok(framesPerSecond > 20, `${board}: ${framesPerSecond.toFixed(1)} frames a second`);
    assert.deepEqual(seen.errors, []);
    t.diagnostic(`${board} forge: the main thread busy ${cost[board].toFixed(1)} ms a second, ` +
      `${framesPerSecond.toFixed(1)} frames a second`);
    await context.close();
  }
});
