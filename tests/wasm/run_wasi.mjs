// run_wasi.mjs -- runs a WebAssembly program built for WASI under Node.js's own WASI, as
// a native program runs: its arguments, this process's standard streams, the system's
// temporary directory as /tmp (where the test programs make their files), GoogleTest's
// variables, and its exit status. It is the emulator of the wasm builds, which runs their
// test programs and, in the man and terminal tests, the programs themselves.
//
// usage: node --no-warnings run_wasi.mjs PROGRAM.wasm [ARGUMENT...]
import { readFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { WASI } from 'node:wasi';

const [program, ...args] = process.argv.slice(2);
const env = { TMPDIR: '/tmp' };
for (const [name, value] of Object.entries(process.env)) {
  if (name.startsWith('GTEST_')) {
    env[name] = value;
  }
}
const wasi = new WASI({
  version: 'preview1',
  args: [program, ...args],
  env,
  preopens: { '/tmp': tmpdir() },
  returnOnExit: true,
});
const module = await WebAssembly.compile(await readFile(program));
const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi.wasiImport });
process.exitCode = wasi.start(instance);
