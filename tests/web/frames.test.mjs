// What the page's frames cost its main thread: a forge that nobody touches draws nothing new and
// costs next to nothing, a busy one draws what changed; both go on running their frames.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, openPage, firstFrame } from './harness.mjs';

let served, browser;
before(async () => { served = await serve(); browser = await launch(); });
after(async () => { await browser?.close(); served?.server.close(); });

const kMeasuredMillis = 4000;

// The main thread's time a second, over kMeasuredMillis, of a page already loaded.
async function mainThreadMillisASecond(context, page) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const taskSeconds = async () =>
    (await cdp.send('Performance.getMetrics')).metrics.find((metric) => metric.name === 'TaskDuration').value;
  const [before, wallBefore] = [await taskSeconds(), Date.now()];
  await page.waitForTimeout(kMeasuredMillis);
  return ((await taskSeconds()) - before) * 1000 / ((Date.now() - wallBefore) / 1000);
}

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
    const [framesBefore, wallBefore] = [await frame(), Date.now()];
    cost[board] = await mainThreadMillisASecond(context, page);
    const framesPerSecond = ((await frame()) - framesBefore) / ((Date.now() - wallBefore) / 1000);
    // Nothing new on the screen is no reason to stop the game's clock.
    assert.ok(framesPerSecond > 20, `${board}: ${framesPerSecond.toFixed(1)} frames a second`);
    assert.deepEqual(seen.errors, []);
    t.diagnostic(`${board} forge: the main thread busy ${cost[board].toFixed(1)} ms a second, ` +
      `${framesPerSecond.toFixed(1)} frames a second`);
    await context.close();
  }
  // What the browser itself spends a second on a WebGL canvas whose frames do nothing at all.
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  const page = await context.newPage();
  await page.setContent('<canvas id="c" width="450" height="800"></canvas><script>' +
    'document.getElementById("c").getContext("webgl"); const idle = () => requestAnimationFrame(idle); idle();</script>');
  t.diagnostic(`a WebGL canvas whose frames draw nothing: the main thread busy ` +
    `${(await mainThreadMillisASecond(context, page)).toFixed(1)} ms a second`);
  await context.close();
});
