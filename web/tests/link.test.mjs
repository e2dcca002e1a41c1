// link.test.mjs -- the link format: what a fragment asks the page to replay, and why one
// that is no link of the page's is not followed.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { formatLink, parseLink } from '../src/link.js';

test('a fragment names a program and its replies', () => {
  const cases = [
    ['#loan_payment=10000,1.5,36', { program: 'loan_payment', replies: ['10000', '1.5', '36'] }],
    [
      '#purchase_payment=25000,5000,6.5,5',
      { program: 'purchase_payment', replies: ['25000', '5000', '6.5', '5'] },
    ],
    // Escaped as encodeURIComponent escapes: a space, a comma, a percent sign.
    ['#loan_payment=10000%201.5%2036', { program: 'loan_payment', replies: ['10000 1.5 36'] }],
    ['#loan_payment=5%2C000,1.5%25,', { program: 'loan_payment', replies: ['5,000', '1.5%', ''] }],
    ['#loan_payment', { program: 'loan_payment', replies: [] }],
    ['', null],
    ['#', null],
  ];
  for (const [fragment, expected] of cases) {
    assert.deepEqual(parseLink(fragment), expected, fragment);
  }
});

test('a fragment that is no link of the page is not followed, and says why', () => {
  const cases = [
    ['#rm_payment=1,2,3', /names no program/],
    ['#loan_payment_x=1', /names no program/],
    ['#top', /names no program/],
    ['#loan_payment=%E0%A4%A', /not written as a link writes it/],
    ['#loan_payment=10000%0A1.5', /cannot be typed/],
    ['#loan_payment=%C2%9B2J', /cannot be typed/],
    ['#loan_payment=1' + ',1'.repeat(20), /more than 20 replies/],
    ['#loan_payment=' + '1'.repeat(1000), /longer than 1000 characters/],
  ];
  for (const [fragment, error] of cases) {
    const parsed = parseLink(fragment);
    assert.ok(parsed !== null && parsed.program === undefined, fragment);
    assert.match(parsed.error, error, fragment);
  }
});

test('a link the page makes is read back as the same dialogue', () => {
  const replies = ['25 000', '5,000', '6.5%', '1e3', '-0x1p4', '中 😀', '#&=?', ''];
  const fragment = formatLink('purchase_payment', replies);
  assert.match(fragment, /^#purchase_payment=[^#&=?]*$/);
  assert.deepEqual(parseLink(fragment), { program: 'purchase_payment', replies });
  assert.deepEqual(parseLink(formatLink('loan_payment', [])), {
    program: 'loan_payment',
    replies: [],
  });
});
