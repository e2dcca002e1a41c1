// session.test.mjs -- sessions of the two programs, built for WebAssembly, without a
// browser: the transcript a session keeps is the screen a real terminal shows for the same
// dialogue (tests/terminal, from tmux), however the replies come, and a batch of replies
// costs one run of the program.
//
// environment: PURCHASE_PAYMENT, LOAN_PAYMENT (the .wasm programs), SCREENS
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { Session } from '../src/session.js';

const modules = {
  purchase_payment: WebAssembly.compile(readFileSync(process.env.PURCHASE_PAYMENT)),
  loan_payment: WebAssembly.compile(readFileSync(process.env.LOAN_PAYMENT)),
};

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
  assert.deepEqual(session.replies, ['25000', '5000', '6.5', '5']);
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
});

test('a reply sent without its line end by Ctrl-D is read, and Enter ends it', async () => {
  const session = await started('loan_payment');
  await session.send(['10000'], false);
  // The number may go on, so the program waits on the same line, with no new prompt.
  assert.equal(session.state, 'waiting');
  assert.ok(session.transcript.endsWith('($): 10000'), session.transcript);
  await session.send(['']);
  await session.send(['1.5']);
  await session.send(['36']);
  assert.equal(screenOf(session.transcript), expectedScreen('loan_payment.screen'));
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

test('Ctrl-C stops the program where it stands, and nothing more reaches it', async () => {
  const session = await started('loan_payment');
  await session.send(['10000']);
  session.interrupt();
  await session.send(['1.5', '36']);
  assert.equal(session.state, 'interrupted');
  assert.ok(session.transcript.endsWith('(%): ^C\n'), session.transcript);
  assert.deepEqual(session.replies, ['10000']);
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
});
