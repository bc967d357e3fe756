'use strict';
// The page's start: reads its options, makes sure this is the only tab playing the save, lets in a
// new version of the site that is waiting, loads the save, fetches the program and the first
// scenes' data (the loading bar counts their bytes) and a script when one was asked for, then
// starts the program on a canvas that keeps the portrait shape of a phone and is as sharp as the
// screen. The other pictures and sounds stream in after the first frame (a script waits for them
// all: it plays as the native runner does), and once all are there the site is kept for offline
// play.
//
//   index.html                       the game, on the browser's save
//   index.html?script=URL            a runner script played on the save; each dump one console line
//     &time=SECONDS &lang=N &start=forge|app   the runner's options of the same names
//     &fresh=1                       a fresh save in memory: the browser's save is not touched
//     &stream=later                  the script starts before the streamed pictures, as a game does
//   after the script the game goes on, and ironvale.command('dump log') in the console runs more
(() => {
  const kWidth = 9, kHeight = 16;  // the shape of the phone the game was drawn for
  const kScriptWindow = [720, 1280];  // the runner's window, so that a script plays as it does there
  const kStorePath = '/save/ironvale.store';
  const kLock = 'ironvale-save';

  const query = new URLSearchParams(location.search);
  const scriptUrl = query.get('script');
  const fresh = query.get('fresh') === '1';
  // A game streams its pictures after its first frame; a script waits for them all (it plays as
  // the native runner does), unless asked to meet its screens before their pictures as a game may.
  const streamsAfterFirstFrame = scriptUrl === null || query.get('stream') === 'later';
  const canvas = document.getElementById('canvas');
  const vault = window.ironvaleVault;
  const audio = window.ironvaleAudio;
  const overlay = window.ironvaleOverlay;
  const loading = window.ironvaleLoading;
  const stream = window.ironvaleStream;
  const offline = window.ironvaleOffline;

  // The language the device speaks, in the engine's codes: Korean 8, Japanese 9, else English.
  function deviceLanguage() {
    const language = (navigator.language || '').toLowerCase();
    if (language.startsWith('ko')) return 8;
    if (language.startsWith('ja')) return 9;
    return 1;
  }

  // The canvas's box: the largest 9:16 rectangle in the window inside its safe area (the body's
  // padding keeps clear of a notch).
  function fit() {
    const style = getComputedStyle(document.body);
    const inner = (size, a, b) => size - parseFloat(style[a]) - parseFloat(style[b]);
    const width = inner(window.innerWidth, 'paddingLeft', 'paddingRight');
    const height = Math.min(inner(window.innerHeight, 'paddingTop', 'paddingBottom'), width * kHeight / kWidth);
    canvas.style.width = `${Math.floor(height * kWidth / kHeight)}px`;
    canvas.style.height = `${Math.floor(height)}px`;
    return [Math.floor(height * kWidth / kHeight), Math.floor(height)];
  }

  // Its drawing buffer: the box in device pixels, with the shape exact.
  function bufferSize(box) {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(kWidth, Math.round(box[0] * ratio / kWidth) * kWidth);
    return [width, width * kHeight / kWidth];
  }

  function programArguments(window) {
    const args = ['--window', `${window[0]}x${window[1]}`, '--lang', query.get('lang') || `${deviceLanguage()}`];
    if (query.has('time')) args.push('--time', query.get('time'));
    if (query.has('start')) args.push('--start', query.get('start'));
    if (!fresh) args.push('--store', kStorePath);
    if (scriptUrl !== null) args.push('/script.sim');
    return args;
  }

  // The save is played by one tab at a time: a second one would mix its writes into the first's.
  // A page that is being reloaded lets go of the save a moment after its successor asks for it,
  // so the answer "taken" is believed only after a few tries.
  const kLockTries = 12, kLockWaitMillis = 250;
  async function holdTheSave() {
    if (!navigator.locks) return true;  // an old browser: nothing to ask
    for (let attempt = 1; attempt <= kLockTries; attempt += 1) {
      const held = await new Promise((resolve) => {
        navigator.locks.request(kLock, { ifAvailable: true }, (lock) => {
          resolve(lock !== null);
          return lock === null ? undefined : new Promise(() => {});  // held until the tab closes
        });
      });
      if (held) return true;
      await new Promise((resolve) => setTimeout(resolve, kLockWaitMillis));
    }
    return false;
  }

  const api = {
    firstFrameMillis: null,
    stopped: false,  // the program did not start (the console's error says why)
    log(line) { console.log(line); },
    openUrl(url) {
      if (!/^https?:\/\//i.test(url)) return false;
      window.open(url, '_blank', 'noopener,noreferrer');
      return true;
    },
    afterFrame() { if (!fresh) vault.afterFrame(window.FS); },
    storeNotice(text, lasting) { overlay.storeNotice(text, lasting); },
    showAd(method) { overlay.showAd(method); },
    firstFrame() {
      if (api.firstFrameMillis !== null) return;
      api.firstFrameMillis = performance.now();
      document.body.dataset.firstFrame = `${Math.round(api.firstFrameMillis)}`;
      loading.done();
      if (streamsAfterFirstFrame) streamAfterFirstFrame();
    },
    assetsComplete: false,  // every streamed picture and sound is in the program's files
    audio,
    // Resolves once every write to the save so far is kept (for tests and before leaving).
    saved() { return fresh ? Promise.resolve() : vault.settled(window.FS); },
    tree() { return window.Module.ccall('ironvale_tree', 'string', [], []); },
    // After a script: more of the runner's commands, e.g. ironvale.command('dump store').
    command(lines) { return window.Module.ccall('ironvale_command', 'number', ['string'], [lines]) === 1; },
  };
  window.ironvale = api;

  // A streamed file into the program's assets folder.
  function writeAsset(path, bytes) {
    const FS = window.FS;
    const slash = path.lastIndexOf('/');
    if (slash > 0) FS.mkdirTree(`/assets/${path.slice(0, slash)}`);
    FS.writeFile(`/assets/${path}`, bytes);
  }

  // The files that came since the last frame are looked for again by the pictures that missed them
  // (once a frame at most), so a screen reached before its pictures is drawn as they come.
  let arrivalPending = false;
  function arrived() {
    if (arrivalPending) return;
    arrivalPending = true;
    requestAnimationFrame(() => {
      arrivalPending = false;
      window.Module.ccall('ironvale_assets_arrived', null, [], []);
    });
  }

  // Until the stream ends, a picture not there yet is on its way, not missing.
  const picturesStreaming = (streaming) => window.Module.ccall('ironvale_assets_streaming', null, ['number'], [streaming ? 1 : 0]);
  function streamAfterFirstFrame() {
    stream.fetchAll((path, bytes) => {
      writeAsset(path, bytes);
      arrived();
    }, loading.language()).then(() => {
      picturesStreaming(false);
      api.assetsComplete = true;
      return offline.keep();
    }).catch((error) => {
      picturesStreaming(false);
      console.error(`ironvale: the pictures after the first scenes did not all come: ${error.message}`);
    });
  }

  async function boot() {
    if (loading.webglRefused()) {
      loading.fail('webgl');
      api.stopped = true;
      return;
    }
    const box = fit();
    const size = scriptUrl !== null ? kScriptWindow : bufferSize(box);
    let files = {};
    if (!fresh) {
      if (!(await holdTheSave())) {
        loading.done();
        overlay.refuse(loading.say('secondTab'));
        api.stopped = true;
        console.warn('ironvale: the save is open in another tab; this one does not start');
        return;
      }
      if (await offline.takeWaitingVersion()) return;
      files = await vault.load();
    }
    const bytes = (name) => Number(document.body.dataset[name]) || 0;
    const program = [loading.fetchCounted('ironvale-web.wasm', bytes('wasmBytes')),
      loading.fetchCounted('ironvale-web.data', bytes('dataBytes'))];
    let script = null;
    if (scriptUrl !== null) {
      const response = await fetch(new URL(scriptUrl, location.href));
      if (!response.ok) throw new Error(`cannot fetch the script ${scriptUrl}: ${response.status}`);
      script = new Uint8Array(await response.arrayBuffer());
    }
    // A script plays on every picture, as the native runner does: it waits for the stream.
    const streamed = [];
    if (!streamsAfterFirstFrame) {
      await stream.fetchAll((path, data) => streamed.push([path, data]), loading.language());
      api.assetsComplete = true;
      offline.keep();
    }
    const [wasm, data] = await Promise.all(program);
    const call = (name, types) => (...args) => window.Module.ccall(name, null, types, args);
    const game = {
      touch: call('ironvale_touch', ['number', 'number', 'number', 'number']),
      back() {
        if (overlay.isOpen()) overlay.back(); else call('ironvale_key', ['number'])(window.ironvaleInput.backKey);
      },
      visible(shown) {
        audio.setBackground(!shown);
        call('ironvale_visible', ['number'])(shown ? 1 : 0);
        // Going to the background commits the store, and a hidden page draws no more frames:
        // the save is kept now, not after the next frame. Closing the tab hides it first.
        if (!shown) api.afterFrame();
      },
    };
    overlay.setReporter((code) => call('ironvale_host_event', ['number'])(code));
    window.Module = {
      canvas,
      arguments: programArguments(size),
      wasmBinary: wasm,
      getPreloadedPackage: () => data,
      print(line) { console.log(line); },
      // The program's own errors come through ironvale_page_error; what else it writes to its
      // error stream (the store's reports, say) is a warning.
      printErr(line) { console.warn(line); },
      preRun: [() => {
        const FS = window.FS;
        vault.mount(FS, files);
        for (const [path, content] of streamed) writeAsset(path, content);
        if (script !== null) FS.writeFile('/script.sim', script);
        audio.attach((path) => FS.readFile(path));
      }],
      onRuntimeInitialized() {
        if (streamsAfterFirstFrame) picturesStreaming(true);  // before the program starts
        window.ironvaleInput.attach(canvas, game);
      },
    };
    window.addEventListener('resize', fit);
    const code = document.createElement('script');
    code.src = 'ironvale-web.js';
    code.onerror = () => loading.fail('missing', 'ironvale-web.js');
    document.body.appendChild(code);
  }

  boot().catch((error) => {
    console.error(`ironvale: ${error && error.message ? error.message : error}`);
    if (error instanceof loading.LoadError) loading.fail(error.kind, error.file);
    else loading.fail('failed', error && error.message ? error.message : `${error}`);
  });
})();
