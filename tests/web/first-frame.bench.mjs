// Benchmark figures of the page, printed, not judged: the first frame of a first visit on a phone
// over a link of 10 Mbit/s with 40 ms of latency (Chromium's network emulation), served as
// scripts/web.sh serves it, the bytes that came before it, and the WebAssembly heap the page
// grows to in a game from the logo to the forge. Medians of a few runs. With
// IRONVALE_WEB_SITE_BEFORE naming another build's site, its first visits alternate with this one's.
//
//   node first-frame.bench.mjs [RUNS]
import { serve, serveSite, launch, openPage, firstFrame, site } from './harness.mjs';

const runs = Number(process.argv[2] || 5);
const kLink = { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 };
const kUnthrottled = { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 };
const kPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${Math.round(value)} ms`;

// One first visit over the throttled link: when the first frame and the first paint came, and
// the bytes of the requests begun before the first frame.
async function firstVisit(browser, address) {
  const context = await browser.newContext(kPhone);
  const { page } = await openPage(context);
  const requests = [];
  page.on('requestfinished', async (request) => {
    const sizes = await request.sizes();
    requests.push({ started: request.timing().startTime, bytes: sizes.responseBodySize + sizes.responseHeadersSize });
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', kLink);
  await page.goto(`${address}?fresh=1`);
  const frame = await firstFrame(page, 120000);
  const paint = await page.evaluate(() => performance.getEntriesByName('first-paint')[0]?.startTime ?? NaN);
  const frameAt = await page.evaluate(() => performance.timeOrigin + window.ironvale.firstFrameMillis);
  await cdp.send('Network.emulateNetworkConditions', kUnthrottled);
  await page.waitForTimeout(500);  // the sizes of the last requests before the frame
  const bytes = requests.filter((r) => r.started < frameAt).reduce((sum, r) => sum + r.bytes, 0);
  await context.close();
  return { frame, paint, bytes };
}

async function heapAfterTheForge(browser, address) {
  const context = await browser.newContext(kPhone);
  const { page } = await openPage(context);
  await page.goto(`${address}?script=fixtures/tour.sim&fresh=1&time=1700000000`);
  await firstFrame(page, 120000);
  await page.waitForFunction(() => JSON.parse(window.ironvale.tree()).frame >= 900, null, { timeout: 120000, polling: 250 });
  const heap = await page.evaluate(() => window.Module.HEAP8.length);
  await context.close();
  return heap;
}

const builds = [['this build', site]];
if (process.env.IRONVALE_WEB_SITE_BEFORE) builds.push(['before', process.env.IRONVALE_WEB_SITE_BEFORE]);
const servers = await Promise.all(builds.map(([, folder]) => serveSite(folder)));
const browser = await launch();
try {
  const visits = builds.map(() => []);
  for (let run = 0; run < runs; run += 1) {
    for (let b = 0; b < builds.length; b += 1) visits[b].push(await firstVisit(browser, servers[b].address));
  }
  for (let b = 0; b < builds.length; b += 1) {
    const of = (key) => visits[b].map((visit) => visit[key]);
    console.log(`${builds[b][0]}: first frame over 10 Mbit/s and 40 ms: median ${ms(median(of('frame')))} ` +
      `(runs: ${of('frame').map(ms).join(', ')}; aim 1500 ms); first paint ${ms(median(of('paint')))}; ` +
      `${median(of('bytes'))} bytes before the first frame`);
  }
  const fixtures = await serve();  // the tests' own server, which has the scripts, for this build
  try {
    const heaps = [];
    for (let run = 0; run < Math.min(runs, 3); run += 1) heaps.push(await heapAfterTheForge(browser, fixtures.address));
    console.log(`this build: WebAssembly heap after the logo, the title, the story and the forge: median ${(median(heaps) / 2 ** 20).toFixed(1)} MB`);
  } finally {
    fixtures.server.close();
  }
} finally {
  await browser.close();
  for (const server of servers) server.close();
}
