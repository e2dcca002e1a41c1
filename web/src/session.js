// session.js -- one run of a program at the page, from its first prompt to its end, with
// no DOM: what the person has entered, and the transcript a terminal would show for it.
//
// The reader. A WASI program reads its standard input synchronously, while the page gets
// its replies as events, and a page cannot wait inside a read. These programs make one
// straight pass and are deterministic, so the page never waits inside one: each time
// something is entered, the program runs again from the start with everything entered so
// far, and the transcript is what it wrote, with each reply echoed where the program read
// it, as a terminal echoes a reply typed at its prompt. Where the program reads past what
// it has been given, the run stops there, with its prompt written: the module writes each
// prompt out before it reads. A run takes a millisecond or two. However much is entered at
// once (a paste of many lines, the replies of a link), it costs one run, and while a run
// is going on, whatever more comes waits for one more run after it.
import { runProgram } from './wasi.js';

// Thrown by a read that has nothing yet: the run stops there.
const WAITING_FOR_INPUT = Symbol('waiting for input');

const encoder = new TextEncoder();
const decoder = new TextDecoder();

export class Session {
  // name: the program's name; module: its WebAssembly.Module, or a promise of it;
  // onChange(session): called after each run that changed what the session shows; first:
  // what the program writes before it first reads, where that is known already (the
  // page's first screen), to show until the first run.
  constructor(name, module, onChange = () => {}, { first = '' } = {}) {
    this.name = name;
    this.module = module;
    this.onChange = onChange;
    this.chunks = []; // what was entered: each a reply with its line end, or a part without
    this.bytes = []; // the same, encoded as the program reads them
    this.inputEnded = false;
    this.read = 0; // how many chunks the program has read, in its last run
    this.prompts = []; // for each chunk read, the prompt it was read at, and the one it waits at
    this.endRead = false; // whether the program has met the end of input
    this.transcript = first; // what a terminal shows: the output, each reply echoed in place
    this.state = 'starting'; // then 'waiting', or at the end 'exited', 'interrupted', 'failed'
    this.status = null; // the exit status, once the program has exited
    this.error = null; // what stopped a program that failed
    this.runs = 0;
    this.queued = null; // the run that will take in what came during the current one
    this.running = Promise.resolve();
  }

  get ended() {
    return this.state === 'exited' || this.state === 'interrupted' || this.state === 'failed';
  }

  // The line the program waits on: its prompt, once the program waits.
  get prompt() {
    return this.state === 'waiting'
      ? this.transcript.slice(this.transcript.lastIndexOf('\n') + 1)
      : '';
  }

  // The prompt the program waits at, as a name for the reply field: the words of the last
  // prompt it wrote, without the spaces that pad it, on whatever line the reply is typed.
  get promptName() {
    return this.state === 'waiting' ? this.prompts[this.read] : '';
  }

  // What the program has read, for a link to replay: the chunks, and whether it has met
  // the end of input. What was entered and never read (lines pasted past the program's
  // end) is not in it.
  get input() {
    return { chunks: this.chunks.slice(0, this.read), ended: this.endRead };
  }

  // Starts the program: its first run, up to its first prompt.
  start() {
    return this.schedule();
  }

  // Enters replies, each with its line end (Enter), or, with lineEnd false, the one part
  // of a reply that Ctrl-D sends as it stands.
  send(replies, lineEnd = true) {
    if (this.ended) {
      return this.running;
    }
    // Encoded at once, however many there are, and cut at the line ends, which a reply
    // holds none of.
    const chunks = lineEnd ? replies.map((reply) => `${reply}\n`) : [replies.join('')];
    const bytes = encoder.encode(chunks.join(''));
    let start = 0;
    for (const chunk of chunks) {
      const end = lineEnd ? bytes.indexOf(10, start) + 1 : bytes.length;
      this.chunks.push(chunk);
      this.bytes.push(bytes.subarray(start, end));
      start = end;
    }
    return this.schedule();
  }

  // Ends the input: the program's next read past what it has meets the end.
  endInput() {
    if (this.ended) {
      return this.running;
    }
    this.inputEnded = true;
    return this.schedule();
  }

  // Stops the program where it stands, as Ctrl-C does at a terminal.
  interrupt() {
    if (this.ended) {
      return;
    }
    this.state = 'interrupted';
    this.transcript += '^C\n';
    this.onChange(this);
  }

  // One more run after the current one, shared by everything that comes meanwhile.
  schedule() {
    if (this.queued === null) {
      this.queued = this.running.then(() => {
        this.queued = null;
        return this.run();
      });
      this.running = this.queued;
    }
    return this.queued;
  }

  async run() {
    let module;
    try {
      module = await this.module;
    } catch (error) {
      this.state = 'failed'; // the program could not be compiled
      this.error = error;
      this.onChange(this);
      return;
    }
    if (this.ended) {
      return; // ended before this run: stopped, or while the program was being compiled
    }
    const count = this.chunks.length;
    const inputEnded = this.inputEnded;
    const output = [];
    let written = 0;
    const readAt = []; // how much had been written when each chunk was first read
    let endRead = false;
    let chunk = 0;
    let position = 0;
    const read = (size) => {
      if (chunk < count) {
        const bytes = this.bytes[chunk];
        if (position === 0) {
          readAt.push(written);
        }
        // One reply at most, as a terminal hands over a line.
        const end = Math.min(bytes.length, position + size);
        const part = bytes.subarray(position, end);
        position = end;
        if (position === bytes.length) {
          chunk += 1;
          position = 0;
        }
        return part;
      }
      if (inputEnded) {
        endRead = true;
        return new Uint8Array(0);
      }
      throw WAITING_FOR_INPUT;
    };
    const write = (fd, bytes) => {
      output.push(bytes);
      written += bytes.length;
      return 0;
    };
    let status = null;
    let error = null;
    this.runs += 1;
    try {
      status = await runProgram(module, { read, write });
    } catch (thrown) {
      if (thrown !== WAITING_FOR_INPUT) {
        error = thrown;
      }
    }
    if (this.ended) {
      return; // interrupted during the run: what it wrote is not shown
    }
    const all = concatenate(output);
    this.transcript = interleave(all, readAt, this.chunks);
    this.read = readAt.length;
    this.prompts = promptsAt(all, [...readAt, all.length]);
    this.endRead = endRead;
    if (error !== null) {
      this.state = 'failed';
      this.error = error;
    } else if (status !== null) {
      this.state = 'exited';
      this.status = status;
    } else {
      this.state = 'waiting';
    }
    this.onChange(this);
  }
}

function nameOf(prompt) {
  return prompt.replace(/\s+/g, ' ').trim();
}

function concatenate(output) {
  const all = new Uint8Array(output.reduce((length, bytes) => length + bytes.length, 0));
  let offset = 0;
  for (const bytes of output) {
    all.set(bytes, offset);
    offset += bytes.length;
  }
  return all;
}

// The program's output with each chunk read put in where it was read: readAt[i] is how
// many bytes had been written when chunk i was first read.
function interleave(all, readAt, chunks) {
  const pieces = [];
  let from = 0;
  readAt.forEach((at, i) => {
    pieces.push(decoder.decode(all.subarray(from, at)), chunks[i]);
    from = at;
  });
  pieces.push(decoder.decode(all.subarray(from)));
  return pieces.join('');
}

// The prompt of each read, at these points of the output: what the program wrote on its
// last line before it read, or, where it wrote nothing since its last read (a blank line
// passed over), the prompt of that read.
function promptsAt(all, points) {
  const prompts = [];
  let prompt = '';
  let from = 0;
  for (const at of points) {
    const written = decoder.decode(all.subarray(from, at));
    if (written !== '') {
      prompt = nameOf(written.slice(written.lastIndexOf('\n') + 1));
    }
    prompts.push(prompt);
    from = at;
  }
  return prompts;
}
