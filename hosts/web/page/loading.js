'use strict';
// The loading picture (drawn by index.html alone, before any script): its bar follows the bytes of
// the program and the first scenes' data as they arrive, and a load that fails says what failed in
// the player's language: no network on a first visit, a file the server lacks, WebGL refused.
window.ironvaleLoading = (() => {
  const texts = {
    en: {
      loading: 'Loading\u2026',
      offline: 'No network. The first visit needs one to fetch the game; after that it plays offline. Connect and reload the page.',
      missing: 'A file of the game is missing on the server ({file}). Reload the page in a while.',
      webgl: 'This browser does not let the page draw (WebGL is off or refused). Turn on hardware acceleration or try another browser.',
      failed: 'The game did not start ({file}). Reload the page.',
      secondTab: 'ironvale is already open in another tab of this browser. Play on there, or close it and reload this page.',
    },
    ko: {
      loading: '불러오는 중\u2026',
      offline: '네트워크에 연결되어 있지 않습니다. 처음 한 번은 게임을 받기 위해 네트워크가 필요하며, 그 뒤에는 오프라인으로도 할 수 있습니다. 연결한 뒤 페이지를 다시 불러오세요.',
      missing: '서버에 게임 파일이 없습니다 ({file}). 잠시 뒤 페이지를 다시 불러오세요.',
      webgl: '이 브라우저에서는 게임을 그릴 수 없습니다 (WebGL이 꺼져 있거나 거부됨). 하드웨어 가속을 켜거나 다른 브라우저를 사용해 보세요.',
      failed: '게임이 시작되지 않았습니다 ({file}). 페이지를 다시 불러오세요.',
      secondTab: 'ironvale이 이 브라우저의 다른 탭에서 이미 열려 있습니다. 그 탭에서 계속하거나, 그 탭을 닫고 이 페이지를 다시 불러오세요.',
    },
    ja: {
      loading: '読み込み中\u2026',
      offline: 'ネットワークにつながっていません。初回はゲームの取得にネットワークが必要です。その後はオフラインでも遊べます。接続してからページを再読み込みしてください。',
      missing: 'サーバーにゲームのファイルがありません（{file}）。しばらくしてからページを再読み込みしてください。',
      webgl: 'このブラウザではゲームを描画できません（WebGLが無効か拒否されています）。ハードウェアアクセラレーションを有効にするか、別のブラウザをお試しください。',
      failed: 'ゲームが始まりませんでした（{file}）。ページを再読み込みしてください。',
      secondTab: 'ironvaleはこのブラウザの別のタブですでに開いています。そちらで遊ぶか、そのタブを閉じてからこのページを再読み込みしてください。',
    },
  };
  // The page's lang option, as the runner reads it: Korean 8 or ko, Japanese 9 or ja.
  const byCode = { 8: 'ko', 9: 'ja', ko: 'ko', ja: 'ja' };

  const box = document.getElementById('loading');
  const bar = document.getElementById('loading-bar');
  const line = document.getElementById('loading-text');
  const query = new URLSearchParams(location.search);

  function language() {
    if (query.has('lang')) return byCode[query.get('lang')] || 'en';
    const device = (navigator.language || '').toLowerCase();
    if (device.startsWith('ko')) return 'ko';
    if (device.startsWith('ja')) return 'ja';
    return 'en';
  }
  const words = texts[language()];
  document.documentElement.lang = language();
  line.textContent = words.loading;

  const expected = new Map();  // url -> bytes, the totals the bar is drawn against
  const received = new Map();
  function draw() {
    let total = 0, got = 0;
    for (const [url, bytes] of expected) {
      total += bytes;
      got += Math.min(bytes, received.get(url) || 0);
    }
    bar.style.width = `${total > 0 ? (100 * got / total).toFixed(1) : 0}%`;
    box.dataset.bytes = `${got}`;
  }

  // A load that went wrong, as the player reads it; the console keeps the details.
  class LoadError extends Error {
    constructor(kind, file) {
      super(`${kind}: ${file}`);
      this.kind = kind;
      this.file = file;
    }
  }

  // The whole file, counted into the bar as it arrives. `bytes` is its size unpacked (the server
  // may send it compressed; the reader sees it unpacked).
  async function fetchCounted(url, bytes) {
    expected.set(url, bytes);
    draw();
    let response;
    try {
      response = await fetch(url);
    } catch (error) {
      throw new LoadError('offline', url);  // fetch fails only when nothing answered
    }
    if (!response.ok) throw new LoadError('missing', `${url}: ${response.status}`);
    const reader = response.body.getReader();
    const chunks = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      length += value.length;
      received.set(url, length);
      draw();
    }
    const whole = new Uint8Array(length);
    let at = 0;
    for (const chunk of chunks) {
      whole.set(chunk, at);
      at += chunk.length;
    }
    return whole.buffer;
  }

  function webglRefused() {
    const probe = document.createElement('canvas');
    return !(probe.getContext('webgl') || probe.getContext('experimental-webgl'));
  }

  function fail(kind, file = '') {
    const text = (words[kind] || words.failed).replace('{file}', file);
    box.hidden = false;
    box.classList.add('failed');
    box.dataset.failed = kind;
    line.textContent = text;
  }

  function done() { box.hidden = true; }

  // A notice of the page's own (not a failed load), in the player's language.
  function say(kind) { return words[kind]; }

  return { fetchCounted, webglRefused, fail, done, say, LoadError, language };
})();
