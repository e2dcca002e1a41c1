// session.test.mjs -- sessions of the two calculators, in the page's WebAssembly module of
// the programs, without a browser: the transcript a session keeps is the screen a real
// terminal shows for the same dialogue (tests/terminal, from tmux), however the replies
// come, and a batch of replies costs one run of the program.
//
// environment: PROGRAMS (the page's .wasm module of the programs), SCREENS
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { Session } from '../src/session.js';

// One module, each program run by its name.
const programs = WebAssembly.compile(readFileSync(process.env.PROGRAMS));
const modules = { purchase_payment: programs, loan_payment: programs };

// The screen as tmux captures it: each line without its trailing spaces, and no empty
// lines below the last.
function screenOf(transcript) {
  return transcript.replace(/[ \t]+$/gm, '').replace(/\n+$/, '');
}

function expectedScreen(name) {
  return readFileSync(join(process.env.SCREENS, name), 'utf8').replace(/\n+$/, '');
}

async function started(name) {
  const session = new Session(name, modules[name]);
  await session.start();
  return session;
}

test('replies typed one at a time show as at a terminal', async () => {
  const session = await started('purchase_payment');
  assert.equal(session.state, 'waiting');
  assert.equal(session.prompt, 'Enter the purchase price       ($): ');
  for (const reply of ['25000', '5000', '6.5', '5']) {
    await session.send([reply]);
  }
  assert.equal(session.state, 'exited');
  assert.equal(session.status, 0);
  assert.equal(screenOf(session.transcript), expectedScreen('purchase_payment.screen'));
  assert.deepEqual(session.input, { chunks: ['25000\n', '5000\n', '6.5\n', '5\n'], ended: false });
  assert.deepEqual(session.prompts, [
    'Enter the purchase price ($):',
    'Enter the down payment ($):',
    'Enter the annual interest rate (%):',
    'Enter the number of years (Y):',
    // and no prompt to wait at, at the end
    '',
  ]);
});

test('a paste of three lines answers the prompts as if each were typed at its own', async () => {
  const session = await started('loan_payment');
  await session.send(['10000', '1.5', '36']);
  assert.equal(screenOf(session.transcript), expectedScreen('loan_payment.screen'));
  assert.equal(session.runs, 2, 'the first prompt, then one run for the whole paste');
});

test('three replies on one line answer three prompts', async () => {
  const session = await started('loan_payment');
  await session.send(['10000 1.5 36']);
  assert.equal(screenOf(session.transcript), expectedScreen('loan_payment_pasted.screen'));
});

test('the end of input before the last reply', async () => {
  const session = await started('loan_payment');
  await session.send(['10000']);
  await session.send(['1.5']);
  await session.endInput();
  assert.equal(session.state, 'exited');
  assert.equal(screenOf(session.transcript), expectedScreen('loan_payment_ended_early.screen'));
  // The program met the end of input: a link replays it.
  assert.deepEqual(session.input, { chunks: ['10000\n', '1.5\n'], ended: true });
});

test('what the program never read is in no link: lines past its end, an end it never met', async () => {
  const session = await started('loan_payment');
  await session.send(['10000', '1.5', '36', '7', '8']);
  assert.equal(session.state, 'exited');
  assert.deepEqual(session.input, { chunks: ['10000\n', '1.5\n', '36\n'], ended: false });
  const three = await started('loan_payment');
  await three.send(['10000 1.5 36']);
  assert.deepEqual(three.input, { chunks: ['10000 1.5 36\n'], ended: false });
});

test('a reply sent without its line end by Ctrl-D is read, and Enter ends it', async () => {
  const session = await started('loan_payment');
  await session.send(['10000'], false);
  // The number may go on, so the program waits on the same line, with no new prompt.
  assert.equal(session.state, 'waiting');
  assert.ok(session.transcript.endsWith('($): 10000'), session.transcript);
  await session.send(['']);
  await session.send(['1.5']);
  await session.send(['3'], false);
  await session.send(['6']);
  assert.equal(screenOf(session.transcript), expectedScreen('loan_payment.screen'));
  assert.deepEqual(session.input.chunks, ['10000', '\n', '1.5\n', '3', '6\n']);
});

test('a paste of 10,000 blank lines costs one run, and the prompt still waits', async () => {
  // Enough lines that a run for each, from the start, would read 50 million of them.
  const session = await started('loan_payment');
  const first = session.transcript;
  await session.send(new Array(10000).fill(''));
  assert.equal(session.runs, 2);
  assert.equal(session.state, 'waiting');
  assert.equal(session.transcript, first + '\n'.repeat(10000));
  await session.send(['10000', '1.5', '36']);
  assert.equal(session.state, 'exited');
  assert.match(session.transcript, /Monthly Payment {7}: \$361\.52\n\nEnd Program\n$/);
});

test('replies that come while a run goes on share the one run after it', async () => {
  const session = new Session('loan_payment', modules.loan_payment);
  const sent = [
    session.start(),
    session.send(['10000']),
    session.send(['1.5']),
    session.send(['36']),
  ];
  await Promise.all(sent);
  // The first run, and at most one after it for all the replies; a run for each would
  // make four.
  assert.ok(session.runs <= 2, `${session.runs} runs`);
  assert.equal(screenOf(session.transcript), expectedScreen('loan_payment.screen'));
});

test('what comes during a run waits for one run after it', async () => {
  const session = await started('loan_payment');
  // Two replies entered while the run for the first goes on.
  const { Instance } = WebAssembly;
  WebAssembly.Instance = function (...args) {
    WebAssembly.Instance = Instance;
    session.send(['1.5']);
    session.send(['']);
    return new Instance(...args);
  };
  await session.send(['10000']);
  await session.running;
  assert.equal(session.runs, 3, 'the first prompt, the first reply, then the two together');
  assert.equal(session.state, 'waiting');
  assert.deepEqual(session.input.chunks, ['10000\n', '1.5\n', '\n']);
});

test('a reply longer than a read is read whole, once, and the next at its own prompt', async () => {
  // Longer than the program's input buffer, whatever its size.
  const long = '1'.repeat(100000);
  const session = await started('loan_payment');
  await session.send([long, '1.5', '36']);
  assert.equal(session.state, 'exited');
  // The program reads it in several reads of its buffer; the transcript shows it once,
  // where the first of them was made, and the next reply after the next prompt.
  const first = (await started('loan_payment')).transcript;
  assert.ok(
    session.transcript.startsWith(`${first}${long}\nEnter the monthly interest rate(%): 1.5\n`),
  );
  assert.equal(session.transcript.split(long).length, 2);
  assert.deepEqual(session.input.chunks, [`${long}\n`, '1.5\n', '36\n']);
});

test('after a blank line the program waits at the same prompt, which names the field', async () => {
  const session = await started('loan_payment');
  await session.send(['', '10000', '']);
  assert.equal(session.promptName, 'Enter the monthly interest rate(%):');
  await session.send(['1.5', '36']);
  assert.deepEqual(session.prompts, [
    'Enter the borrowed amount ($):',
    'Enter the borrowed amount ($):',
    'Enter the monthly interest rate(%):',
    'Enter the monthly interest rate(%):',
    'Enter the number of months (M):',
    // and no prompt to wait at, at the end
    '',
  ]);
  assert.equal(session.promptName, '');
});

test('Ctrl-C stops the program where it stands, and nothing more reaches it', async () => {
  const session = await started('loan_payment');
  await session.send(['10000']);
  let changes = 0;
  session.onChange = () => {
    changes += 1;
  };
  session.interrupt();
  assert.equal(changes, 1);
  const stopped = session.transcript;
  assert.ok(stopped.endsWith('(%): ^C\n'), stopped);
  // A stopped program reads nothing more, takes no end of input and no second Stop, and
  // no run of it changes what it shows.
  await session.send(['1.5', '36']);
  await session.endInput();
  session.interrupt();
  await session.run();
  assert.equal(session.state, 'interrupted');
  assert.equal(session.transcript, stopped);
  assert.equal(changes, 1);
  assert.deepEqual(session.input, { chunks: ['10000\n'], ended: false });
});

test('a Stop during a run keeps what the run would show from the screen', async () => {
  const session = await started('loan_payment');
  // The Stop comes as the run starts the program, which then runs to its end.
  const { Instance } = WebAssembly;
  WebAssembly.Instance = function (...args) {
    session.interrupt();
    return new Instance(...args);
  };
  try {
    await session.send(['10000', '1.5', '36']);
  } finally {
    WebAssembly.Instance = Instance;
  }
  assert.equal(session.runs, 2);
  assert.equal(session.state, 'interrupted');
  assert.ok(session.transcript.endsWith('($): ^C\n'), session.transcript);
  assert.deepEqual(session.input, { chunks: [], ended: false });
});

test('a program that has ended takes nothing more', async () => {
  const session = await started('loan_payment');
  await session.send(['10000', '1.5', '36']);
  const ended = session.transcript;
  let changes = 0;
  session.onChange = () => {
    changes += 1;
  };
  await session.send(['5']);
  await session.endInput();
  session.interrupt();
  assert.equal(session.state, 'exited');
  assert.equal(session.transcript, ended);
  assert.equal(changes, 0);
  assert.deepEqual(session.input, { chunks: ['10000\n', '1.5\n', '36\n'], ended: false });
});

test('Stop while the program is still being compiled keeps the first screen', async () => {
  let compiled;
  const module = new Promise((resolve) => {
    compiled = resolve;
  });
  const session = new Session('loan_payment', module, () => {}, { first: 'First screen: ' });
  session.start();
  session.interrupt();
  compiled(await modules.loan_payment);
  await session.running;
  assert.equal(session.state, 'interrupted');
  assert.equal(session.transcript, 'First screen: ^C\n');
  assert.equal(session.runs, 0);
});

test('a program that traps ends its session with the reason', async () => {
  // A module whose start traps at once, as a program with a fault would.
  const trap = new Uint8Array([
    0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 5, 3, 1, 0, 1, 7, 19, 2, 6, 109,
    101, 109, 111, 114, 121, 2, 0, 6, 95, 115, 116, 97, 114, 116, 0, 0, 10, 5, 1, 3, 0, 0, 11,
  ]);
  const session = new Session('broken', WebAssembly.compile(trap));
  await session.start();
  assert.equal(session.state, 'failed');
  assert.match(session.error.message, /unreachable/);
  const unloaded = new Session('broken', Promise.reject(new Error('damaged')));
  await unloaded.start();
  assert.equal(unloaded.state, 'failed');
  assert.equal(unloaded.runs, 0);
  assert.deepEqual(unloaded.input, { chunks: [], ended: false });
});

test('what was entered is kept as the program reads it: blank, wide, parts and none', async () => {
  // A blank line, then a reply of characters of three bytes each: each chunk is where the
  // program reads it, whatever its length in bytes.
  const wide = await started('loan_payment');
  await wide.send(['', '五千']);
  assert.deepEqual(wide.input.chunks, ['\n', '五千\n']);
  assert.ok(wide.transcript.includes('($): \n五千\n'), wide.transcript);
  // Each line read, without its line end, and a part sent without one, which is none.
  const parts = await started('loan_payment');
  await parts.send(['', '10000']);
  await parts.send(['1.5'], false);
  assert.deepEqual(parts.input.chunks, ['\n', '10000\n', '1.5']);
  assert.deepEqual([0, 1, 2].map((i) => parts.lineAt(i)), ['', '10000', null]);
  // An empty part, first or after a line: the program meets the end of input there; no
  // line.
  const empty = await started('loan_payment');
  await empty.send([''], false);
  assert.deepEqual(empty.input.chunks, ['']);
  assert.equal(empty.lineAt(0), null);
  const emptyAfter = await started('loan_payment');
  await emptyAfter.send(['10000']);
  await emptyAfter.send([''], false);
  assert.deepEqual(emptyAfter.input.chunks, ['10000\n', '']);
  assert.equal(emptyAfter.lineAt(1), null);
  // Nothing at all: nothing entered, and the program waits as it did.
  const none = await started('loan_payment');
  const before = none.transcript;
  await none.send([]);
  assert.deepEqual(none.input, { chunks: [], ended: false });
  assert.equal(none.transcript, before);
  assert.equal(none.state, 'waiting');
  await none.send(['10000']);
  assert.deepEqual(none.input.chunks, ['10000\n']);
});

test('the blank lines of a paste are one stretch of reads, at the prompt they were read at', async () => {
  // A hundred blank lines, more than the first room for the ends of the chunks, then the
  // replies: the blank lines and the reply after them are read with nothing written
  // between them, and the two later replies each after a prompt.
  const session = await started('loan_payment');
  const first = session.transcript;
  await session.send([...Array(100).fill(''), '10000', '1.5', '36']);
  assert.ok(
    session.transcript.startsWith(
      `${first}${'\n'.repeat(100)}10000\nEnter the monthly interest rate(%): 1.5\n`,
    ),
  );
  assert.equal(session.stretches.length, 3);
  assert.equal(session.read, 103);
  const prompts = session.prompts;
  assert.equal(prompts.length, 104);
  for (const [chunk, prompt] of [
    [0, 'Enter the borrowed amount ($):'],
    [50, 'Enter the borrowed amount ($):'],
    [100, 'Enter the borrowed amount ($):'],
    [101, 'Enter the monthly interest rate(%):'],
    [102, 'Enter the number of months (M):'],
    [103, ''],
  ]) {
    assert.equal(session.promptAt(chunk), prompt, `chunk ${chunk}`);
    assert.equal(prompts[chunk], prompt, `chunk ${chunk}`);
  }
});

test('a run after something is entered starts in a task of its own; the first, at once', async () => {
  const microtasks = async (count) => {
    for (let i = 0; i < count; i++) {
      await null;
    }
  };
  const session = new Session('loan_payment', await modules.loan_payment);
  session.start();
  await microtasks(20);
  assert.equal(session.runs, 1, 'the first run waited for a task');
  await session.running;
  session.send(['10000']);
  await microtasks(20);
  assert.equal(session.runs, 1, 'the run after a send shared the task of the send');
  await session.running;
  assert.equal(session.runs, 2);
});
