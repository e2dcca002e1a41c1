// wasi.js -- the part of WASI (preview 1) that the programs call: their arguments, their
// standard streams and the end of a run. Built with wasi-libc, a program imports
// args_sizes_get and args_get (payment_schedule, whose main takes its arguments), fd_read,
// fd_write, fd_seek, fd_fdstat_get, fd_close and proc_exit and nothing else, so that is
// all this layer gives; a program that asked for more would fail to instantiate, never
// half run. The page runs the programs through it, and so do the tests, under Node.js.

const ERRNO_SUCCESS = 0;
const ERRNO_BADF = 8;
const ERRNO_SPIPE = 70;
const FILETYPE_UNKNOWN = 0;
const FILETYPE_CHARACTER_DEVICE = 2;

const STDIN = 0;
const STDOUT = 1;
const STDERR = 2;

// The byte arrays a program wrote, one after another, in one.
export function concatenate(output) {
  const all = new Uint8Array(output.reduce((length, bytes) => length + bytes.length, 0));
  let offset = 0;
  for (const bytes of output) {
    all.set(bytes, offset);
    offset += bytes.length;
  }
  return all;
}

// Thrown by proc_exit: the program has ended, with this status.
export class ProgramExit extends Error {
  constructor(status) {
    super(`the program ended with status ${status}`);
    this.status = status;
  }
}

// Runs the program in module, a WebAssembly.Module, from its start:
//   read(memory, at, size)
//                     puts up to size bytes of standard input into memory, a Uint8Array
//                     of the program's memory, at at, and returns how many (0 at the end
//                     of input), or minus a WASI errno when reading fails; it may also
//                     throw, which stops the program where it reads. (Into the memory
//                     itself: a paste of half a million lines is as many reads, and a
//                     Uint8Array made for each cost a third of their time.)
//   write(fd, bytes)  writes a Uint8Array to standard output (fd 1) or standard error
//                     (fd 2), and returns 0 or a WASI errno
//   isTerminal(fd)    whether the stream is a terminal, as the page's are: the C library
//                     then writes each line as it ends, and a file or pipe a buffer at a
//                     time, as a native program would
//   args              the program's arguments, its name first, as strings
// Resolves to the program's exit status. The program runs synchronously, in the task
// that calls this.
export async function runProgram(module, { read, write, isTerminal = () => true, args = [] }) {
  // Each argument in UTF-8 with its terminating zero, as C's argv holds it.
  const encoder = new TextEncoder();
  const argBytes = args.map((arg) => encoder.encode(`${arg}\0`));
  let memory = null;
  // Views of the memory, made again only when the memory has grown into a new buffer: a
  // program reads a paste of half a million lines in as many reads.
  let memoryView = null;
  let memoryBytes = null;
  const view = () => {
    if (memoryView === null || memoryView.buffer !== memory.buffer) {
      memoryView = new DataView(memory.buffer);
      memoryBytes = new Uint8Array(memory.buffer);
    }
    return memoryView;
  };
  const iovec = (iovs, index) => ({
    base: view().getUint32(iovs + 8 * index, true),
    length: view().getUint32(iovs + 8 * index + 4, true),
  });

  const wasi = {
    args_sizes_get(countOut, sizeOut) {
      const data = view();
      data.setUint32(countOut, argBytes.length, true);
      data.setUint32(sizeOut, argBytes.reduce((size, bytes) => size + bytes.length, 0), true);
      return ERRNO_SUCCESS;
    },

    args_get(pointersOut, textOut) {
      const data = view();
      let at = textOut;
      argBytes.forEach((bytes, index) => {
        data.setUint32(pointersOut + 4 * index, at, true);
        memoryBytes.set(bytes, at);
        at += bytes.length;
      });
      return ERRNO_SUCCESS;
    },

    fd_write(fd, iovs, iovsLength, writtenOut) {
      if (fd !== STDOUT && fd !== STDERR) {
        return ERRNO_BADF;
      }
      let written = 0;
      for (let i = 0; i < iovsLength; i++) {
        const { base, length } = iovec(iovs, i);
        if (length > 0) {
          const error = write(fd, new Uint8Array(memory.buffer, base, length).slice());
          if (error !== ERRNO_SUCCESS) {
            return error;
          }
          written += length;
        }
      }
      view().setUint32(writtenOut, written, true);
      return ERRNO_SUCCESS;
    },

    // One read fills the first buffer that has room, with what read gives at once, as a
    // terminal hands over a line: asking again for the next buffer could stop the program
    // before it has used what it was given.
    fd_read(fd, iovs, iovsLength, readOut) {
      if (fd !== STDIN) {
        return ERRNO_BADF;
      }
      const data = view();
      let got = 0;
      for (let i = 0; i < iovsLength; i++) {
        const length = data.getUint32(iovs + 8 * i + 4, true);
        if (length > 0) {
          got = read(memoryBytes, data.getUint32(iovs + 8 * i, true), length);
          if (got < 0) {
            return -got;
          }
          break;
        }
      }
      data.setUint32(readOut, got, true);
      return ERRNO_SUCCESS;
    },

    // A terminal is a character device that cannot seek.
    fd_fdstat_get(fd, statOut) {
      if (fd !== STDIN && fd !== STDOUT && fd !== STDERR) {
        return ERRNO_BADF;
      }
      const stat = view();
      stat.setUint8(statOut, isTerminal(fd) ? FILETYPE_CHARACTER_DEVICE : FILETYPE_UNKNOWN);
      stat.setUint16(statOut + 2, 0, true);
      stat.setBigUint64(statOut + 8, 0n, true);
      stat.setBigUint64(statOut + 16, 0n, true);
      return ERRNO_SUCCESS;
    },

    fd_seek() {
      return ERRNO_SPIPE;
    },

    fd_close() {
      return ERRNO_SUCCESS;
    },

    proc_exit(status) {
      throw new ProgramExit(status);
    },
  };

  // Instantiated at once, in this task: the module is compiled already, and an instance
  // takes a fraction of a millisecond. Asked for in a promise instead, an instance waited
  // some 40 ms, in Chromium and Node.js, behind the engine's own work once a program had
  // run (its optimising compiles), which a schedule, two runs after a report, paid twice.
  const instance = new WebAssembly.Instance(module, { wasi_snapshot_preview1: wasi });
  memory = instance.exports.memory;
  try {
    instance.exports._start();
  } catch (error) {
    if (error instanceof ProgramExit) {
      return error.status;
    }
    throw error;
  }
  return 0;
}
