// schedule.js -- the schedule of the loan that a calculator's report describes, as
// payment_schedule writes it, with no DOM: the program's arguments from the replies the
// calculator read, a run of payment_schedule in the page's module, its CSV as rows, and
// why there is no schedule, in a person's words.
import { concatenate, runProgram } from './wasi.js';

// Each calculator: payment_schedule's word for its loan, and its figures in the order the
// calculator asks for them, as the schedule program names them and as a person does.
const LOANS = {
  purchase_payment: {
    command: 'purchase',
    figures: [
      ['PRICE', 'the purchase price'],
      ['DOWN', 'the down payment'],
      ['ANNUAL_RATE_PERCENT', 'the annual interest rate'],
      ['YEARS', 'the number of years'],
    ],
  },
  loan_payment: {
    command: 'loan',
    figures: [
      ['AMOUNT', 'the borrowed amount'],
      ['MONTHLY_RATE_PERCENT', 'the monthly interest rate'],
      ['MONTHS', 'the number of months'],
    ],
  },
};

// The text of the byte arrays one after another.
const textOf = (chunks) => new TextDecoder().decode(concatenate(chunks));

// payment_schedule's arguments, after its options, for the loan of a report: the
// calculator's command and the first replies it read, one a figure. A calculator reads
// each figure up to the white space after it, in the grammar payment_schedule reads an
// argument in, so where each of these is one number, whole, they are the figures the
// report was worked out from; where one is not ("5,000", "2.5" years), payment_schedule
// refuses it and says why.
export function loanArguments(program, input) {
  const { command, figures } = LOANS[program];
  const replies = input.split(/[\t\n\v\f\r ]+/).filter((reply) => reply !== '');
  return [command, ...replies.slice(0, figures.length)];
}

// Runs payment_schedule, in module (the page's module of the programs, a
// WebAssembly.Module), with these arguments: { status, out, err }, its exit status and
// what it wrote on each stream.
export async function runSchedule(module, args) {
  // Each stream's bytes, decoded whole at the end: a character may come in two writes.
  const written = { 1: [], 2: [] };
  const status = await runProgram(module, {
    read: () => 0,
    write: (fd, bytes) => {
      written[fd].push(bytes);
      return 0;
    },
    isTerminal: () => false,
    args: ['payment_schedule', ...args],
  });
  return { status, out: textOf(written[1]), err: textOf(written[2]) };
}

// The rows of payment_schedule's CSV: { period, payment, interest, principal, balance },
// each figure the text the program wrote, as a table shows it.
export function rowsOf(csv) {
  return csv
    .split('\n')
    .slice(1)
    .filter((line) => line !== '')
    .map((line) => {
      const [period, payment, interest, principal, balance] = line.split(',');
      return { period: Number(period), payment, interest, principal, balance };
    });
}

// Why a report has no schedule, in a person's words, from payment_schedule's line on
// standard error (after "payment_schedule: "), for a calculator's loan.
export function whyNoSchedule(program, line) {
  const reason = line.replace(/^payment_schedule: /, '').trim();
  const named = (name) => LOANS[program].figures.find(([figure]) => figure === name)?.[1];
  const figure = /^([A-Z_]+) '(.*)' (.*)$/s.exec(reason);
  if (figure !== null && named(figure[1]) !== undefined) {
    const [, name, text, what] = figure;
    const said = {
      'is not a number': 'is not one plain number',
      'is not a finite number': 'is not a finite number',
      'is not a whole number': 'is not a whole number',
    }[what];
    if (said !== undefined) {
      return `No schedule: ${named(name)}, “${text}”, ${said}.`;
    }
    // A term out of range.
    return (
      `No schedule: ${named(name)} is “${text}”, and a schedule covers 1 to 1200 months ` +
      '(100 years).'
    );
  }
  if (reason.startsWith('too few arguments')) {
    return 'No schedule: the input ended before every figure was given.';
  }
  if (reason.startsWith('no schedule:')) {
    return 'No schedule: the figures of this loan are not all finite numbers.';
  }
  return `No schedule: ${reason}.`;
}
