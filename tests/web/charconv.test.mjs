// The web build brings its own to_chars(float) and from_chars(double) (hosts/web/compat), for the
// runner prints every dump with them: compiled by Emscripten and by the native compiler, the same
// program writes and reads the same numbers exactly alike.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { root } from './harness.mjs';

const run = promisify(execFile);
const program = path.join(root, 'tests/web/charconv/numbers.cpp');

test('the web build writes and reads numbers as the native library does', async () => {
  const dir = await mkdtemp(path.join(tmpdir(), 'ironvale-charconv-'));
  try {
    await run('g++', ['-std=c++20', '-O1', program, '-o', path.join(dir, 'native')]);
    const env = { ...process.env, EMSDK_PYTHON: process.env.EMSDK_PYTHON || '/usr/bin/python3',
      NODE_PATH: process.env.NODE_PATH || '/usr/share/nodejs' };
    await run('em++', ['-std=c++20', '-O1', '-include', path.join(root, 'hosts/web/compat/FloatCharconv.h'), program,
      '-sENVIRONMENT=node', '-sWASM_ASYNC_COMPILATION=0', '-sSINGLE_FILE=1', '-o', path.join(dir, 'web.js')], { env });
    const native = (await run(path.join(dir, 'native'), [], { maxBuffer: 16 << 20 })).stdout;
    const web = (await run(process.execPath, [path.join(dir, 'web.js')], { maxBuffer: 16 << 20 })).stdout;
    assert.ok(native.split('\n').length > 10000, 'the program printed too little');
    const nativeLines = native.split('\n'), webLines = web.split('\n');
    const differ = nativeLines.map((line, i) => [line, webLines[i]]).filter(([a, b]) => a !== b);
    assert.deepEqual(differ.slice(0, 10), [], `${differ.length} lines differ`);
    assert.equal(webLines.length, nativeLines.length);
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
});
