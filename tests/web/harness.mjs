// What the page's tests share: the site served on 127.0.0.1 (the built page from build-web/site/, the
// test scripts under /fixtures/), Debian's Chromium drawing WebGL through SwiftShader, and the
// native runner to compare against.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const site = process.env.IRONVALE_WEB_SITE || path.join(root, 'build-web/site');
export const fixtures = path.join(here, 'fixtures');
export const nativeRunner = process.env.IRONVALE_SIM || path.join(root, 'build-web/native/ironvale-sim');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.sim': 'text/plain',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.pack': 'application/octet-stream',
};

// Serves the site and the fixtures; resolves to its address once listening on a free port.
export async function serve() {
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const [base, rest] = url.pathname.startsWith('/fixtures/')
      ? [fixtures, url.pathname.slice('/fixtures/'.length)] : [site, url.pathname.slice(1) || 'index.html'];
    const file = path.join(base, decodeURIComponent(rest));
    try {
      if (!file.startsWith(base + path.sep) || !(await stat(file)).isFile()) throw new Error('no file');
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': body.length, 'Cache-Control': 'no-store' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, address: `http://127.0.0.1:${server.address().port}/` };
}

export async function launch() {
  return chromium.launch({
    executablePath: process.env.IRONVALE_CHROMIUM || '/usr/bin/chromium',
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
}

// A page that keeps its console: every line, the dumps apart, and the errors.
export async function openPage(context) {
  const page = await context.newPage();
  const seen = { dumps: [], errors: [], lines: [] };
  page.on('console', (message) => {
    const text = message.text();
    seen.lines.push(text);
    if (message.type() === 'error') seen.errors.push(text);
    else if (message.type() === 'log' && text.startsWith('{"frame"')) seen.dumps.push(text);
  });
  page.on('pageerror', (error) => seen.errors.push(`page error: ${error.message}`));
  return { page, seen };
}

export async function firstFrame(page, timeout = 60000) {
  await page.waitForFunction(() => window.ironvale && (window.ironvale.firstFrameMillis !== null || window.ironvale.stopped),
    null, { timeout });
  return page.evaluate(() => window.ironvale.firstFrameMillis);
}

// The type of the running scene's first layer ("IntroScene", "GameScene", ...).
export async function runningScreen(page) {
  const tree = JSON.parse(await page.evaluate(() => window.ironvale.tree()));
  const running = tree.scenes[tree.scenes.length - 1];
  return running.children.length > 0 ? running.children[0].type : running.type;
}

// Waits until that screen is running; false when it did not come in time.
export async function untilScreen(page, type, timeout = 20000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    if ((await runningScreen(page)) === type) return true;
    await page.waitForTimeout(200);
  }
  return false;
}

export async function nativeDumps(script, args) {
  const { stdout } = await promisify(execFile)(nativeRunner, [...args, path.join(fixtures, script)],
    { maxBuffer: 64 << 20 });
  return stdout.split('\n').filter((line) => line.length > 0);
}

// The site as scripts/web.sh serves it (hosts/web/site/serve.py: only the site's files, each with
// its content type, compressed copies where the browser takes them), from `folder`, on a free
// port. close() ends the server it started.
export async function serveSite(folder = site) {
  const { createServer: createNetServer } = await import('node:net');
  const { spawn } = await import('node:child_process');
  const probe = createNetServer();
  await new Promise((resolve) => probe.listen(0, '127.0.0.1', resolve));
  const port = probe.address().port;
  await new Promise((resolve) => probe.close(resolve));
  const server = spawn('python3', [path.join(root, 'hosts/web/site/serve.py'), folder, `${port}`], { stdio: 'ignore' });
  const address = `http://127.0.0.1:${port}/`;
  for (let tries = 0; tries < 100; tries += 1) {
    try {
      await fetch(address);
      break;
    } catch {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
  return { address, close: () => server.kill() };
}

// Runs measure(pictures, arg) in the page on PNG pictures the test took (screenshots), each
// decoded there as {data, width, height} with data its RGBA bytes (the browser has the decoder
// node lacks); resolves to what measure returns.
export function measurePixels(page, pngs, measure, arg = null) {
  return page.evaluate(async ([encoded, source, given]) => {
    const pictures = [];
    for (const base64 of encoded) {
      const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      pictures.push({ data: context.getImageData(0, 0, bitmap.width, bitmap.height).data, width: bitmap.width, height: bitmap.height });
    }
    return new Function(`return (${source});`)()(pictures, given);
  }, [pngs.map((png) => png.toString('base64')), measure.toString(), arg]);
}
