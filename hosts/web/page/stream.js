'use strict';
// The pictures and sounds beyond the first scenes: one file of them end to end in the order a
// player meets them (ironvale-assets.pack, its index ironvale-assets.json: [[path, bytes], ...]),
// fetched in one request and handed over one file at a time as each has arrived whole.
window.ironvaleStream = (() => {
  // Calls onFile(path, bytes) for every file in the pack's order; resolves once all came.
  async function fetchAll(onFile) {
    const indexResponse = await fetch('ironvale-assets.json');
    if (!indexResponse.ok) throw new Error(`ironvale-assets.json: ${indexResponse.status}`);
    const index = await indexResponse.json();
    const response = await fetch('ironvale-assets.pack');
    if (!response.ok) throw new Error(`ironvale-assets.pack: ${response.status}`);
    const reader = response.body.getReader();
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
    if (next < index.length) throw new Error(`ironvale-assets.pack ended before ${index[next][0]}`);
  }

  return { fetchAll };
})();
