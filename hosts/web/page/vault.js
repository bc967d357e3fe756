'use strict';
// The save in the browser: the files of the program's save folder, kept in IndexedDB. After a
// frame that wrote to the folder, the whole folder is copied into one IndexedDB transaction, so
// what is kept is always the folder as some finished frame left it, never half of a frame. A copy
// still being written when the next frame writes is followed by one more; a copy the browser
// refuses (its storage full) leaves the last one whole, is told to the player at once, and is
// tried again every second until it is kept.
//
// Only records the page could have written are its own: a plain file name, its bytes. A record
// under another name (a folder's, "..") is not the page's: it is left as it is, never loaded and
// never removed. A record of its own that is not bytes (a string, null, an object) is damage: it
// is set aside under a name of its own, with its companions when it is the save itself, and the
// player is told, as the desktop game sets a damaged file aside.
window.ironvaleVault = (() => {
  const kDatabase = 'ironvale';
  const kFiles = 'files';
  const kFolder = '/save';
  const kRetryMillis = 1000;
  const kCompanions = ['-wal', '-shm', '-journal'];

  let database = null;
  let dirty = false;
  let writing = null;  // the copy under way, a promise
  let failing = false;  // the last copy was refused: told once, tried again until kept
  const ownNames = new Set();  // records this page loaded or wrote: the only ones it may remove

  function tell(text, lasting) {
    if (window.ironvale && window.ironvale.storeNotice) window.ironvale.storeNotice(text, lasting);
    console.warn(`ironvale: ${text}`);
  }

  function request(r) {
    return new Promise((resolve, reject) => {
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
  }

  function done(transaction) {
    return new Promise((resolve, reject) => {
      transaction.oncomplete = () => resolve();
      transaction.onabort = transaction.onerror = () => reject(transaction.error || new Error('aborted'));
    });
  }

  async function open() {
    const opening = indexedDB.open(kDatabase, 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore(kFiles);
    database = await request(opening);
  }

  const isOwnName = (name) => typeof name === 'string' && name !== '' && name !== '.' && name !== '..' &&
    !name.includes('/') && !name.includes('\0');
  const isBytes = (value) => value instanceof Uint8Array || value instanceof ArrayBuffer;

  function stamp() {
    const now = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return `${now.getFullYear()}${two(now.getMonth() + 1)}${two(now.getDate())}-` +
      `${two(now.getHours())}${two(now.getMinutes())}${two(now.getSeconds())}`;
  }

  // A name beside the damaged record that no record has yet: NAME.broken-STAMP, then -2, -3 ...
  function asideName(base, taken) {
    const first = `${base}.broken-${stamp()}`;
    let name = first;
    for (let n = 2; kCompanions.concat(['']).some((suffix) => taken.has(name + suffix)); ++n) name = `${first}-${n}`;
    return name;
  }

  // Every record of the page's own with bytes, as {name: bytes}; damaged ones set aside first.
  async function load() {
    if (!database) await open();
    const reading = database.transaction(kFiles, 'readonly').objectStore(kFiles);
    const [names, contents] = await Promise.all([request(reading.getAllKeys()), request(reading.getAll())]);
    const records = new Map();
    names.forEach((name, i) => { if (isOwnName(name)) records.set(name, contents[i]); });
    const damaged = [...records.keys()].filter((name) => !isBytes(records.get(name)));
    const mains = new Set(damaged.map((name) => kCompanions.reduce((base, suffix) =>
      (base.endsWith(suffix) ? base.slice(0, -suffix.length) : base), name)));
    const moves = new Map();  // record -> the name it is set aside under
    const taken = new Set(names.filter((name) => typeof name === 'string'));
    for (const main of mains) {
      const aside = asideName(main, taken);
      const mainDamaged = damaged.includes(main);
      for (const suffix of [''].concat(kCompanions)) {
        const name = main + suffix;
        // A damaged save takes its journal with it; a damaged journal goes alone.
        if (records.has(name) && (mainDamaged || damaged.includes(name))) moves.set(name, aside + suffix);
      }
      tell(mainDamaged
        ? `the save kept in this browser was not as the game wrote it; it was set aside as "${aside}" and a fresh game starts`
        : `the journal of the save kept in this browser was not as the game wrote it; it was set aside as ` +
          `"${aside}${kCompanions.find((suffix) => damaged.includes(main + suffix))}" and the last moments of play were lost`,
      false);
    }
    if (moves.size > 0) {
      const transaction = database.transaction(kFiles, 'readwrite');
      const store = transaction.objectStore(kFiles);
      for (const [name, aside] of moves) {
        store.put(records.get(name), aside);
        store.delete(name);
      }
      await done(transaction);
    }
    const files = {};
    for (const [name, value] of records) {
      if (moves.has(name)) continue;
      files[name] = new Uint8Array(value instanceof ArrayBuffer ? value : value.buffer.slice(value.byteOffset,
        value.byteOffset + value.byteLength));
      ownNames.add(name);
    }
    for (const name of journalsWithDamagedTails(files)) {
      tell(`the journal "${name}" of the save kept in this browser ends in damage: the last moments of play were lost`, false);
    }
    return files;
  }

  // SQLite's journal (-wal): a header, then frames of a header and a page, each frame summed
  // together with every frame before it since the header's salts were drawn. SQLite reads up to
  // the last whole commit whose sums hold and drops the rest without a word. Frames of an older
  // round (other salts) are what a journal started again over itself leaves, and are no damage;
  // a frame of this round whose sums fail, or a header that is not a journal's, is.
  function journalTailIsDamaged(bytes) {
    if (bytes.length === 0) return false;
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    if (bytes.length < 32) return true;
    const magic = view.getUint32(0);
    if (magic !== 0x377f0682 && magic !== 0x377f0683) return true;
    const bigEndian = magic === 0x377f0683;
    const pageSize = view.getUint32(8) === 1 ? 65536 : view.getUint32(8);
    let first = 0, second = 0;
    const sum = (offset, length) => {
      for (let i = offset; i < offset + length; i += 8) {
        first = (first + view.getUint32(i, !bigEndian) + second) >>> 0;
        second = (second + view.getUint32(i + 4, !bigEndian) + first) >>> 0;
      }
    };
    sum(0, 24);
    if (first !== view.getUint32(24) || second !== view.getUint32(28)) return true;
    const salts = [view.getUint32(16), view.getUint32(20)];
    const frameSize = 24 + pageSize;
    for (let at = 32; at + frameSize <= bytes.length; at += frameSize) {
      // A round starts at the first frame, written with the header: that one is always of it.
      if (view.getUint32(at + 8) !== salts[0] || view.getUint32(at + 12) !== salts[1]) return at === 32;
      sum(at, 8);
      sum(at + 24, pageSize);
      if (first !== view.getUint32(at + 16) || second !== view.getUint32(at + 20)) return true;
    }
    return false;
  }

  function journalsWithDamagedTails(files) {
    return Object.keys(files).filter((name) => name.endsWith('-wal') && journalTailIsDamaged(files[name]));
  }

  // Puts the loaded files into the program's file system before it starts, and watches the
  // folder for writes.
  function mount(FS, files) {
    FS.mkdir(kFolder);
    for (const [name, bytes] of Object.entries(files)) FS.writeFile(`${kFolder}/${name}`, bytes);
    const inFolder = (path) => typeof path === 'string' && path.startsWith(kFolder + '/');
    const watch = (name, pathOf) => {
      const original = FS[name];
      FS[name] = function (...args) {
        if (pathOf(...args)) dirty = true;
        return original.apply(this, args);
      };
    };
    watch('write', (stream) => inFolder(stream && stream.path));
    watch('truncate', (path) => typeof path !== 'string' || inFolder(path));
    watch('ftruncate', () => true);
    watch('unlink', inFolder);
    watch('rename', (from, to) => inFolder(from) || inFolder(to));
  }

  function snapshot(FS) {
    const files = {};
    for (const name of FS.readdir(kFolder)) {
      const path = `${kFolder}/${name}`;
      if (FS.isFile(FS.stat(path).mode)) files[name] = FS.readFile(path);
    }
    return files;
  }

  // The folder as one frame left it: its files put, the page's own records it no longer has
  // removed, every other record left as it is. Nothing of it is kept unless all of it is.
  async function write(files) {
    const transaction = database.transaction(kFiles, 'readwrite');
    const store = transaction.objectStore(kFiles);
    const kept = done(transaction);
    try {
      for (const name of ownNames) if (!(name in files)) store.delete(name);
      for (const [name, bytes] of Object.entries(files)) store.put(bytes, name);
    } catch (error) {
      transaction.abort();  // a put refused at once: none of the frame's other changes may stay
      kept.catch(() => {});
      throw error;
    }
    await kept;
    for (const name of [...ownNames]) if (!(name in files)) ownNames.delete(name);
    for (const name of Object.keys(files)) ownNames.add(name);
  }

  // Called after every frame: copies the folder when a frame wrote to it.
  function afterFrame(FS, retry = false) {
    if (!dirty || writing || !database || (failing && !retry)) return;
    dirty = false;
    writing = write(snapshot(FS))
      .then(() => {
        if (failing) tell('saving in this browser works again', false);
        failing = false;
      })
      .catch((error) => {
        dirty = true;  // the frame's changes are still to be kept
        if (!failing) {
          tell(`progress cannot be saved in this browser now (${error && error.name ? error.name : error}); ` +
            'the game plays on, what was saved last is kept, and saving is tried again every second', true);
        }
        failing = true;
        setTimeout(() => afterFrame(FS, true), kRetryMillis);
      })
      .finally(() => {
        writing = null;
        if (dirty && !failing) afterFrame(FS);
      });
  }

  // Resolves to true once every write so far is kept, to false while the browser refuses them.
  async function settled(FS) {
    while (writing || dirty) {
      if (!writing) {
        if (failing) return false;
        afterFrame(FS);
      }
      await writing;
    }
    return true;
  }

  return { folder: kFolder, load, mount, afterFrame, settled };
})();
