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
  // In the player's language, as the loading picture speaks it.
  const japanese = await openPage(context);
  await japanese.page.goto(`${served.address}?lang=9`);
  await japanese.page.waitForSelector('#overlay[data-refused="1"]');
  assert.match(await japanese.page.locator('#overlay').innerText(), /別のタブですでに開いています/);
  await japanese.page.close();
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

// The names of this second and the next ones taken already: the damaged save and its journal go to
// the first name free for both, and the records there keep what they held.
test('a damaged save record takes its journal along to a free name and replaces no record', async () => {
  const context = await browser.newContext({ viewport });
  const two = (n) => String(n).padStart(2, '0');
  const stamp = (d) => `${d.getFullYear()}${two(d.getMonth() + 1)}${two(d.getDate())}-` +
    `${two(d.getHours())}${two(d.getMinutes())}${two(d.getSeconds())}`;
  const now = Date.now();
  const earlier = Array.from({ length: 20 }, (_, s) => [`ironvale.store.broken-${stamp(new Date(now + 1000 * s))}`, { bytes: [9, s] }]);
  const journal = { bytes: [1, 2, 3] };
  const { page } = await seededLoad(context, [['ironvale.store', 'not bytes'], ['ironvale.store-wal', journal], ...earlier]);
  await page.waitForSelector('#notice:not([hidden])');
  assert.ok(await page.evaluate(() => window.ironvale.saved()));
  const records = await rawRecords(page);
  const names = Object.keys(records).join(', ');
  for (const [name, value] of earlier) assert.deepEqual(records[name], value, `${name} in ${names}`);
  const taken = new Set(earlier.map(([name]) => name));
  const aside = Object.keys(records).filter((name) => name.startsWith('ironvale.store.broken-') && !taken.has(name) &&
    !name.endsWith('-wal'));
  assert.equal(aside.length, 1, names);
  assert.equal(records[aside[0]], 'not bytes', names);
  assert.deepEqual(records[`${aside[0]}-wal`], journal, names);
  assert.notDeepEqual(records['ironvale.store-wal'], journal, 'the journal beside the fresh save is its own');
  await context.close();
});

test('a journal whose last frames are damaged tells the player that the last moments were lost', async () => {
  const context = await browser.newContext({ viewport });
  const first = await load(context, 'script=fixtures/keep.sim&time=1000000');
  assert.ok(await first.page.evaluate(() => window.ironvale.saved()));
  const records = await rawRecords(first.page);
  await first.page.close();
  const journal = records['ironvale.store-wal'];
  assert.ok(journal && journal.bytes.length > 32 + 24, 'the save\'s last commits are in its journal');
  // A journal as the game wrote it is no damage.
  const sound = await load(context, 'script=fixtures/keep.sim&time=1000000');
  assert.ok(await sound.page.evaluate(() => window.ironvale.saved()));
  await sound.page.close();
  assert.deepEqual(sound.seen.lines.filter((line) => /ends in damage/.test(line)), []);
  journal.bytes[journal.bytes.length - 100] ^= 0x10;
  const { page } = await seededLoad(context, [['ironvale.store-wal', journal]]);
  await page.waitForSelector('#notice:not([hidden])');
  assert.match(await page.locator('#notice').innerText(), /ends in damage: the last moments of play were lost/);
  await context.close();
});

// A context whose storage the test fills: while window.storageFull is set, every put is refused as
// a full quota refuses it.
async function fillableContext() {
  const context = await browser.newContext({ viewport });
  await context.addInitScript(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      if (window.storageFull) throw new DOMException('the quota is full', 'QuotaExceededError');
      return put.apply(this, args);
    };
  });
  return context;
}

test('full storage is told at once, keeps the last saved frame whole, and saving resumes with nothing lost', async () => {
  const context = await fillableContext();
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

// The last change the browser refused is kept by the page's own tries even when nothing is written
// after it: a hidden page writes nothing more.
test('a change refused on full storage is kept once there is room, with nothing written after it', async () => {
  const context = await fillableContext();
  const { page } = await load(context, 'script=fixtures/keep.sim&time=1000000');
  assert.ok(await page.evaluate(() => window.ironvale.saved()));
  await page.evaluate(() => {
    window.storageFull = true;
    window.ironvale.command('set ironvale.web.kept 51');
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));  // its commit, and the copy refused
  });
  await page.waitForSelector('#notice.lasting:not([hidden])');
  await page.evaluate(() => { window.storageFull = false; });
  await page.waitForFunction(() => /works again/.test(document.getElementById('notice').innerText), null, { timeout: 5000 });
  await page.close();
  assert.equal((await storeDump(context))['ironvale.web.kept'], 51);
  await context.close();
});
