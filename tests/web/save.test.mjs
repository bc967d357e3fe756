// The save in the browser: what one load committed is there in the next, one tab at a time, and
// a damaged save is set aside, kept, and the player told.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, openPage, firstFrame, untilScreen } from './harness.mjs';

let served, browser;
before(async () => { served = await serve(); browser = await launch(); });
after(async () => { await browser?.close(); served?.server.close(); });

const viewport = { width: 450, height: 800 };

async function load(context, query) {
  const { page, seen } = await openPage(context);
  await page.goto(`${served.address}?${query}`);
  await firstFrame(page);
  return { page, seen };
}

// Every file the page keeps in IndexedDB, name -> bytes as an array.
function savedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const opening = indexedDB.open('ironvale', 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore('files');
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const store = opening.result.transaction('files').objectStore('files');
      const keys = store.getAllKeys(), values = store.getAll();
      values.onsuccess = () => {
        const files = {};
        keys.result.forEach((key, i) => { files[key] = Array.from(new Uint8Array(values.result[i])); });
        opening.result.close();
        resolve(files);
      };
    };
  }));
}

async function storeDump(context) {
  const { page, seen } = await load(context, 'script=fixtures/dump-store.sim&time=1000000');
  await page.close();
  assert.equal(seen.dumps.length, 1, seen.lines.join('\n'));
  return JSON.parse(seen.dumps[0]).store;
}

test('a value committed in one load is there in the next, from a script and from play', async () => {
  const context = await browser.newContext({ viewport });
  const first = await load(context, 'script=fixtures/keep.sim&time=1000000');
  await first.page.evaluate(() => window.ironvale.saved());
  await first.page.close();
  assert.equal((await storeDump(context))['ironvale.web.kept'], 42);

  // A played game writes its sound settings as the title comes; closing the tab keeps them.
  const played = await load(context, 'time=1700000000');
  assert.ok(await untilScreen(played.page, 'IntroScene'));
  await played.page.evaluate(() => window.ironvale.saved());
  await played.page.close();
  const store = await storeDump(context);
  assert.equal(store['ironvale.web.kept'], 42);
  assert.equal(store.backgroundsoundonoff, 1, JSON.stringify(store));

  // A script on a fresh save in memory leaves the browser's save as it was.
  const reader = await openPage(context);
  await reader.page.goto(`${served.address}?fresh=1`);
  await firstFrame(reader.page);
  const kept = await savedFiles(reader.page);
  const fresh = await load(context, 'script=fixtures/keep.sim&fresh=1&time=1000000');
  await fresh.page.close();
  assert.deepEqual(await savedFiles(reader.page), kept);
  await context.close();
});

test('a second tab of the game is refused while the first plays, and plays once it closes', async () => {
  const context = await browser.newContext({ viewport });
  const first = await load(context, 'time=1700000000');
  const second = await openPage(context);
  await second.page.goto(served.address);
  await second.page.waitForSelector('#overlay[data-refused="1"]');
  assert.match(await second.page.locator('#overlay').innerText(), /already open in another tab/);
  await second.page.waitForTimeout(1000);
  assert.equal(await second.page.evaluate(() => window.ironvale.firstFrameMillis), null);
  assert.deepEqual([...first.seen.errors, ...second.seen.errors], []);

  await first.page.close();
  await second.page.reload();
  await firstFrame(second.page);
  assert.notEqual(await second.page.evaluate(() => window.ironvale.firstFrameMillis), null);
  await context.close();
});

test('a damaged save is set aside with its journal, kept as it was, and the player told', async () => {
  const context = await browser.newContext({ viewport });
  const damaged = Array.from(Buffer.from('this is not a save of ours, and it is not SQLite either'));
  const journal = Array.from(Buffer.from('the journal of that damaged save'));
  const writer = await openPage(context);
  await writer.page.goto(`${served.address}?fresh=1`);
  await firstFrame(writer.page);
  await writer.page.evaluate(([save, itsJournal]) => new Promise((resolve, reject) => {
    const opening = indexedDB.open('ironvale', 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore('files');
    opening.onsuccess = () => {
      const transaction = opening.result.transaction('files', 'readwrite');
      transaction.objectStore('files').put(new Uint8Array(save), 'ironvale.store');
      transaction.objectStore('files').put(new Uint8Array(itsJournal), 'ironvale.store-journal');
      transaction.oncomplete = () => { opening.result.close(); resolve(); };
      transaction.onerror = () => reject(transaction.error);
    };
  }), [damaged, journal]);
  await writer.page.close();

  const { page } = await load(context, 'time=1700000000');
  await page.waitForSelector('#notice:not([hidden])');
  assert.match(await page.locator('#notice').innerText(), /About your save/);
  await page.evaluate(() => window.ironvale.saved());
  const files = await savedFiles(page);
  const names = Object.keys(files).join(', ');
  const aside = Object.keys(files).filter((name) => name.startsWith('ironvale.store.broken-') && !name.endsWith('-journal'));
  assert.equal(aside.length, 1, names);
  assert.deepEqual(files[aside[0]], damaged);
  assert.deepEqual(files[`${aside[0]}-journal`], journal, names);
  // The journal the game moved away is gone from the browser too: beside the fresh save it would
  // be taken for that save's own.
  assert.ok(!('ironvale.store-journal' in files), names);
  assert.equal(Buffer.from(files['ironvale.store'].slice(0, 15)).toString(), 'SQLite format 3');
  await context.close();
});

// A hidden page draws no more frames: what it committed on going to the background is kept all the
// same, and so is a commit made while the copy of the one before was still being written.
test('a commit is kept when the tab is hidden with no frame after it, even one made during a copy', async () => {
  const context = await browser.newContext({ viewport });
  const { page } = await load(context, 'script=fixtures/keep.sim&time=1000000');
  await page.evaluate(() => window.ironvale.saved());
  await page.evaluate(() => {
    const copy = window.ironvale.afterFrame;
    let hiding = false;
    window.ironvale.afterFrame = () => { if (hiding) copy(); };  // the frames' calls stop here
    const show = (visible) => {
      hiding = true;
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => !visible });
      document.dispatchEvent(new Event('visibilitychange'));
      hiding = false;
    };
    window.ironvale.command('set ironvale.web.kept 7');
    show(false);  // the commit, and its copy starts
    show(true);
    window.ironvale.command('set ironvale.web.kept 8');
    show(false);  // before that copy can end: nothing of JavaScript ran in between
  });
  await page.waitForTimeout(1000);  // no frame and no call of the test's: only the page's own copies
  await page.close();
  assert.equal((await storeDump(context))['ironvale.web.kept'], 8);
  await context.close();
});
