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

test('a damaged save is set aside, kept as it was, and the player told', async () => {
  const context = await browser.newContext({ viewport });
  const damaged = Array.from(Buffer.from('this is not a save of ours, and it is not SQLite either'));
  const writer = await openPage(context);
  await writer.page.goto(`${served.address}?fresh=1`);
  await firstFrame(writer.page);
  await writer.page.evaluate((bytes) => new Promise((resolve, reject) => {
    const opening = indexedDB.open('ironvale', 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore('files');
    opening.onsuccess = () => {
      const transaction = opening.result.transaction('files', 'readwrite');
      transaction.objectStore('files').put(new Uint8Array(bytes), 'ironvale.store');
      transaction.oncomplete = () => { opening.result.close(); resolve(); };
      transaction.onerror = () => reject(transaction.error);
    };
  }), damaged);
  await writer.page.close();

  const { page } = await load(context, 'time=1700000000');
  await page.waitForSelector('#notice:not([hidden])');
  assert.match(await page.locator('#notice').innerText(), /About your save/);
  await page.evaluate(() => window.ironvale.saved());
  const files = await savedFiles(page);
  const aside = Object.keys(files).filter((name) => name.startsWith('ironvale.store.broken-'));
  assert.equal(aside.length, 1, Object.keys(files).join(', '));
  assert.deepEqual(files[aside[0]], damaged);
  assert.equal(Buffer.from(files['ironvale.store'].slice(0, 15)).toString(), 'SQLite format 3');
  await context.close();
});

// Puts records into the page's IndexedDB as another program (or a damaged profile) might.
function putRecords(page, records) {
  return page.evaluate((entries) => new Promise((resolve, reject) => {
    const opening = indexedDB.open('ironvale', 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore('files');
    opening.onsuccess = () => {
      const transaction = opening.result.transaction('files', 'readwrite');
      for (const [name, value] of entries) {
        transaction.objectStore('files').put(value && value.bytes ? new Uint8Array(value.bytes) : value, name);
      }
      transaction.oncomplete = () => { opening.result.close(); resolve(); };
      transaction.onerror = () => reject(transaction.error);
    };
  }), records);
}

// Every record as it is: name -> {bytes} for bytes, else the value itself.
function rawRecords(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const opening = indexedDB.open('ironvale', 1);
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const store = opening.result.transaction('files').objectStore('files');
      const keys = store.getAllKeys(), values = store.getAll();
      values.onsuccess = () => {
        const records = {};
        keys.result.forEach((key, i) => {
          const value = values.result[i];
          records[key] = value instanceof Uint8Array ? { bytes: Array.from(value) } : value;
        });
        opening.result.close();
        resolve(records);
      };
    };
  }));
}

async function seededLoad(context, records) {
  const writer = await openPage(context);
  await writer.page.goto(`${served.address}?fresh=1`);
  await firstFrame(writer.page);
  await putRecords(writer.page, records);
  await writer.page.close();
  return load(context, 'script=fixtures/keep.sim&time=1000000');
}

test('records that are not the page\'s own are left alone and kept', async () => {
  const context = await browser.newContext({ viewport });
  const foreign = [['sub/x', { bytes: [1, 2, 3] }], ['..', { bytes: [4, 5] }], ['.', 'a note']];
  const { page, seen } = await seededLoad(context, foreign);
  assert.equal(await page.evaluate(() => window.ironvale.stopped), false, seen.lines.join('\n'));
  assert.ok(await page.evaluate(() => window.ironvale.saved()));
  const records = await rawRecords(page);
  for (const [name, value] of foreign) assert.deepEqual(records[name], value, name);
  assert.equal(Buffer.from(records['ironvale.store'].bytes.slice(0, 15)).toString(), 'SQLite format 3');
  await page.close();
  assert.equal((await storeDump(context))['ironvale.web.kept'], 42);
  await context.close();
});

test('a save or journal record that is not what the page wrote is set aside and the player told', async () => {
  const cases = [
    { what: 'the save as a string', name: 'ironvale.store', value: 'ironvale.store', told: /a fresh game starts/ },
    { what: 'the save as null', name: 'ironvale.store', value: null, told: /a fresh game starts/ },
    { what: 'the save as an object', name: 'ironvale.store', value: { pages: 3 }, told: /a fresh game starts/ },
    { what: 'the journal as a string', name: 'ironvale.store-wal', value: 'frames', told: /last moments of play were lost/ },
  ];
  for (const c of cases) {
    const context = await browser.newContext({ viewport });
    const { page, seen } = await seededLoad(context, [[c.name, c.value]]);
    await page.waitForSelector('#notice:not([hidden])');
    assert.match(await page.locator('#notice').innerText(), c.told, c.what);
    assert.ok(await page.evaluate(() => window.ironvale.saved()), c.what);
    const records = await rawRecords(page);
    const aside = Object.keys(records).filter((name) => name.startsWith('ironvale.store.broken-'));
    assert.equal(aside.length, 1, `${c.what}: ${Object.keys(records).join(', ')}\n${seen.lines.join('\n')}`);
    assert.ok(aside[0].endsWith(c.name.slice('ironvale.store'.length)), aside[0]);
    assert.deepEqual(records[aside[0]], c.value, c.what);
    await context.close();
  }
});

test('a journal whose last frames are damaged tells the player that the last moments were lost', async () => {
  const context = await browser.newContext({ viewport });
  const first = await load(context, 'script=fixtures/keep.sim&time=1000000');
  assert.ok(await first.page.evaluate(() => window.ironvale.saved()));
  const records = await rawRecords(first.page);
  await first.page.close();
  const journal = records['ironvale.store-wal'];
  assert.ok(journal && journal.bytes.length > 32 + 24, 'the save\'s last commits are in its journal');
  journal.bytes[journal.bytes.length - 100] ^= 0x10;
  const { page } = await seededLoad(context, [['ironvale.store-wal', journal]]);
  await page.waitForSelector('#notice:not([hidden])');
  assert.match(await page.locator('#notice').innerText(), /ends in damage: the last moments of play were lost/);
  await context.close();
});

test('full storage is told at once, keeps the last saved frame whole, and saving resumes with nothing lost', async () => {
  const context = await browser.newContext({ viewport });
  // The browser's storage full: every put refused as a full quota refuses it, until it is freed.
  await context.addInitScript(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      if (window.storageFull) throw new DOMException('the quota is full', 'QuotaExceededError');
      return put.apply(this, args);
    };
  });
  const { page } = await load(context, 'script=fixtures/keep.sim&time=1000000');
  assert.ok(await page.evaluate(() => window.ironvale.saved()));
  const kept = await rawRecords(page);
  await page.evaluate(() => { window.storageFull = true; });
  for (let value = 43; value <= 47; ++value) {
    assert.ok(await page.evaluate((v) => window.ironvale.command(`set ironvale.web.kept ${v}\nframes 1`), value));
    await page.evaluate(() => window.ironvale.afterFrame());
  }
  await page.waitForSelector('#notice.lasting:not([hidden])');
  assert.match(await page.locator('#notice').innerText(), /Progress is not being saved[\s\S]*cannot be saved in this browser now/);
  assert.equal(await page.evaluate(() => window.ironvale.saved()), false, 'nothing said to be kept');
  assert.deepEqual(await rawRecords(page), kept, 'the last saved frame, whole');

  await page.evaluate(() => { window.storageFull = false; });
  await page.waitForFunction(() => /works again/.test(document.getElementById('notice').innerText), null, { timeout: 5000 });
  assert.ok(await page.evaluate(() => window.ironvale.saved()));
  await page.close();
  assert.equal((await storeDump(context))['ironvale.web.kept'], 47);
  await context.close();
});
