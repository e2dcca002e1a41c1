// main.js -- the page: the two programs, built for WebAssembly, in a terminal.
//
// The reader. A WASI program reads its standard input synchronously, while the page gets
// the keys as events, and a page cannot wait inside a read. These programs make one
// straight pass and are deterministic, so the page never waits inside one: each time a
// line is entered, it runs the program again from the start with every line so far, and
// writes to the terminal only the output it has not shown yet. Where the program reads
// past the lines it has, the run stops there; its prompt is on the screen by then,
// because the module writes each prompt out before it reads. A run takes a millisecond
// or two, so a dialogue of a few lines costs nothing a person could notice.
//
// The line discipline is a terminal's in its usual line mode: typed characters echo,
// Backspace takes back the last one, Enter sends the line, Ctrl-D sends what is typed of
// it, and ends the input when the line is empty; a paste is typed character by
// character. The page's own words stay outside the terminal, so that nothing the program
// did not write shows in it.
import { Terminal } from '@xterm/xterm';
import { runProgram } from './wasi.js';

const ENTER = '\r';
const LINE_FEED = '\n';
const BACKSPACE = '\x7f';
const CONTROL_H = '\b';
const CONTROL_C = '\x03';
const CONTROL_D = '\x04';

const encoder = new TextEncoder();

// Thrown by a read that has no line yet: the run stops there.
const WAITING_FOR_INPUT = Symbol('waiting for input');

function programModule(name) {
  const text = document.getElementById(`program-${name}`).textContent.trim();
  const bytes = Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  return WebAssembly.compile(bytes);
}

function concatenate(chunks) {
  const all = new Uint8Array(chunks.reduce((length, chunk) => length + chunk.length, 0));
  let offset = 0;
  for (const chunk of chunks) {
    all.set(chunk, offset);
    offset += chunk.length;
  }
  return all;
}

// One run of a program at the terminal, from its first prompt to its end.
class Session {
  constructor(name, module, terminal, onEnd) {
    this.name = name;
    this.module = module;
    this.terminal = terminal;
    this.onEnd = onEnd;
    this.input = new Uint8Array(0); // every byte entered so far
    this.inputEnded = false;
    this.line = ''; // the line being typed, not yet sent
    this.shown = 0; // how many bytes of the program's output are on the screen
    this.status = null; // the exit status, once the program has ended
  }

  // Runs the program from the start on the input so far, and shows what is new.
  async run() {
    const output = [];
    let position = 0;
    const read = (size) => {
      if (position < this.input.length) {
        // A line at most, as a terminal hands one over.
        const newline = this.input.indexOf(10, position);
        const end = Math.min(newline < 0 ? this.input.length : newline + 1, position + size);
        const chunk = this.input.subarray(position, end);
        position = end;
        return chunk;
      }
      if (this.inputEnded) {
        return new Uint8Array(0);
      }
      throw WAITING_FOR_INPUT;
    };
    const write = (fd, bytes) => {
      output.push(bytes);
      return 0;
    };
    let status = null;
    try {
      status = await runProgram(this.module, { read, write });
    } catch (error) {
      if (error !== WAITING_FOR_INPUT) {
        throw error;
      }
    }
    const written = concatenate(output);
    this.terminal.write(written.subarray(this.shown));
    this.shown = written.length;
    if (status !== null) {
      this.status = status;
      this.onEnd(this);
    }
  }

  send(text) {
    this.input = concatenate([this.input, encoder.encode(text)]);
    return this.run();
  }

  // Takes what the terminal gives for the keys typed or pasted, one character at a time.
  async type(data) {
    for (const character of data) {
      if (this.status !== null) {
        return;
      }
      if (character === ENTER || character === LINE_FEED) {
        this.terminal.write('\r\n');
        const line = this.line;
        this.line = '';
        await this.send(`${line}\n`);
      } else if (character === BACKSPACE || character === CONTROL_H) {
        if (this.line.length > 0) {
          this.line = this.line.slice(0, -1);
          this.terminal.write('\b \b');
        }
      } else if (character === CONTROL_D) {
        if (this.line.length === 0) {
          this.inputEnded = true;
          await this.run();
        } else {
          const line = this.line;
          this.line = '';
          await this.send(line);
        }
      } else if (character === CONTROL_C) {
        this.terminal.write('^C\r\n');
        this.status = 'interrupted';
        this.onEnd(this);
      } else if (character >= ' ') {
        this.line += character;
        this.terminal.write(character);
      }
    }
  }
}

async function main() {
  const names = ['purchase_payment', 'loan_payment'];
  const modules = Object.fromEntries(
    await Promise.all(names.map(async (name) => [name, await programModule(name)])),
  );
  const status = document.getElementById('status');
  const terminal = new Terminal({
    cols: 80,
    rows: 34,
    convertEol: true,
    screenReaderMode: true,
    cursorBlink: false,
    fontFamily: 'monospace',
    fontSize: 15,
  });
  terminal.open(document.getElementById('terminal'));
  // Tab moves the focus on, as everywhere else on a page, so that the keyboard is never
  // caught in the terminal; no reply needs a tab.
  terminal.attachCustomKeyEventHandler((event) => event.key !== 'Tab');

  let session = null;
  let typing = Promise.resolve();
  // Keys and runs take their turns; a program that fails (a trap, not an exit) ends its
  // session with the reason in the status line, and the page goes on.
  const queue = (work) => {
    typing = typing.then(work).catch((error) => {
      status.textContent = `The program stopped: ${error.message}`;
      document.body.dataset.state = 'ended';
      if (session !== null) {
        session.status = 'failed';
      }
    });
  };
  terminal.onData((data) => {
    const current = session;
    queue(() => current.type(data));
  });

  const ended = (finished) => {
    status.textContent =
      finished.status === 'interrupted'
        ? `${finished.name} was interrupted. Run either program again with the buttons above.`
        : `${finished.name} has ended with exit status ${finished.status}. ` +
          'Run either program again with the buttons above.';
    document.body.dataset.state = 'ended';
  };
  const start = (name) => {
    terminal.reset();
    const started = new Session(name, modules[name], terminal, ended);
    session = started;
    status.textContent = `${name} is running: type each reply and press Enter.`;
    document.body.dataset.state = 'running';
    document.body.dataset.program = name;
    queue(() => started.run());
    terminal.focus();
  };
  for (const button of document.querySelectorAll('button[data-program]')) {
    button.addEventListener('click', () => start(button.dataset.program));
  }
  start(names[0]);
}

main();
