'use strict';
// The save in the browser: the files of the program's save folder, kept in IndexedDB. After a
// frame that wrote to the folder, the whole folder is copied into one IndexedDB transaction, so
// what is kept is always the folder as some finished frame left it, never half of a frame. A copy
// still being written when the next frame writes is followed by one more.
window.ironvaleVault = (() => {
  const kDatabase = 'ironvale';
  const kFiles = 'files';
  const kFolder = '/save';

  let database = null;
  let dirty = false;
  let writing = null;  // the copy under way, a promise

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

  // Every file of the save as {name: bytes}.
  async function load() {
    if (!database) await open();
    const store = database.transaction(kFiles, 'readonly').objectStore(kFiles);
    const [names, contents] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
    const files = {};
    names.forEach((name, i) => { files[name] = new Uint8Array(contents[i]); });
    return files;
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

  async function write(files) {
    const transaction = database.transaction(kFiles, 'readwrite');
    const store = transaction.objectStore(kFiles);
    store.clear();
    for (const [name, bytes] of Object.entries(files)) store.put(bytes, name);
    await done(transaction);
  }

  // Called after every frame: copies the folder when a frame wrote to it.
  function afterFrame(FS) {
    if (!dirty || writing || !database) return;
    dirty = false;
    writing = write(snapshot(FS))
      .catch((error) => console.warn(`ironvale: the save could not be kept in this browser: ${error}`))
      .finally(() => {
        writing = null;
        if (dirty) afterFrame(FS);
      });
  }

  // Resolves once every write so far is kept.
  async function settled(FS) {
    while (writing || dirty) {
      if (!writing) afterFrame(FS);
      await writing;
    }
  }

  return { folder: kFolder, load, mount, afterFrame, settled };
})();
