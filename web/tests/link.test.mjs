// link.test.mjs -- the link format: what a fragment asks the page to replay, why one that
// is no link of the page's is not followed, and that the one rule for both makes no link
// the page would refuse or replay otherwise.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { linkTo, MAX_LINK_LENGTH, parseLink } from '../src/link.js';

const lines = (...replies) => replies.map((reply) => `${reply}\n`);

test('a fragment names a program and what was entered, piece by piece', () => {
  const cases = [
    [
      '#loan_payment=10000,1.5,36',
      { program: 'loan_payment', input: { chunks: lines('10000', '1.5', '36'), ended: false } },
    ],
    [
      '#purchase_payment=25000,5000,6.5,5',
      {
        program: 'purchase_payment',
        input: { chunks: lines('25000', '5000', '6.5', '5'), ended: false },
      },
    ],
    // Escaped as encodeURIComponent escapes: a space, a comma, a percent sign, a colon.
    [
      '#loan_payment=10000%201.5%2036',
      { program: 'loan_payment', input: { chunks: lines('10000 1.5 36'), ended: false } },
    ],
    [
      '#loan_payment=5%2C000,1.5%25,%3A,',
      { program: 'loan_payment', input: { chunks: lines('5,000', '1.5%', ':', ''), ended: false } },
    ],
    // A part sent without its line end (Ctrl-D), and the end of input.
    [
      '#loan_payment=10000,1.5,3:,6',
      {
        program: 'loan_payment',
        input: { chunks: ['10000\n', '1.5\n', '3', '6\n'], ended: false },
      },
    ],
    [
      '#loan_payment=10000,1.5,:',
      { program: 'loan_payment', input: { chunks: lines('10000', '1.5'), ended: true } },
    ],
    ['#loan_payment', { program: 'loan_payment', input: { chunks: [], ended: false } }],
    ['', null],
    ['#', null],
  ];
  for (const [fragment, expected] of cases) {
    assert.deepEqual(parseLink(fragment), expected, fragment);
  }
});

test("a link's text is what a paste of it gives: what never shows goes, a line break sends", () => {
  const cases = [
    ['#loan_payment=%EF%BB%BF10000,1.5%E2%80%8B,3%E2%80%8D6', lines('10000', '1.5', '36')],
    ['#loan_payment=%E2%80%8E1.5%E2%80%8F', lines('1.5')],
    ['#loan_payment=10000%E2%80%A81.5,36', lines('10000', '1.5', '36')],
    ['#loan_payment=10000%0A1.5%0D%0A36', lines('10000', '1.5', '36')],
    ['#loan_payment=1%1B%5B2J0%C2%9B000', lines('1[2J0000')],
    // A part that is nothing once cleaned is nothing: not the end of input.
    ['#loan_payment=10000,%E2%80%8B:,1.5', lines('10000', '1.5')],
    // A tag character, a variation selector, the combining grapheme joiner and a Hangul
    // filler show nothing either.
    ['#loan_payment=10000%F3%A0%81%81,1.5%EF%B8%8F,3%CD%8F6%E3%85%A4', lines('10000', '1.5', '36')],
  ];
  for (const [fragment, chunks] of cases) {
    assert.deepEqual(parseLink(fragment).input.chunks, chunks, fragment);
  }
});

test('a fragment that is no link of the page is not followed, and says why', () => {
  const cases = [
    ['#rm_payment=1,2,3', /names no program/],
    ['#loan_payment_x=1', /names no program/],
    ['#top', /names no program/],
    ['#loan_payment=%E0%A4%A', /not written as a link writes it/],
    ['#loan_payment=1:2', /not written as a link writes it/],
    ['#loan_payment=1::', /not written as a link writes it/],
    ['#loan_payment=1,:,2', /goes on after the end of input/],
    // 14 characters of "#loan_payment=" and 2000 of the reply.
    [`#loan_payment=${'1'.repeat(MAX_LINK_LENGTH)}`, /2014 characters long.*at most 2000/],
    // Short as written, long as the page writes it (%E4%B8%AD, 9 characters, each): the
    // same rule.
    [`#loan_payment=${'中'.repeat(300)}`, /2714 characters long/],
  ];
  for (const [fragment, error] of cases) {
    const parsed = parseLink(fragment);
    assert.ok(parsed !== null && parsed.program === undefined, fragment);
    assert.match(parsed.error, error, fragment);
  }
});

test('every link the page makes is followed, and replays the same input', () => {
  const inputs = [
    {
      chunks: lines('25 000', '5,000', '6.5%', '1e3', '-0x1p4', '中 😀', '#&=?:', ''),
      ended: false,
    },
    { chunks: ['10000\n', '1.5\n', '3', '6\n'], ended: false },
    { chunks: lines('10000', '1.5'), ended: true },
    { chunks: ['1', '0'], ended: true },
    // The runs the page once made links of and then refused or replayed otherwise: 22
    // empty replies, and three replies of 350 digits.
    { chunks: [...lines(...new Array(22).fill('')), ...lines('10000', '1.5', '36')], ended: false },
    { chunks: lines('1'.repeat(350), '2'.repeat(350), '3'.repeat(350)), ended: false },
    { chunks: [], ended: false },
  ];
  for (const input of inputs) {
    const made = linkTo('purchase_payment', input);
    assert.equal(made.error, undefined, JSON.stringify(input).slice(0, 80));
    assert.match(made.fragment, /^#purchase_payment(=[^#&=?]*)?$/);
    assert.deepEqual(parseLink(made.fragment), { program: 'purchase_payment', input });
  }
});

test('a run too long for a link makes none, for the reason the page would refuse it', () => {
  const input = { chunks: lines(...new Array(2100).fill('')), ended: false };
  const made = linkTo('loan_payment', input);
  assert.equal(made.fragment, undefined);
  // "#loan_payment=" and the 2099 commas between 2100 empty replies.
  assert.match(made.error, /^it is 2113 characters long, and a link holds at most 2000$/);
  // One character more than the longest link is too long; the longest is not.
  const longest = {
    chunks: lines('1'.repeat(MAX_LINK_LENGTH - '#loan_payment='.length)),
    ended: false,
  };
  assert.equal(linkTo('loan_payment', longest).fragment.length, MAX_LINK_LENGTH);
  longest.chunks[0] = `1${longest.chunks[0]}`;
  assert.match(linkTo('loan_payment', longest).error, /2001 characters long/);
  assert.match(linkTo('payday_loan', { chunks: [], ended: false }).error, /names no program/);
});

test('the limit is the whole link as copied: the page\'s address and the fragment', () => {
  const page = 'https://example.org/calculators/monthly-payment.html';
  const room = MAX_LINK_LENGTH - page.length - '#loan_payment='.length;
  const longest = { chunks: lines('1'.repeat(room)), ended: false };
  const made = linkTo('loan_payment', longest, page);
  assert.equal(made.link, page + made.fragment);
  assert.equal(made.link.length, MAX_LINK_LENGTH);
  assert.deepEqual(parseLink(made.fragment, page), { program: 'loan_payment', input: longest });
  // A character more: too long with the address, though the fragment alone is short.
  const longer = { chunks: lines('1'.repeat(room + 1)), ended: false };
  assert.match(linkTo('loan_payment', longer, page).error, /2001 characters long/);
  assert.match(parseLink(`#loan_payment=${'1'.repeat(room + 1)}`, page).error, /2001 characters/);
  assert.equal(linkTo('loan_payment', longer).error, undefined);
});

test('making a link never throws: a broken character makes none, and says why', () => {
  for (const broken of ['\ud800', '1\udc00\n', '\ud83d']) {
    const made = linkTo('loan_payment', { chunks: ['10000\n', broken], ended: false });
    assert.equal(made.fragment, undefined);
    assert.match(made.error, /broken character/);
  }
});
