// Benchmark figures of the page, printed, not judged: the first frame of a first visit on a phone
// over a link of 10 Mbit/s with 40 ms of latency (Chromium's network emulation), served as
// scripts/web.sh serves it, and the WebAssembly heap the page grows to. Medians of a few runs.
//
//   node first-frame.bench.mjs [RUNS]
import { serve, serveSite, launch, openPage, firstFrame } from './harness.mjs';

const runs = Number(process.argv[2] || 5);
const kLink = { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 };
const kPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const site = await serveSite();
const fixtures = await serve();  // the tests' own server, which has the scripts
const browser = await launch();
try {
  const frames = [], paints = [], heaps = [];
  for (let run = 0; run < runs; run += 1) {
    const context = await browser.newContext(kPhone);
    const { page } = await openPage(context);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', kLink);
    await page.goto(`${site.address}?fresh=1`);
    frames.push(await firstFrame(page));
    paints.push(await page.evaluate(() => performance.getEntriesByName('first-paint')[0]?.startTime ?? NaN));
    await cdp.send('Network.emulateNetworkConditions', { ...kLink, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await page.waitForFunction(() => window.ironvale.assetsComplete, null, { timeout: 120000 });
    await context.close();
  }
  for (let run = 0; run < Math.min(runs, 3); run += 1) {
    // The heap after a game from the logo to the forge, every picture there.
    const context = await browser.newContext(kPhone);
    const { page } = await openPage(context);
    await page.goto(`${fixtures.address}?script=fixtures/tour.sim&fresh=1&time=1700000000`);
    await firstFrame(page, 120000);
    await page.waitForFunction(() => JSON.parse(window.ironvale.tree()).frame >= 900, null, { timeout: 120000, polling: 250 });
    heaps.push(await page.evaluate(() => window.Module.HEAP8.length));
    await context.close();
  }
  const ms = (value) => `${Math.round(value)} ms`;
  console.log(`first frame over 10 Mbit/s and 40 ms: median ${ms(median(frames))} (runs: ${frames.map(ms).join(', ')}); aim 1500 ms`);
  console.log(`first paint (the loading picture): median ${ms(median(paints))}`);
  console.log(`WebAssembly heap after the logo, the title, the story and the forge: median ${(median(heaps) / 2 ** 20).toFixed(1)} MB`);
} finally {
  await browser.close();
  site.close();
  fixtures.server.close();
}
