// run_program.mjs -- runs one of the programs, built for WebAssembly, through the web
// page's own WASI layer (web/src/wasi.js), as a native program runs: standard input and
// output are this process's, and its exit status is the program's. The dialogue tests
// run the programs so, byte for byte as on Linux.
//
// usage: node run_program.mjs PROGRAM.wasm [ARGUMENT...]
import { readFileSync, readSync, writeSync } from 'node:fs';
import { basename } from 'node:path';
import { isatty } from 'node:tty';
import { runProgram } from '../../web/src/wasi.js';

// The WASI numbers of the errors that reading or writing the standard streams can meet.
const WASI_ERRNO = { EAGAIN: 6, EBADF: 8, EINTR: 27, EIO: 29, EISDIR: 31, ENOSPC: 51, EPIPE: 64 };
const wasiErrno = (error) => WASI_ERRNO[error.code] ?? WASI_ERRNO.EIO;

const module = new WebAssembly.Module(readFileSync(process.argv[2]));

const read = (memory, at, size) => {
  for (;;) {
    try {
      return readSync(0, memory, at, size, null);
    } catch (error) {
      if (error.code !== 'EAGAIN') {
        return -wasiErrno(error);
      }
    }
  }
};

const write = (fd, bytes) => {
  for (let offset = 0; offset < bytes.length; ) {
    try {
      offset += writeSync(fd, bytes, offset);
    } catch (error) {
      if (error.code !== 'EAGAIN') {
        return wasiErrno(error);
      }
    }
  }
  return 0;
};

process.exitCode = await runProgram(module, {
  read,
  write,
  isTerminal: isatty,
  args: [basename(process.argv[2], '.wasm'), ...process.argv.slice(3)],
});
