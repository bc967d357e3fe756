'use strict';
// The pictures and sounds beyond the first scenes: stream files of them end to end, each in the
// order a player meets them, listed by ironvale-assets.json ([{pack, language, files: [[path,
// bytes], ...]}, ...]): the pictures every language shows (language null) and each language's own.
// The player's language comes first, beside the pictures of every language; the other languages'
// come after them (a player who changes language offline finds them in the site's copy). Each
// file is handed over as it has arrived whole.
window.ironvaleStream = (() => {
  // Calls onFile(path, bytes) for every file of one stream file, in its order.
  async function fetchPack(part, onFile) {
    const response = await fetch(part.pack);
    if (!response.ok) throw new Error(`${part.pack}: ${response.status}`);
    const reader = response.body.getReader();
    const index = part.files;
    let next = 0;  // the index's next file
    let pending = new Uint8Array(0);  // bytes of files not yet whole
    const handOver = () => {
      while (next < index.length && pending.length >= index[next][1]) {
        const [path, bytes] = index[next];
        onFile(path, pending.slice(0, bytes));
        pending = pending.subarray(bytes);
        next += 1;
      }
    };
    handOver();  // files of no bytes
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      const joined = new Uint8Array(pending.length + value.length);
      joined.set(pending);
      joined.set(value, pending.length);
      pending = joined;
      handOver();
    }
    if (next < index.length) throw new Error(`${part.pack} ended before ${index[next][0]}`);
  }

  // Calls onFile(path, bytes) for every streamed file; `language` is the player's (the loading
  // picture's: 'ko', 'ja' or 'en'). Resolves once all came.
  async function fetchAll(onFile, language) {
    const indexResponse = await fetch('ironvale-assets.json');
    if (!indexResponse.ok) throw new Error(`ironvale-assets.json: ${indexResponse.status}`);
    const parts = await indexResponse.json();
    const players = (part) => part.language === null || part.language === language;
    const each = (list) => Promise.all(list.map((part) => fetchPack(part, onFile)));
    await each(parts.filter(players));
    await each(parts.filter((part) => !players(part)));
  }

  return { fetchAll };
})();
