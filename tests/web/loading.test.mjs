// A first visit as a phone makes it, through the server scripts/web.sh runs: the loading picture
// before any of the page's code, the first frame after no more than the first scenes' bytes, and
// a load that fails said in the player's language.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serveSite, launch, openPage, firstFrame } from './harness.mjs';

const kFirstFrameBudget = 1.2e6;  // bytes as served before the first frame
const kPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

let served, browser;
before(async () => { served = await serveSite(); browser = await launch(); });
after(async () => { await browser?.close(); served?.close(); });

// The bytes each request brought over the wire (its body as sent, compressed or not), with the
// time it began.
function countBytes(page) {
  const requests = [];
  page.on('requestfinished', async (request) => {
    const sizes = await request.sizes();
    requests.push({ url: request.url(), started: request.timing().startTime, bytes: sizes.responseBodySize + sizes.responseHeadersSize });
  });
  return requests;
}

test('the first frame comes after the first scenes alone, within the budget', async (t) => {
  const context = await browser.newContext(kPhone);
  const { page, seen } = await openPage(context);
  const requests = countBytes(page);
  await page.goto(`${served.address}?fresh=1`);
  await firstFrame(page);
  const frameAt = await page.evaluate(() => performance.timeOrigin + window.ironvale.firstFrameMillis);
  await page.waitForFunction(() => window.ironvale.assetsComplete, null, { timeout: 60000 });
  await page.waitForTimeout(200);  // the last requests' sizes
  const before = requests.filter((r) => r.started < frameAt);
  const total = (list) => list.reduce((sum, r) => sum + r.bytes, 0);
  const names = before.map((r) => new URL(r.url).pathname);
  assert.ok(!names.some((name) => name.endsWith('.pack')), `the stream began before the first frame: ${names}`);
  assert.ok(total(before) <= kFirstFrameBudget, `${total(before)} bytes before the first frame: ${names}`);
  assert.ok(requests.some((r) => r.url.endsWith('/ironvale-assets.pack')), 'the rest never streamed in');
  assert.deepEqual(seen.errors, []);
  t.diagnostic(`bytes before the first frame: ${total(before)} (budget ${kFirstFrameBudget}); the whole visit: ${total(requests)}`);
  // Each streamed file is its own bytes of its pack, as the index lays them end to end, every
  // language's included.
  const streamed = await page.evaluate(async () => {
    const parts = await (await fetch('ironvale-assets.json')).json();
    const wrong = [];
    let files = 0;
    for (const part of parts) {
      const pack = new Uint8Array(await (await fetch(part.pack)).arrayBuffer());
      let at = 0;
      for (const [path, bytes] of part.files) {
        const kept = window.FS.readFile(`/assets/${path}`);
        const expected = pack.subarray(at, at + bytes);
        if (kept.length !== bytes || kept.some((byte, i) => byte !== expected[i])) wrong.push(path);
        at += bytes;
        files += 1;
      }
      if (at !== pack.length) wrong.push(`${part.pack}: ${pack.length - at} bytes beyond its files`);
    }
    return { files, languages: parts.map((part) => part.language), wrong };
  });
  assert.ok(streamed.files > 1, 'a stream of more than one file');
  assert.deepEqual(streamed.languages, [null, 'ko', 'en', 'ja']);
  assert.deepEqual(streamed.wrong, []);
  // Each picture in the pack of the language it speaks: English and Japanese by their names,
  // Korean under the plain name of a picture that has them, and one of every language under its
  // plain name too.
  const parts = await (await fetch(new URL('ironvale-assets.json', served.address))).json();
  const packOf = (wanted) => parts.find((part) => part.files.some(([path]) => path === wanted))?.language;
  for (const [picture, language] of [['ingame/tutorial1.png', 'ko'], ['ingame/engtutorial1.png', 'en'],
    ['ingame/japtutorial1.png', 'ja'], ['number/goldchar.png', 'ko'], ['ingame/engendchar.png', 'en'],
    ['ingame/gold.png', null], ['sound/gamebackground.mp3', null]]) {
    assert.equal(packOf(picture), language, picture);
  }
  await context.close();
});

test('the player\'s language streams before the other languages, which still come', async () => {
  // The page's language as it knows it before the game starts: the lang option, or the browser's.
  const cases = [{ query: '&lang=1', own: 'eng' }, { query: '&lang=9', own: 'jap' }, { locale: 'ko-KR', own: 'kor' }];
  for (const c of cases) {
    const context = await browser.newContext({ ...kPhone, locale: c.locale });
    const page = await context.newPage();
    const events = [];  // "asked NAME" and "came NAME" of the language packs, as they happen
    const language = (request) => /ironvale-assets\.(\w+)\.pack$/.exec(request.url())?.[1];
    page.on('request', (request) => { if (language(request)) events.push(`asked ${language(request)}`); });
    page.on('requestfinished', (request) => { if (language(request)) events.push(`came ${language(request)}`); });
    await page.goto(`${served.address}?fresh=1${c.query || ''}`);
    await page.waitForFunction(() => window.ironvale?.assetsComplete, null, { timeout: 60000 });
    await page.waitForTimeout(100);  // the last requests' ends
    const others = ['kor', 'eng', 'jap'].filter((name) => name !== c.own);
    const came = events.indexOf(`came ${c.own}`);
    assert.ok(came >= 0, `${c.own}: ${events}`);
    for (const other of others) {
      const asked = events.indexOf(`asked ${other}`);
      assert.ok(asked > came && events.includes(`came ${other}`), `${c.own} first: ${events}`);
    }
    await context.close();
  }
});

test('the loading picture shows before any code runs, and stays until the first frame', async () => {
  const context = await browser.newContext(kPhone);
  await context.route('**/*.js', (route) => route.abort());  // no script ever arrives
  const page = await context.newPage();
  await page.goto(`${served.address}?fresh=1`, { waitUntil: 'domcontentloaded' });
  const loading = page.locator('#loading');
  assert.ok(await loading.isVisible(), 'no loading picture');
  assert.equal(await page.evaluate(() => typeof window.ironvale), 'undefined');
  assert.match(await loading.innerText(), /ironvale/);
  const picture = await page.evaluate(() => {
    const style = getComputedStyle(document.body);
    const bar = document.querySelector('#loading .bar').getBoundingClientRect();
    return { background: style.backgroundImage + style.backgroundColor, barWidth: bar.width };
  });
  assert.ok(!/rgb\(0, 0, 0\)\s*$/.test(picture.background) && picture.barWidth > 0, JSON.stringify(picture));
  await context.close();
});

test('a load that fails says what failed, in the player\'s language', async () => {
  const cases = [
    { name: 'no network', lang: 9, route: (route) => route.request().url().endsWith('.wasm') ? route.abort('internetdisconnected') : route.continue(), kind: 'offline', text: /ネットワーク/ },
    { name: 'a missing file', lang: 8, route: (route) => route.request().url().endsWith('.data') ? route.fulfill({ status: 404 }) : route.continue(), kind: 'missing', text: /서버에 게임 파일이 없습니다.*ironvale-web\.data/ },
    { name: 'WebGL refused', lang: 1, script: () => { HTMLCanvasElement.prototype.getContext = () => null; }, kind: 'webgl', text: /WebGL/ },
  ];
  for (const c of cases) {
    const context = await browser.newContext(kPhone);
    if (c.route) await context.route('**/*', c.route);
    if (c.script) await context.addInitScript(c.script);
    const page = await context.newPage();
    await page.goto(`${served.address}?fresh=1&lang=${c.lang}`);
    await page.waitForSelector(`#loading[data-failed="${c.kind}"]`, { timeout: 20000 });
    assert.match(await page.locator('#loading-text').innerText(), c.text, c.name);
    await context.close();
  }
});

test('the server sends the site alone, each file with its type, compressed where the browser takes it', async () => {
  const get = (name, headers = {}) => fetch(new URL(name, served.address), { headers });
  // Nothing above the site (a server that unquoted the path would step out of it), and the
  // compressed copies only in their files' place.
  for (const name of ['..%2Fnative%2FCMakeCache.txt', '..%2F..%2Fscripts%2Fweb.sh', 'ironvale-web.wasm.br', 'index.html.gz']) {
    assert.equal((await get(name)).status, 404, name);
  }
  const types = { '': 'text/html', 'ironvale-web.wasm': 'application/wasm', 'ironvale-web.js': 'text/javascript',
    'style.css': 'text/css', 'ironvale.webmanifest': 'application/manifest+json', 'icon-192.png': 'image/png',
    'ironvale-assets.json': 'application/json' };
  for (const [name, type] of Object.entries(types)) {
    const response = await get(name);
    assert.equal(response.status, 200, name);
    assert.ok(response.headers.get('content-type').startsWith(type), `${name}: ${response.headers.get('content-type')}`);
    assert.equal(response.headers.get('cache-control'), 'no-cache', name);
  }
  // node's fetch asks for br and gzip and unpacks them: the raw header tells which came.
  const { request } = await import('node:http');
  const encoding = (accept) => new Promise((resolve, reject) => {
    request(new URL('ironvale-web.wasm', served.address), { headers: { 'Accept-Encoding': accept } }, (response) => {
      response.resume();
      resolve(response.headers['content-encoding'] || 'none');
    }).on('error', reject).end();
  });
  assert.deepEqual([await encoding('gzip, deflate, br'), await encoding('gzip'), await encoding('identity')], ['br', 'gzip', 'none']);
  const tag = (await get('style.css')).headers.get('etag');
  assert.equal((await get('style.css', { 'If-None-Match': tag })).status, 304);
});
