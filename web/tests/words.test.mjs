// words.test.mjs -- what the page says for each state of a run, in a person's words and
// never a program's exit status; the monthly payment set off without a character of the
// transcript changed; and the reply field's width, its placeholder whole.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  columnsOf,
  fieldColumns,
  MIN_REPLY_COLUMNS,
  paymentPieces,
  statusOf,
} from '../src/words.js';

test('each state of a run is said in words, with no exit status', () => {
  const error = new Error('this copy of the page is damaged (why); load or download it again');
  const cases = [
    [{ state: 'starting' }, 'Starting the calculator.'],
    [{ state: 'waiting' }, 'Type each reply and press Enter.'],
    [{ state: 'exited', status: 0 }, 'Finished. Change a reply with ↑, or run it again.'],
    [{ state: 'exited', status: 1 }, 'Finished. Change a reply with ↑, or run it again.'],
    [{ state: 'interrupted' }, 'Stopped. Press Enter to run it again.'],
    [
      { state: 'failed', runs: 0, error },
      `The calculator could not be loaded: ${error.message}.`,
    ],
    [
      { state: 'failed', runs: 2, error: new Error('unreachable') },
      'The calculator failed: unreachable. Press Enter to run it again.',
    ],
  ];
  for (const [session, said] of cases) {
    assert.equal(statusOf(session), said, session.state);
    assert.doesNotMatch(statusOf(session), /status|exit/);
  }
});

test('the monthly payment is set off, and the pieces are the text', () => {
  const report =
    'Number of Payments    : 60\n\nMonthly Payment       : $391.32\n\n' +
    'Total Interest Paid   : $3479.38\n';
  const pieces = paymentPieces(report);
  assert.deepEqual(pieces, [
    ['Number of Payments    : 60\n\nMonthly Payment       : ', false],
    ['$391.32', true],
    ['\n\nTotal Interest Paid   : $3479.38\n', false],
  ]);
  assert.equal(pieces.map(([piece]) => piece).join(''), report);
  const cases = [
    // No report: one piece, and none for nothing.
    ['Enter the purchase price       ($): 25000\n', 0],
    ['', 0],
    // A payment at the very end, and two runs' reports one after the other.
    ['Monthly Payment       : $361.52', 1],
    ['Monthly Payment       : $1.00\nMonthly Payment       : $2.00\n', 2],
    // A line that only mentions it, or where the figure is not the line's end, is no
    // report's line.
    ['Enter the Monthly Payment       : $5 now\n', 0],
    ['xMonthly Payment       : $5\n', 0],
  ];
  for (const [text, payments] of cases) {
    const found = paymentPieces(text);
    assert.equal(found.filter(([, payment]) => payment).length, payments, text);
    assert.equal(found.map(([piece]) => piece).join(''), text);
    assert.ok(found.every(([piece]) => piece !== ''));
  }
});

test('the reply field takes its reply and a column, or its whole placeholder', () => {
  assert.equal(columnsOf('25000'), 5);
  // Wide characters take two columns; a character outside the BMP is one character.
  assert.equal(columnsOf('五千'), 4);
  assert.equal(columnsOf('😀1'), 3);
  assert.equal(fieldColumns('', ''), MIN_REPLY_COLUMNS);
  assert.equal(fieldColumns('123456', ''), MIN_REPLY_COLUMNS);
  assert.equal(fieldColumns('1234567', ''), 8);
  // The placeholder is never cut, and gives way to what is typed.
  assert.equal(fieldColumns('', 'Enter runs it again'), 20);
  assert.equal(fieldColumns('1', 'Enter runs it again'), MIN_REPLY_COLUMNS);
});
