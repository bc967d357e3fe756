// The page as an app: its manifest names what a home screen needs, one visit is enough to play
// with the network gone (the save kept), and a new version of the site replaces the old whole,
// only when a page starts, never under a game.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, rm, symlink, unlink, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { serveSite, launch, openPage, firstFrame, site } from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

test('the manifest names the app, its start, its shape, its colours and its icons', async () => {
  const served = await serveSite();
  try {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${served.address}?fresh=1`, { waitUntil: 'domcontentloaded' });
    const href = await page.locator('link[rel="manifest"]').getAttribute('href');
    const response = await page.request.get(new URL(href, served.address).href);
    assert.match(response.headers()['content-type'], /^application\/manifest\+json/);
    const manifest = await response.json();
    assert.ok(manifest.name && manifest.short_name && manifest.start_url, JSON.stringify(manifest));
    assert.ok(['standalone', 'fullscreen'].includes(manifest.display));
    assert.equal(manifest.orientation, 'portrait');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/i);
    assert.match(manifest.background_color, /^#[0-9a-f]{6}$/i);
    const icons = manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose || 'any'}`);
    for (const wanted of ['192x192 any', '512x512 any', '512x512 maskable']) assert.ok(icons.includes(wanted), `${icons}`);
    for (const icon of manifest.icons) {
      const picture = await page.request.get(new URL(icon.src, served.address).href);
      assert.equal(picture.status(), 200, icon.src);
      const bytes = await picture.body();
      // The PNG's own header gives the size the manifest says.
      assert.equal(`${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`, icon.sizes, icon.src);
    }
    await context.close();
  } finally {
    served.close();
  }
});

// The browser's saved files, as the page's vault keeps them: each name with its bytes.
function savedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const opening = indexedDB.open('ironvale', 1);
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const store = opening.result.transaction('files').objectStore('files');
      const names = store.getAllKeys();
      const files = store.getAll();
      files.onsuccess = () => {
        resolve(JSON.stringify(names.result.map((name, i) => [name, Array.from(new Uint8Array(files.result[i])).join(',')])));
        opening.result.close();
      };
      files.onerror = () => reject(files.error);
    };
  }));
}

async function keptForOffline(page) {
  await page.waitForFunction(() => window.ironvale.assetsComplete, null, { timeout: 60000 });
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
    }
    return registration.active.state;
  });
}

// A first visit on a phone-sized page, played to its first frame and kept whole by the worker.
async function firstVisitKept(served) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
  const { page, seen } = await openPage(context);
  await page.goto(served.address);
  await firstFrame(page);
  await keptForOffline(page);
  return { context, page, seen };
}

test('after one visit the game opens with the network gone, on its save', async () => {
  const served = await serveSite();
  try {
    const { context, page, seen } = await firstVisitKept(served);
    await page.evaluate(() => window.ironvale.saved());
    const saved = await savedFiles(page);
    assert.notEqual(saved, '[]', 'the first visit kept no save');
    await context.setOffline(true);
    await page.reload();
    await firstFrame(page);
    assert.equal(await page.evaluate(() => window.ironvale.stopped), false);
    await page.waitForFunction(() => window.ironvale.assetsComplete, null, { timeout: 60000 });
    assert.equal(await savedFiles(page), saved);
    assert.deepEqual(seen.errors, []);
    await context.close();
  } finally {
    served.close();
  }
});

// A second version of the built site: every file as it is, but a new version name and a marked
// stream.js, so that where each file came from shows.
async function secondVersion(folder) {
  await cp(site, folder, { recursive: true });
  // A file changed here loses its compressed copies, which would still hold the first version.
  const rewrite = async (name, change) => {
    await rm(path.join(folder, `${name}.br`), { force: true });
    await rm(path.join(folder, `${name}.gz`), { force: true });
    await writeFile(path.join(folder, name), change(await readFile(path.join(site, name), 'utf8')));
  };
  await rewrite('stream.js', (text) => `${text}\n// version 2\n`);
  const version = /data-version="([0-9a-f]+)"/.exec(await readFile(path.join(site, 'index.html'), 'utf8'))[1];
  for (const name of ['worker.js', 'index.html']) await rewrite(name, (text) => text.replaceAll(version, 'second'));
}

test('a new version replaces the whole site when a page starts, never under a game', async () => {
  const scratch = await mkdtemp(path.join(os.tmpdir(), 'ironvale-update-'));
  const current = path.join(scratch, 'site');
  await symlink(site, current);
  const served = await serveSite(current);
  try {
    const { context, page, seen } = await firstVisitKept(served);
    const first = await page.evaluate(() => document.body.dataset.version);

    // The server now has the second version; the page playing keeps the first, whole.
    await secondVersion(path.join(scratch, 'second'));
    await unlink(current);
    await symlink(path.join(scratch, 'second'), current);
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await page.waitForFunction(async () => (await navigator.serviceWorker.getRegistration()).waiting !== null, null,
      { timeout: 60000, polling: 250 });
    await page.waitForTimeout(1000);  // time enough for a version that would not wait to take over
    const playing = await page.evaluate(async () => ({
      version: document.body.dataset.version,
      stream: (await (await fetch('stream.js')).text()).includes('version 2'),
      waiting: (await navigator.serviceWorker.getRegistration()).waiting !== null,
    }));
    assert.deepEqual(playing, { version: first, stream: false, waiting: true });

    // The next start takes the second version, all of it, and the first one's copy goes.
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.version === 'second', null, { timeout: 30000 });
    await firstFrame(page);
    const updated = await page.evaluate(async () => ({
      stream: (await (await fetch('stream.js')).text()).includes('version 2'),
      caches: await caches.keys(),
    }));
    assert.deepEqual(updated, { stream: true, caches: ['ironvale-second'] });
    assert.deepEqual(seen.errors, []);
    await context.close();
  } finally {
    served.close();
    await rm(scratch, { recursive: true, force: true });
  }
});
