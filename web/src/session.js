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
import { concatenate, runProgram } from './wasi.js';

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
    // A module that fails is the business of the run that waits for it, which comes a task
    // later: until then its failure is nobody's unhandled rejection.
    Promise.resolve(module).catch(() => {});
    this.onChange = onChange;
    // What was entered, as the program reads it: the bytes, one after another, and where
    // each chunk of them ends, a reply with its line end or a part without. One buffer,
    // grown by doubling, and no object a chunk, so that a paste of half a million lines
    // costs a few milliseconds.
    this.buffer = new Uint8Array(1024);
    this.size = 0;
    this.ends = new Offsets();
    this.inputEnded = false;
    this.read = 0; // how many chunks the program has read, in its last run
    // The chunks read, in stretches read one after another with nothing written between
    // them (the blank lines of a paste are one): the first chunk of each, and the prompt
    // they were read at; and the prompt the program waits at.
    this.stretches = new Offsets();
    this.stretchPrompts = [];
    this.waitPrompt = '';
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
    return this.state === 'waiting' ? this.waitPrompt : '';
  }

  // The prompt chunk i was read at, for i below read, and the one the program waits at,
  // for i equal to it.
  promptAt(i) {
    if (i >= this.read) {
      return this.waitPrompt;
    }
    // The last stretch that starts at or before i.
    const starts = this.stretches.values;
    let low = 0;
    let high = this.stretches.length - 1;
    while (low < high) {
      const middle = Math.ceil((low + high) / 2);
      if (starts[middle] <= i) {
        low = middle;
      } else {
        high = middle - 1;
      }
    }
    return this.stretchPrompts[low];
  }

  // The prompt of each chunk read, and the one the program waits at.
  get prompts() {
    return Array.from({ length: this.read + 1 }, (_, i) => this.promptAt(i));
  }

  // What the program has read, for a link to replay: the chunks, and whether it has met
  // the end of input. What was entered and never read (lines pasted past the program's
  // end) is not in it.
  get input() {
    const chunks = [];
    for (let i = 0; i < this.read; i++) {
      chunks.push(this.chunk(i));
    }
    return { chunks, ended: this.endRead };
  }

  // The reply of chunk i, without its line end, or null for a part sent without one: a
  // blank line at no cost, for a paste of many.
  lineAt(i) {
    const start = i === 0 ? 0 : this.ends.values[i - 1];
    const end = this.ends.values[i];
    if (end === start || this.buffer[end - 1] !== 10) {
      return null;
    }
    return end - start === 1 ? '' : decoder.decode(this.buffer.subarray(start, end - 1));
  }

  // Chunk i of what was entered, as text.
  chunk(i) {
    const { values } = this.ends;
    return decoder.decode(this.buffer.subarray(i === 0 ? 0 : values[i - 1], values[i]));
  }

  // Starts the program: its first run, up to its first prompt, at once.
  start() {
    return this.schedule(false);
  }

  // Enters replies, each with its line end (Enter), or, with lineEnd false, the one part
  // of a reply that Ctrl-D sends as it stands.
  send(replies, lineEnd = true) {
    if (this.ended) {
      return this.running;
    }
    // Encoded at once, however many there are, and cut at the line ends, which a reply
    // holds none of.
    if (lineEnd && replies.length === 0) {
      return this.schedule();
    }
    const text = lineEnd ? `${replies.join('\n')}\n` : replies.join('');
    const start = this.size;
    // Room for the text however it encodes: three bytes at most for a UTF-16 unit.
    if (start + 3 * text.length > this.buffer.length) {
      const grown = new Uint8Array(Math.max(2 * this.buffer.length, start + 3 * text.length));
      grown.set(this.buffer.subarray(0, start));
      this.buffer = grown;
    }
    const { written } = encoder.encodeInto(text, this.buffer.subarray(start));
    this.size = start + written;
    const { ends } = this;
    if (!lineEnd) {
      ends.push(this.size);
    } else if (written === text.length) {
      // All ASCII, a byte a character: each reply ends its length and a line end on.
      ends.reserve(replies.length);
      const { values } = ends;
      let end = start;
      for (let i = 0; i < replies.length; i++) {
        end += replies[i].length + 1;
        values[ends.length + i] = end;
      }
      ends.length += replies.length;
    } else {
      this.buffer.subarray(start, this.size).forEach((byte, i) => {
        if (byte === 10) {
          ends.push(start + i + 1);
        }
      });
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
  // A run after something was entered starts in a task of its own, so that what entered it
  // (a paste of a megabyte takes tens of milliseconds to take in) and the run do not hold
  // the page together.
  schedule(ownTask = true) {
    if (this.queued === null) {
      this.queued = this.running.then(ownTask ? nextTask : undefined).then(() => {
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
    const count = this.ends.length;
    const ends = this.ends.values;
    const inputEnded = this.inputEnded;
    const output = [];
    let written = 0;
    // Where each stretch of chunks read with nothing written between them starts, and how
    // much had been written then.
    const stretches = new Offsets();
    const stretchesAt = new Offsets();
    let begun = 0; // how many chunks the program has begun to read
    let endRead = false;
    let chunk = 0;
    let position = 0; // in the bytes entered
    const read = (memory, at, size) => {
      if (chunk < count) {
        const chunkEnd = ends[chunk];
        if (position === (chunk === 0 ? 0 : ends[chunk - 1])) {
          // (Before the first read there is no stretch, and the last is undefined.)
          if (written !== stretchesAt.values[stretchesAt.length - 1]) {
            stretches.push(chunk);
            stretchesAt.push(written);
          }
          begun += 1;
        }
        // One reply at most, as a terminal hands over a line; a short one a byte at a
        // time, as it costs less than a view to copy from.
        const end = Math.min(chunkEnd, position + size);
        const got = end - position;
        if (got <= 16) {
          const { buffer } = this;
          for (let copied = 0; copied !== got; copied++) {
            memory[at + copied] = buffer[position + copied];
          }
        } else {
          memory.set(this.buffer.subarray(position, end), at);
        }
        position = end;
        if (position === chunkEnd) {
          chunk += 1;
        }
        return got;
      }
      if (inputEnded) {
        endRead = true;
        return 0;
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
      status = await runProgram(module, { read, write, args: [this.name] });
    } catch (thrown) {
      if (thrown !== WAITING_FOR_INPUT) {
        error = thrown;
      }
    }
    if (this.ended) {
      return; // interrupted during the run: what it wrote is not shown
    }
    const all = concatenate(output);
    this.transcript = interleave(all, stretchesAt, stretches, begun, this.buffer, ends);
    this.read = begun;
    this.stretches = stretches;
    [this.stretchPrompts, this.waitPrompt] = promptsAt(all, stretchesAt);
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

const nextTask = () => new Promise((resolve) => setTimeout(resolve));

// A list of offsets that grows by doubling: a paste of half a million lines gives as many,
// and a typed array takes them in a tenth of the time an array does.
class Offsets {
  constructor() {
    this.values = new Float64Array(64);
    this.length = 0;
  }

  push(offset) {
    this.reserve(1);
    this.values[this.length] = offset;
    this.length += 1;
  }

  // Room for this many more.
  reserve(more) {
    if (this.length + more > this.values.length) {
      const grown = new Float64Array(Math.max(2 * this.values.length, this.length + more));
      grown.set(this.values.subarray(0, this.length));
      this.values = grown;
    }
  }
}

function nameOf(prompt) {
  return prompt.replace(/\s+/g, ' ').trim();
}


// The program's output with each chunk read put in where it was read. The chunks read
// come in stretches, read one after another with nothing written between them:
// stretches[j] is the first chunk of stretch j, and writtenAt[j] how many bytes had been
// written when it was read; read chunks were read in all; the chunks are the input's
// bytes, each ending at its end in ends. A stretch is decoded whole.
function interleave(all, writtenAt, stretches, read, input, ends) {
  const pieces = [];
  let from = 0; // in the output: what is put in up to here
  let taken = 0; // in the input: the same
  stretches.values.subarray(0, stretches.length).forEach((first, j) => {
    // The chunks read before this stretch, then what was written before it.
    const start = first === 0 ? 0 : ends[first - 1];
    const at = writtenAt.values[j];
    pieces.push(
      decoder.decode(input.subarray(taken, start)),
      decoder.decode(all.subarray(from, at)),
    );
    taken = start;
    from = at;
  });
  const end = read === 0 ? 0 : ends[read - 1];
  pieces.push(decoder.decode(input.subarray(taken, end)), decoder.decode(all.subarray(from)));
  return pieces.join('');
}

// The prompt of each stretch of reads, written before these points of the output, and
// then the prompt the program waits at: what the program wrote on its last line before
// it read, or, where it wrote nothing since its last read (a blank line passed over), the
// prompt of that read.
function promptsAt(all, points) {
  let prompt = '';
  let from = 0;
  const promptBefore = (at) => {
    if (at > from) {
      const written = decoder.decode(all.subarray(from, at));
      prompt = nameOf(written.slice(written.lastIndexOf('\n') + 1));
      from = at;
    }
    return prompt;
  };
  const prompts = Array.from(points.values.subarray(0, points.length), promptBefore);
  return [prompts, promptBefore(all.length)];
}
