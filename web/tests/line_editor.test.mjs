// line_editor.test.mjs -- the reply field's line discipline, without a browser: what
// arrives in the field, in every way a person types, and what the program gets for it.
// What the browser edits itself (Backspace, the arrows, an IME's composition) comes here as
// the field it leaves, as the page's input handler sees it.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  afterEdit,
  afterInsert,
  clean,
  insertText,
  keyAction,
  Recall,
  RepliesGiven,
} from '../src/line_editor.js';

// Runs steps against an empty field, as the page does, and returns what the program got
// (each reply, with the line end of Enter or none of Ctrl-D), the other actions, and the
// field at the end.
//   ['text', data, start?, end?]  text arrives in place of the selection (default: the caret
//                                 at the end): typed, spoken, pasted, dropped, composed
//   ['edit', value, caret]        the browser changed the field itself
//   ['key', key, modifiers?]      a key, { ctrlKey, isComposing }
//   ['select', start, end]        the person selects part of the reply
function drive(steps, selected = false) {
  let field = { value: '', start: 0, end: 0 };
  const got = [];
  for (const [kind, ...args] of steps) {
    if (kind === 'text') {
      const [data, start = field.start, end = field.end] = args;
      const result = insertText({ ...field, start, end }, data);
      field = result.field;
      got.push(...result.replies.map((reply) => `${reply}\n`));
    } else if (kind === 'edit') {
      const [value, caret] = args;
      const result = afterEdit({ value, start: caret, end: caret });
      field = result.field;
      got.push(...result.replies.map((reply) => `${reply}\n`));
    } else if (kind === 'select') {
      field = { ...field, start: args[0], end: args[1] };
    } else {
      const [key, modifiers = {}] = args;
      const action = keyAction({ key, ...modifiers }, field, selected || field.start !== field.end);
      if (action === 'send' || action === 'send-part') {
        got.push(action === 'send' ? `${field.value}\n` : field.value);
        field = { value: '', start: 0, end: 0 };
      } else if (action !== null) {
        got.push(action);
      }
    }
  }
  return { got, field: field.value };
}

const CASES = [
  [
    'keys typed one at a time, then Enter',
    [...'10000'].map((c) => ['text', c]).concat([['key', 'Enter']]),
    ['10000\n'],
    '',
  ],
  [
    'text inserted without a key (voice, a phone keyboard)',
    [
      ['text', '10000'],
      ['key', 'Enter'],
    ],
    ['10000\n'],
    '',
  ],
  [
    "an IME's composition: Enter while composing commits it and sends nothing",
    [
      ['edit', '１０', 2],
      ['key', 'Enter', { isComposing: true }],
      ['edit', '10', 2],
      ['key', 'Enter'],
    ],
    ['10\n'],
    '',
  ],
  [
    'autocorrect replacing a word',
    [
      ['text', '1.0'],
      ['text', '1.5', 0, 3],
      ['key', 'Enter'],
    ],
    ['1.5\n'],
    '',
  ],
  ['a paste of one line answers one prompt', [['text', '10000 1.5 36\n']], ['10000 1.5 36\n'], ''],
  [
    'a paste of three lines answers three prompts',
    [['text', '10000\n1.5\n36\n']],
    ['10000\n', '1.5\n', '36\n'],
    '',
  ],
  [
    'a paste without a last line end leaves that line to edit',
    [['text', '10000\n1.5']],
    ['10000\n'],
    '1.5',
  ],
  ['Windows and old Mac line ends', [['text', '1\r\n2\r3\n']], ['1\n', '2\n', '3\n'], ''],
  [
    'a paste in the middle of a reply: the line it ends takes what stood before it',
    [
      ['text', '1234'],
      ['select', 2, 2],
      ['text', 'a\nb'],
    ],
    ['12a\n'],
    'b34',
  ],
  [
    'a tab between pasted replies is a space',
    [['text', '10000\t1.5\t36\n']],
    ['10000 1.5 36\n'],
    '',
  ],
  [
    'control characters, C1 included, never reach the reply',
    [
      ['text', '1\u001b[2J0\u009b2J\u0085\u00070\u007f'],
      ['key', 'Enter'],
    ],
    ['1[2J02J0\n'],
    '',
  ],
  [
    'a control character the browser let in goes again',
    [
      ['edit', '1\u00070', 3],
      ['key', 'Enter'],
    ],
    ['10\n'],
    '',
  ],
  [
    "Backspace, Delete, the arrows along the line, Home and End are the browser's",
    [
      ['text', '10000😀'],
      ['key', 'Backspace'],
      ['edit', '10000', 5],
      ['key', 'ArrowLeft'],
      ['key', 'ArrowRight'],
      ['key', 'Home'],
      ['key', 'End'],
      ['key', 'Delete'],
      ['key', 'ArrowUp', { shiftKey: true }],
      ['key', 'ArrowDown', { ctrlKey: true }],
      ['key', 'Enter'],
    ],
    ['10000\n'],
    '',
  ],
  [
    'ArrowUp and ArrowDown recall, as a shell does',
    [
      ['key', 'ArrowUp'],
      ['key', 'ArrowDown'],
    ],
    ['recall-older', 'recall-newer'],
    '',
  ],
  [
    'the letters c and d, alone or with Shift or Alt, are only letters',
    [
      ['text', 'c'],
      ['key', 'c'],
      ['key', 'd'],
      ['key', 'C', { shiftKey: true }],
      ['key', 'D', { shiftKey: true }],
      ['key', 'c', { altKey: true }],
      ['key', 'd', { ctrlKey: true, altKey: true }],
      ['key', 'c', { metaKey: true }],
      ['key', 'Enter', { ctrlKey: true }],
    ],
    [],
    'c',
  ],
  [
    'the byte-order mark, zero-width spaces and joiners and bidirectional marks never stay',
    [
      ['text', '\ufeff10\u200b00\u200c0\u200d'],
      ['edit', '\u200e1\u200f0000\u202a\u202c\u2066\u2069\u2060\u00ad', 3],
      ['key', 'Enter'],
    ],
    ['10000\n'],
    '',
  ],
  [
    'a line or paragraph separator sends its line, pasted or typed',
    [
      ['text', '10000\u20281.5\u2029'],
      ['edit', '36\u2028', 3],
    ],
    ['10000\n', '1.5\n', '36\n'],
    '',
  ],
  ['Ctrl-D on an empty reply ends the input', [['key', 'd', { ctrlKey: true }]], ['end-input'], ''],
  [
    'Ctrl-D with a reply typed sends it without a line end',
    [
      ['text', '36'],
      ['key', 'd', { ctrlKey: true }],
    ],
    ['36'],
    '',
  ],
  [
    'Ctrl-C stops the program',
    [
      ['text', '3'],
      ['key', 'c', { ctrlKey: true }],
    ],
    ['interrupt'],
    '3',
  ],
  [
    'Ctrl-C with part of the reply selected copies it',
    [
      ['text', '36'],
      ['select', 0, 2],
      ['key', 'c', { ctrlKey: true }],
    ],
    [],
    '36',
  ],
];

test('every way of typing reaches the program as the field shows it', async (t) => {
  for (const [name, steps, got, left] of CASES) {
    await t.test(name, () => {
      assert.deepEqual(drive(steps), { got, field: left });
    });
  }
});

test('Ctrl-C with text selected elsewhere on the page copies it', () => {
  assert.deepEqual(drive([['key', 'c', { ctrlKey: true }]], true), { got: [], field: '' });
});

test('a paste of 10,000 lines gives every reply from one insertion, for one run', () => {
  // Enough lines that a paste handled a line at a time, each with a run of the program
  // from the start, would cost 50 million line reads; one insertion costs one run.
  const lines = Array.from({ length: 10000 }, (_, i) => String(i));
  const { field, replies } = insertText({ value: '', start: 0, end: 0 }, `${lines.join('\n')}\n`);
  assert.deepEqual(replies, lines);
  assert.equal(field.value, '');
});

test('clean keeps every character a reply can show, and drops what shows nothing', () => {
  assert.equal(clean('25 000,5 e-3 中 😀 é ＋ ٫'), '25 000,5 e-3 中 😀 é ＋ ٫');
  assert.equal(clean('\u0000\u001f\u007f\u0080\u009f'), '');
  assert.equal(
    clean('\u00ad\u061c\u180e\u200b\u200f\u202a\u202e\u2060\u2064\u2066\u206f\ufeff'),
    '',
  );
  assert.equal(clean('a\tb'), 'a b');
  // By Unicode's properties, not a list: tag characters, variation selectors, the
  // combining grapheme joiner, the Hangul fillers, the other format characters, and a
  // surrogate that is not half of a pair, wherever it stands.
  const unseen = [
    ['tag characters', '\u{e0001}\u{e0041}\u{e007f}'],
    ['variation selectors', '\ufe00\ufe0f\u{e0100}\u{e01ef}'],
    ['the combining grapheme joiner', '\u034f'],
    ['Hangul fillers', '\u115f\u1160\u3164\uffa0'],
    ['format characters', '\u0600\u06dd\u{110bd}\u{1d173}\ufff9\ufffb'],
    ['lone surrogates', '\udc00\udfff\udbff'],
    ['a high surrogate at the end', '\ud83d'],
  ];
  for (const [what, text] of unseen) {
    assert.equal(clean(`1${text}0${text}`), '10', what);
  }
  // What shows stays: a pair of surrogates is one character, and an emoji keeps its
  // face, if not its variation selector.
  assert.equal(clean('\ud83d\ude00'), '😀');
  assert.equal(clean('\u2764\ufe0f'), '\u2764');
  assert.equal(clean('ㄱ한\u3000'), 'ㄱ한\u3000');
});

test('half a character typed waits before the caret for its other half, and nowhere else', () => {
  // Firefox puts an emoji its driver types in as two edits, one half at a time.
  assert.deepEqual(afterEdit({ value: '1\ud83d', start: 2, end: 2 }), {
    field: { value: '1\ud83d', start: 2, end: 2 },
    replies: [],
  });
  const whole = { value: '1\ud83d\ude00', start: 3, end: 3 };
  assert.deepEqual(afterEdit(whole), { field: whole, replies: [] });
  // Anywhere but just before the caret, or with a selection, it is no character: it goes.
  for (const field of [
    { value: '\ud83d1', start: 2, end: 2 },
    { value: '1\ud83d2', start: 3, end: 3 },
    { value: '1\ud83d', start: 1, end: 2 },
    { value: '1\ude00', start: 2, end: 2 },
  ]) {
    assert.deepEqual(afterEdit(field).field.value.length, field.value.length - 1, field.value);
  }
  // What a line break sends is cleaned whole.
  assert.deepEqual(afterEdit({ value: '1\ud83d\n', start: 3, end: 3 }).replies, ['1']);
});

test('a field the browser changed keeps its caret and selection where nothing goes', () => {
  const field = { value: '10000', start: 1, end: 3 };
  assert.deepEqual(afterEdit(field), { field, replies: [] });
  assert.deepEqual(afterEdit({ value: '1\u200b0000', start: 3, end: 3 }), {
    field: { value: '10000', start: 2, end: 2 },
    replies: [],
  });
});

test('the replies given at a prompt come back the latest first, each once', () => {
  const given = new RepliesGiven();
  given.remember('loan_payment', 'Rate (%):', '1.5');
  given.remember('loan_payment', 'Rate (%):', '2');
  given.remember('loan_payment', 'Rate (%):', '1.5');
  given.remember('loan_payment', 'Rate (%):', '');
  given.remember('loan_payment', 'Months (M):', '36');
  given.remember('purchase_payment', 'Rate (%):', '6.5');
  assert.deepEqual(given.at('loan_payment', 'Rate (%):'), ['1.5', '2']);
  assert.deepEqual(given.at('loan_payment', 'Months (M):'), ['36']);
  assert.deepEqual(given.at('purchase_payment', 'Rate (%):'), ['6.5']);
  assert.deepEqual(given.at('purchase_payment', 'Years (Y):'), []);
});

test('ArrowUp steps back through them, ArrowDown forward and back to what was typed', () => {
  const recall = new Recall(['3', '2', '1']);
  assert.equal(recall.newer('typed'), null, 'nothing newer than what is typed');
  assert.equal(recall.older('typed'), '3');
  assert.equal(recall.older('3'), '2');
  assert.equal(recall.older('2'), '1');
  assert.equal(recall.older('1'), null, 'nothing older');
  assert.equal(recall.newer('1'), '2');
  assert.equal(recall.newer('2'), '3');
  assert.equal(recall.newer('3'), 'typed');
  assert.equal(recall.newer('typed'), null);
  assert.equal(new Recall([]).older('x'), null);
});

test('a recalled reply that is edited keeps its edit as the arrows move on, as in a shell', () => {
  const recall = new Recall(['3', '2', '1']);
  assert.equal(recall.older('typed'), '3');
  assert.equal(recall.older('3.5'), '2', 'the 3 edited to 3.5, then ArrowUp');
  assert.equal(recall.newer('2'), '3.5', 'the edit is kept');
  assert.equal(recall.newer('3.75'), 'typed', 'and edited again');
  assert.equal(recall.older('typed, and more'), '3.75');
  assert.equal(recall.newer('3.75'), 'typed, and more', 'what was typed keeps its edit too');
  // At the ends nothing moves, and nothing is kept: the field keeps what it holds.
  assert.equal(recall.newer('changed'), null);
  assert.equal(recall.older('changed'), '3.75');
});

test('text inserted with a line break the field took out sends its reply all the same', () => {
  const at = (value, caret = value.length) => ({ value, start: caret, end: caret });
  const cases = [
    // A suggestion or an input method's result that ends with its line break, the break
    // dropped by the field, or made a space; with what was typed before it, and after.
    [at('30000'), '30000\n', { field: at(''), replies: ['30000'] }],
    [at('30000 '), '30000\n', { field: at(''), replies: ['30000'] }],
    [at('2530000', 7), '30000\n', { field: at(''), replies: ['2530000'] }],
    [at('2530000x', 7), '30000\n', { field: at('x', 0), replies: ['2530000'] }],
    // Two lines, each break taken out, or the last dropped and the other made a space,
    // and a CRLF taken as one.
    [at('10000 1.536'), '10000 1.5\n36\n', { field: at(''), replies: ['10000 1.5', '36'] }],
    [at('1.5 36'), '1.5\n36\n', { field: at(''), replies: ['1.5', '36'] }],
    [at('1.5 36'), '\n1.5\r\n36\n\n', { field: at(''), replies: ['', '1.5', '36', ''] }],
    [at('10000'), '10000\r\n', { field: at(''), replies: ['10000'] }],
  ];
  for (const [field, text, expected] of cases) {
    assert.deepEqual(afterInsert(field, text), expected, `${JSON.stringify(field)} ${text}`);
  }
  // Where the field does not hold what the browser would have left of the text (it kept
  // the break as it came, or the caret moved), it is taken as it stands.
  assert.deepEqual(afterInsert(at('123', 1), '30000\n'), { field: at('123', 1), replies: [] });
  assert.deepEqual(afterInsert({ value: '30000', start: 0, end: 5 }, '30000\n'), {
    field: { value: '30000', start: 0, end: 5 },
    replies: [],
  });
});
