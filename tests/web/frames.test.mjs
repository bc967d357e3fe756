// What the page's frames cost its main thread: a forge that nobody touches draws nothing new and
// runs its frames from a timer, a busy one draws what changed at the display's frames; both go on
// running sixty frames a second.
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
  // What the browser itself spends a second on a WebGL canvas whose display frames do nothing at
  // all, and on one woken sixty times a second by a timer that does nothing: the floor under an
  // idle forge's frames.
  for (const [what, idle] of [['whose display frames draw nothing', 'requestAnimationFrame(idle)'],
    ['woken by a timer sixty times a second for nothing', 'setTimeout(idle, 1000 / 60)']]) {
    const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
    const page = await context.newPage();
    await page.setContent('<canvas id="c" width="450" height="800"></canvas><script>' +
      `document.getElementById("c").getContext("webgl"); const idle = () => ${idle}; idle();</script>`);
    t.diagnostic(`a WebGL canvas ${what}: the main thread busy ` +
      `${(await mainThreadMillisASecond(context, page)).toFixed(1)} ms a second`);
    await context.close();
  }
});

// Counts the page's calls of requestAnimationFrame, and keeps the last touch's moment: the tree
// before the game heard it, whether the game asked for a display frame as it heard it, and the
// tree and the canvas after each of the two display frames that followed. The canvas keeps nothing
// once shown: read in the display frame's own task, it holds a picture only when a frame drew one
// there.
function watchFrames() {
  const ask = window.requestAnimationFrame.bind(window);
  window.paced = { asked: 0, touch: null, heard: null, lastAsked: 0, since: 0 };
  window.requestAnimationFrame = (callback) => { window.paced.asked += 1; return ask(callback); };
  const tree = () => JSON.parse(window.ironvale.tree());
  // The brightness of the middle of the canvas's lowest tenth, where the forge's MAKE button is.
  window.paced.drawnHere = () => {
    const canvas = document.getElementById('canvas');
    const gl = canvas.getContext('webgl');
    const pixel = new Uint8Array(4);
    gl.readPixels(canvas.width >> 1, Math.round(canvas.height * 0.06), 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    return pixel[0] + pixel[1] + pixel[2];
  };
  window.addEventListener('pointerdown', () => {
    window.paced.touch = { before: tree(), askedBefore: window.paced.asked, after: [] };
  }, true);
  window.addEventListener('pointerdown', () => {
    const touch = window.paced.touch;
    touch.askedAtOnce = window.paced.asked > touch.askedBefore;
    const next = () => ask(() => {
      touch.after.push({ tree: tree(), drawn: window.paced.drawnHere() });
      if (touch.after.length < 2) next();
    });
    next();
  });
}

test('an idle forge asks for no display frames; a touch, a resize or a key brings them back at once, and a hidden page runs none', async (t) => {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  await context.addInitScript(watchFrames);
  const { page, seen } = await openPage(context);
  await page.goto(`${served.address}?script=fixtures/idle-forge.sim&fresh=1&time=1700000000&start=forge`);
  await firstFrame(page);
  await page.waitForFunction(() => JSON.parse(window.ironvale.tree()).frame >= 30, null, { timeout: 60000, polling: 100 });
  await page.waitForTimeout(500);
  // Sixty frames a second on the game's clock, none of them at the display's frames.
  const idle = () => page.evaluate(() => ({ asked: window.paced.asked, frame: JSON.parse(window.ironvale.tree()).frame,
    millis: performance.now() }));
  const start = await idle();
  await page.waitForTimeout(2000);
  const end = await idle();
  const framesPerSecond = (end.frame - start.frame) * 1000 / (end.millis - start.millis);
  assert.equal(end.asked - start.asked, 0, 'an idle forge asked for display frames');
  // The timer keeps to the sixtieth of a second: one that waits a rounded 16 ms runs the game's
  // clock fast. A busy machine may delay a timer and so drop frames, but never add any, so only
  // the upper bound is tight.
  assert.ok(framesPerSecond < 61.5 && framesPerSecond > 30, `${framesPerSecond.toFixed(1)} frames a second`);
  t.diagnostic(`an idle forge: ${framesPerSecond.toFixed(2)} frames a second from the timer`);

  // A display frame in which no frame of the game ran finds the canvas empty.
  assert.equal(await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve(window.paced.drawnHere())))), 0);

  // Idle again: no display frame asked for a while.
  const untilIdle = () => page.waitForFunction(() => {
    const now = performance.now();
    if (window.paced.asked !== window.paced.lastAsked) [window.paced.lastAsked, window.paced.since] = [window.paced.asked, now];
    return now - window.paced.since > 300;
  }, null, { timeout: 10000, polling: 50 });

  // A resize and a key ask for a display frame as the page hears them, as a touch does: the
  // page's own listeners on the window came first, the test's, added now, run after them, and an
  // idle page asks for none before.
  for (const [what, type, act] of [
    ['a resize', 'resize', () => page.setViewportSize({ width: 460, height: 800 })],
    ['the back key', 'keyup', () => page.keyboard.press('Escape')],  // the popup that asks to leave
    ['the back key again', 'keyup', () => page.keyboard.press('Escape')],  // and it goes
  ]) {
    await untilIdle();
    await page.evaluate((name) => {
      window.paced.heard = { askedBefore: window.paced.asked };
      window.addEventListener(name, () => { window.paced.heard.askedAtOnce = window.paced.asked > window.paced.heard.askedBefore; }, { once: true });
    }, type);
    await act();
    await page.waitForFunction(() => window.paced.heard.askedAtOnce !== undefined, null, { timeout: 5000 });
    assert.ok(await page.evaluate(() => window.paced.heard.askedAtOnce), `${what} did not ask for a display frame`);
  }
  await untilIdle();

  // A press of the MAKE button: the game asks for a display frame as it hears it, and the next
  // one or two show the pressed button.
  const box = await page.locator('#canvas').boundingBox();
  await page.mouse.click(box.x + box.width * 0.5, box.y + box.height * 0.94);
  await page.waitForFunction(() => window.paced.touch !== null && window.paced.touch.after.length === 2, null, { timeout: 5000 });
  const touch = await page.evaluate(() => window.paced.touch);
  assert.ok(touch.askedAtOnce, 'the touch did not ask for a display frame');
  assert.ok(touch.after[1].tree.frame - touch.before.frame <= 2, `frame ${touch.before.frame}, then ${touch.after[1].tree.frame}`);
  assert.ok(touch.after.some((after) => after.drawn > 0), 'no picture in the two display frames after the touch');
  const unnumbered = (tree) => ({ ...tree, frame: 0 });
  assert.notDeepEqual(unnumbered(touch.after[1].tree), unnumbered(touch.before), 'two frames after the touch the tree is as before');

  // A hidden page runs no frames, as the browser's display frames stop for it; shown again, they
  // come back.
  const show = (visible) => page.evaluate((shown) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => !shown });
    document.dispatchEvent(new Event('visibilitychange'));
  }, visible);
  await show(false);
  const hidden = (await idle()).frame;
  await page.waitForTimeout(500);
  assert.equal((await idle()).frame, hidden, 'a hidden page ran frames');
  await show(true);
  await page.waitForFunction((frame) => JSON.parse(window.ironvale.tree()).frame > frame, hidden, { timeout: 5000 });
  assert.deepEqual(seen.errors, []);
  await context.close();
});

// Counts the display's refreshes and, with countFrames, those in which the game ran no frame (its
// frame's number did not move). With standIn, the refreshes stand in for another display's:
// requestAnimationFrame calls back on a grid of hz a second, each refresh's callbacks together as
// a browser's are.
function watchRefreshes({ countFrames, standIn }) {
  const display = { refreshes: 0, withoutFrame: 0 };
  window.display = display;
  let lastFrame = null;
  const refreshed = () => {
    display.refreshes += 1;
    if (!countFrames || window.ironvale?.firstFrameMillis == null) return;
    const frame = JSON.parse(window.ironvale.tree()).frame;
    if (frame === lastFrame) display.withoutFrame += 1;
    lastFrame = frame;
  };
  if (!standIn) {
    const ask = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => ask((moment) => { callback(moment); refreshed(); });
    return;
  }
  const period = 1000 / standIn.hz;
  let waiting = [];
  let lastRefresh = -1;  // the grid's number of the refresh that came last
  window.requestAnimationFrame = (callback) => {
    waiting.push(callback);
    if (waiting.length === 1) {
      const now = performance.now();
      // A timer may fire a little before its moment: the next refresh is the grid's next one.
      lastRefresh = Math.max(lastRefresh + 1, Math.ceil(now / period));
      setTimeout(() => {
        const callbacks = waiting;
        waiting = [];
        const moment = performance.now();
        for (const call of callbacks) call(moment);
        refreshed();
      }, lastRefresh * period - now);
    }
    return 0;
  };
}

// Game frames and refreshes over three seconds of a busy forge, which draws at every frame.
async function busyForgeRates(watching) {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  await context.addInitScript(watchRefreshes, watching);
  const { page, seen } = await openPage(context);
  await page.goto(`${served.address}?script=fixtures/busy-forge.sim&fresh=1&time=1700000000&start=forge`);
  await firstFrame(page);
  await page.waitForFunction(() => JSON.parse(window.ironvale.tree()).frame >= 30, null, { timeout: 60000, polling: 100 });
  const sample = () => page.evaluate(() => ({ frame: JSON.parse(window.ironvale.tree()).frame,
    refreshes: window.display.refreshes, withoutFrame: window.display.withoutFrame, millis: performance.now() }));
  const start = await sample();
  await page.waitForTimeout(3000);
  const end = await sample();
  assert.deepEqual(seen.errors, []);
  await context.close();
  const seconds = (end.millis - start.millis) / 1000;
  const refreshes = end.refreshes - start.refreshes;
  return { refreshes, withoutFrame: end.withoutFrame - start.withoutFrame,
    framesPerSecond: (end.frame - start.frame) / seconds, refreshesPerSecond: refreshes / seconds };
}

test('a display faster than sixty a second runs the game at sixty frames a second, one at sixty a frame at every refresh', async (t) => {
  const fast = await busyForgeRates({ countFrames: false, standIn: { hz: 120 } });
  t.diagnostic(`at 120 Hz: ${fast.refreshesPerSecond.toFixed(1)} refreshes and ${fast.framesPerSecond.toFixed(1)} game frames a second`);
  // The stand-in display did refresh faster than the game's clock, or the test shows nothing.
  assert.ok(fast.refreshesPerSecond > 80, `${fast.refreshesPerSecond.toFixed(1)} refreshes a second`);
  // A busy machine may drop frames but never adds any: only the upper bound is tight.
  assert.ok(fast.framesPerSecond < 62 && fast.framesPerSecond > 30, `${fast.framesPerSecond.toFixed(1)} game frames a second`);

  // At the display's own rate, every refresh runs a game frame, one a little early on the game's
  // count included. On a loaded machine one that comes straight after a late one may not, so the
  // bound only catches a pacer that skips refreshes as a rule (every other one is half of them).
  const own = await busyForgeRates({ countFrames: true, standIn: null });
  t.diagnostic(`the display itself: ${own.refreshesPerSecond.toFixed(1)} refreshes and ${own.framesPerSecond.toFixed(1)} ` +
    `game frames a second, ${own.withoutFrame} refreshes without a game frame`);
  assert.ok(own.refreshes > 30, `${own.refreshes} refreshes`);
  assert.ok(own.withoutFrame <= own.refreshes * 0.2, `${own.withoutFrame} of ${own.refreshes} refreshes without a game frame`);
});
