// line_editor.js -- what the reply field makes of what a person types, which keys do what a
// terminal's do, and the replies given earlier that a prompt offers again. The field is
// the browser's own text field, which edits the reply (every keyboard, voice, IME,
// autocorrect, Backspace and the arrows within the reply are the browser's); this is only
// what a terminal's line discipline and a shell's recall add to it, with no DOM, so that
// it is tested on its own.
//
// A field here is { value, start, end }: its text and the selection in it, in UTF-16
// code units, as an HTML input element gives them.

// A line break in text that arrives: the program reads each line as one reply. Unicode's
// line and paragraph separators end a line too, however they come.
const LINE_BREAK = /\r\n|\r|\n|\u2028|\u2029/;

export const hasLineBreak = (text) => LINE_BREAK.test(text);

// What a reply never holds, so that the program gets exactly the reply the person sees,
// by Unicode's own properties rather than a list: the control characters (Cc: C0, DEL and
// C1), the format characters (Cf: the byte-order mark, zero-width spaces and joiners,
// the soft hyphen, the marks and controls of bidirectional text, the tag characters), the
// other code points that show nothing by default (variation selectors, the combining
// grapheme joiner, the Hangul fillers), and a surrogate that is not half of a pair, which
// is no character at all. A tab, which pasted replies may be separated by, is a space,
// which separates them as well.
const UNSEEN = /[\p{Cc}\p{Cf}\p{Cs}\p{Default_Ignorable_Code_Point}]/gu;
// The same, but for the line breaks among them (CR and LF), which a text keeps until it
// is cut into lines.
const UNSEEN_BUT_LINE_BREAKS = /(?![\r\n])[\p{Cc}\p{Cf}\p{Cs}\p{Default_Ignorable_Code_Point}]/gu;

const EMPTY = { value: '', start: 0, end: 0 };

// A first half of a pair with no second half after it, at the end of a text.
const HIGH_SURROGATE_AT_END = /[\ud800-\udbff]$/;

// The text as a reply may hold it.
export function clean(text) {
  return text.replaceAll('\t', ' ').replace(UNSEEN, '');
}

// Text arriving in the field (typed, spoken, pasted, dropped or composed), in place of its
// selection. Each line break in it sends the line it ends. Returns the field after it,
// with the caret after the inserted text, and the replies sent, in order: one call for a
// paste of any number of lines, which the page sends to the program in one go.
//
// A paste of a megabyte, half a million lines, is cleaned whole and cut at its line
// breaks once, in a few tens of milliseconds: line by line, it took hundreds.
export function insertText(field, text) {
  const before = field.value.slice(0, field.start);
  const after = field.value.slice(field.end);
  const cleaned = text.replaceAll('\t', ' ').replace(UNSEEN_BUT_LINE_BREAKS, '');
  // A text whose lines all end alike, in LF or in CRLF, as most do, is cut by the faster
  // split.
  let pieces;
  if (!/[\r\u2028\u2029]/.test(cleaned)) {
    pieces = cleaned.split('\n');
  } else if (!/\r(?!\n)|(?<!\r)\n|[\u2028\u2029]/.test(cleaned)) {
    pieces = cleaned.split('\r\n');
  } else {
    pieces = cleaned.split(LINE_BREAK);
  }
  if (pieces.length === 1) {
    const caret = before.length + cleaned.length;
    return { field: { value: before + cleaned + after, start: caret, end: caret }, replies: [] };
  }
  // The pieces are clean; what they join in the field is cleaned as well (a half of a
  // character there may meet its other half, or not).
  const replies = pieces.slice(0, -1);
  replies[0] = clean(before + pieces[0]);
  const last = pieces[pieces.length - 1];
  return { field: { value: last + clean(after), start: last.length, end: last.length }, replies };
}

// A field the browser has changed itself (a key, an IME, autocorrect, Backspace), with
// what a reply never holds taken out again and the caret kept where it stood among the
// characters that stay; a line break that came in this way sends its line, as one that
// is pasted does. Returns the field and the replies sent.
//
// A browser may put a character of two UTF-16 units in as two edits, one half at a time
// (Firefox does, for an emoji its driver types): a high surrogate just before the caret
// waits there for its other half, which the next edit brings. Whatever is sent is cleaned
// again, so such a half never reaches the program alone.
export function afterEdit(field) {
  if (LINE_BREAK.test(field.value)) {
    return insertText(EMPTY, field.value);
  }
  const before = field.value.slice(0, field.start);
  const waiting =
    field.start === field.end && HIGH_SURROGATE_AT_END.test(before) ? before.slice(-1) : '';
  const kept = clean(before.slice(0, before.length - waiting.length)) + waiting;
  const value = kept + clean(field.value.slice(field.start));
  if (value === field.value) {
    return { field, replies: [] };
  }
  return { field: { value, start: kept.length, end: kept.length }, replies: [] };
}

// Text the browser has inserted with its line breaks taken out, as a single-line field
// takes them out (Firefox drops those at the ends and makes each other a space, as its
// setting says, and tells what came in its input event): a keyboard's suggestion or an
// input method's result that ends with a line break arrives so. Returns the field as if
// the text had come whole, and the replies its line breaks send; where the text before
// the caret is not what the browser would have left of it, the field as afterEdit makes
// it.
const LINE_BREAKS = new RegExp(LINE_BREAK.source, 'g');
const LINE_BREAKS_AT_ENDS = new RegExp(`^(${LINE_BREAK.source})+|(${LINE_BREAK.source})+$`, 'g');
export function afterInsert(field, text) {
  const leftOf = [
    text.replace(LINE_BREAKS, ''),
    text.replace(LINE_BREAKS, ' '),
    text.replace(LINE_BREAKS_AT_ENDS, '').replace(LINE_BREAKS, ' '),
  ];
  for (const left of leftOf) {
    const start = field.start - left.length;
    const leftThere = start >= 0 && field.value.slice(start, field.start) === left;
    if (field.start === field.end && leftThere) {
      return insertText({ value: field.value, start, end: field.start }, text);
    }
  }
  return afterEdit(field);
}

// What a key does besides the browser's own editing:
//   'send'          Enter: the reply and its line end go to the program
//   'send-part'     Ctrl-D with a reply typed: the reply goes, without a line end
//   'end-input'     Ctrl-D on an empty reply: the end of input
//   'interrupt'     Ctrl-C with nothing selected: the program is stopped; with a
//                   selection it copies, as everywhere else
//   'recall-older'  ArrowUp: the reply given before, as a shell recalls a line
//   'recall-newer'  ArrowDown: the one given after it, and at last what was being typed
//   null            anything else, which the browser does (the other arrows, Home, End,
//                   Backspace, Delete, Tab, a character, a letter with Ctrl) or which is
//                   part of an IME's composition
// key is a KeyboardEvent's key and modifiers; selected says whether any text of the
// page is selected.
export function keyAction(key, field, selected) {
  if (key.isComposing) {
    return null;
  }
  const plain = !key.ctrlKey && !key.altKey && !key.metaKey;
  const control = key.ctrlKey && !key.altKey && !key.metaKey;
  if (key.key === 'Enter' && plain) {
    return 'send';
  }
  if (control && (key.key === 'd' || key.key === 'D')) {
    return field.value === '' ? 'end-input' : 'send-part';
  }
  if (control && (key.key === 'c' || key.key === 'C') && !selected) {
    return 'interrupt';
  }
  if (plain && !key.shiftKey && key.key === 'ArrowUp') {
    return 'recall-older';
  }
  if (plain && !key.shiftKey && key.key === 'ArrowDown') {
    return 'recall-newer';
  }
  return null;
}

// The replies given at each prompt of each program during this visit, the latest first and
// each once, for that prompt to offer again.
export class RepliesGiven {
  constructor() {
    this.byPrompt = new Map();
  }

  // A reply given at a prompt: the empty one, which says nothing, is not kept.
  remember(program, prompt, reply) {
    if (reply === '') {
      return;
    }
    const key = `${program}\n${prompt}`;
    const given = (this.byPrompt.get(key) ?? []).filter((earlier) => earlier !== reply);
    this.byPrompt.set(key, [reply, ...given]);
  }

  // The replies given at that prompt, the latest first.
  at(program, prompt) {
    return this.byPrompt.get(`${program}\n${prompt}`) ?? [];
  }
}

// ArrowUp and ArrowDown at one prompt, over the replies given there earlier (the latest
// first), as a shell's line editor recalls lines: each ArrowUp shows an older one, each
// ArrowDown a newer one, and past the newest, what was being typed before the first
// ArrowUp. A line edited and left with an arrow keeps its edit, as a shell keeps it, for
// as long as the prompt waits. Each takes what the field holds now, and returns the reply
// to show, or null where there is none further.
export class Recall {
  constructor(replies) {
    this.lines = ['', ...replies]; // 0: what is being typed; then the replies, latest first
    this.index = 0;
  }

  older(typed) {
    return this.step(typed, 1);
  }

  newer(typed) {
    return this.step(typed, -1);
  }

  step(typed, by) {
    const next = this.index + by;
    if (next < 0 || next >= this.lines.length) {
      return null;
    }
    this.lines[this.index] = typed;
    this.index = next;
    return this.lines[next];
  }
}
