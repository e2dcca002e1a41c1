// schedule.test.mjs -- the schedule of a report's loan without a browser: the arguments
// made of the replies a calculator read, payment_schedule run in the page's module of
// the programs, its CSV as rows, and why a report has no schedule, in words. The
// figures were worked out apart, in rational arithmetic (Python's fractions).
//
// environment: PROGRAMS (the page's .wasm module of the programs)
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';

import { loanArguments, rowsOf, runSchedule, whyNoSchedule } from '../src/schedule.js';
import { runProgram } from '../src/wasi.js';

const programs = await WebAssembly.compile(readFileSync(process.env.PROGRAMS));

test('the arguments are the first replies the calculator read, a figure each', () => {
  const cases = [
    ['purchase_payment', '25000\n5000\n6.5\n5\n', ['purchase', '25000', '5000', '6.5', '5']],
    ['loan_payment', '10000 1.5 36\n', ['loan', '10000', '1.5', '36']],
    // Blank lines, tabs and white space before a reply, as the calculators pass them over.
    ['loan_payment', '\n\n  10000\t1.5\r\n\v36\n', ['loan', '10000', '1.5', '36']],
    // What follows the last figure was never read.
    ['loan_payment', '10000\n1.5\n36\n99\n', ['loan', '10000', '1.5', '36']],
    // The input ended early: fewer figures, which payment_schedule refuses.
    ['loan_payment', '10000\n1.5', ['loan', '10000', '1.5']],
    // A reply that is no plain number goes as it is, for payment_schedule to refuse.
    ['purchase_payment', '$25,000\n5000\n6.5\n5\n', ['purchase', '$25,000', '5000', '6.5', '5']],
  ];
  for (const [program, input, args] of cases) {
    assert.deepEqual(loanArguments(program, input), args, JSON.stringify(input));
  }
});

test('payment_schedule runs in the page module and writes the schedule', async () => {
  const yearly = await runSchedule(programs, ['--csv', '--yearly', 'purchase', '25000', '5000', '6.5', '5']);
  assert.deepEqual(yearly, {
    status: 0,
    out:
      'year,payment,interest,principal,balance\n' +
      '1,4695.88,1196.98,3498.89,16501.11\n' +
      '2,4695.88,962.65,3733.22,12767.89\n' +
      '3,4695.88,712.63,3983.24,8784.64\n' +
      '4,4695.88,445.87,4250.01,4534.64\n' +
      '5,4695.88,161.24,4534.64,0.00\n',
    err: '',
  });
  assert.deepEqual(rowsOf(yearly.out)[4], {
    period: 5,
    payment: '4695.88',
    interest: '161.24',
    principal: '4534.64',
    balance: '0.00',
  });
  const monthly = await runSchedule(programs, ['--csv', 'loan', '1000', '1', '3']);
  assert.deepEqual(rowsOf(monthly.out), [
    { period: 1, payment: '340.02', interest: '10.00', principal: '330.02', balance: '669.98' },
    { period: 2, payment: '340.02', interest: '6.70', principal: '333.32', balance: '336.66' },
    { period: 3, payment: '340.02', interest: '3.37', principal: '336.66', balance: '0.00' },
  ]);
});

test('a report with no schedule says why, in words', async () => {
  const cases = [
    [
      'loan_payment',
      ['loan', '1000', '-200', '2'],
      1,
      'No schedule: the figures of this loan are not all finite numbers.',
    ],
    [
      'purchase_payment',
      ['purchase', '25000', '5000', '6.5', '101'],
      2,
      'No schedule: the number of years is “101”, and a schedule covers 1 to 1200 months (100 years).',
    ],
    [
      'purchase_payment',
      ['purchase', '$25,000', '5000', '6.5', '5'],
      2,
      'No schedule: the purchase price, “$25,000”, is not one plain number.',
    ],
    [
      'loan_payment',
      ['loan', '10000', '1.5', '2.5'],
      2,
      'No schedule: the number of months, “2.5”, is not a whole number.',
    ],
    ['loan_payment', ['loan', 'nan', '1.5', '36'], 2, 'No schedule: the borrowed amount, “nan”, is not a finite number.'],
    ['loan_payment', ['loan', '10000', '1.5'], 2, 'No schedule: the input ended before every figure was given.'],
  ];
  for (const [program, args, status, words] of cases) {
    const run = await runSchedule(programs, ['--csv', ...args]);
    assert.equal(run.status, status, args.join(' '));
    assert.equal(run.out, '');
    assert.equal(whyNoSchedule(program, run.err), words);
  }
  // A reason the page has no words of its own for is given as the program gives it.
  assert.equal(
    whyNoSchedule('loan_payment', "payment_schedule: unknown option '--cvs'\n"),
    "No schedule: unknown option '--cvs'.",
  );
});

test('the page module runs each program by its name, and no other', async () => {
  const written = { 1: '', 2: '' };
  const status = await runProgram(programs, {
    read: () => 0,
    write: (fd, bytes) => {
      written[fd] += new TextDecoder().decode(bytes);
      return 0;
    },
    args: ['schedule'],
  });
  assert.equal(status, 127);
  assert.deepEqual(written, {
    1: '',
    2: "monthly-payment: no program named 'schedule' (purchase_payment, loan_payment, payment_schedule)\n",
  });
});
