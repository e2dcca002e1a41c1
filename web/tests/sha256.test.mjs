// sha256.test.mjs -- the page's SHA-256 against Node's: at each length where the padding
// changes shape (the length's bits in the same block, or in one more), on bytes of every
// value, and on the programs the page checks.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';

import { sha256 } from '../src/sha256.js';

const nodes = (bytes) => createHash('sha256').update(bytes).digest('hex');

test('the digest of the empty text and of "abc" are the standard ones', () => {
  // FIPS 180-4's own examples.
  assert.equal(
    sha256(new Uint8Array(0)),
    'e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855',
  );
  assert.equal(
    sha256(new TextEncoder().encode('abc')),
    'ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad',
  );
});

test('at every length about a block boundary, on bytes of every value', () => {
  for (const length of [1, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 1000]) {
    const bytes = Uint8Array.from({ length }, (_, i) => (i * 151 + 255) & 0xff);
    assert.equal(sha256(bytes), nodes(bytes), `${length} bytes`);
  }
});

test("the programs' digests, and one changed byte changes them", () => {
  for (const path of [process.env.PURCHASE_PAYMENT, process.env.LOAN_PAYMENT]) {
    const bytes = new Uint8Array(readFileSync(path));
    assert.equal(sha256(bytes), nodes(bytes), path);
    const changed = bytes.slice();
    changed[changed.length >> 1] ^= 1;
    assert.notEqual(sha256(changed), sha256(bytes));
  }
});
