// link.js -- a dialogue in the page's address: the fragment
//
//   #loan_payment=10000,1.5,36
//
// names a program and what was entered, piece by piece, in order, each with
// encodeURIComponent's escapes (a comma in a reply is %2C, a space %20):
//   10000     a reply typed and sent with Enter: the line and its line end
//   3:        a reply sent without its line end, as Ctrl-D sends one
//   :         the end of input, as Ctrl-D on an empty reply makes it
// encodeURIComponent escapes a colon, so no link made before the colon had a meaning has
// one in it. "#loan_payment" alone opens the program with nothing entered. The page
// opens with the dialogue replayed, each piece entered at its prompt as if it were pasted
// there, then Enter or Ctrl-D: so a link's text is cleaned as a paste is. A fragment
// never leaves the browser, so neither do the replies. No DOM here, so that it is tested
// on its own.
//
// One rule, linkTo, decides both what Copy link makes and what the page follows: the
// program is one of the page's, and the whole link, the page's address and the fragment
// as the page writes it, is at most MAX_LINK_LENGTH characters long.
import { insertText } from './line_editor.js';

export const PROGRAMS = ['purchase_payment', 'loan_payment'];

// Room for any dialogue a person types, long replies and blank lines included, in a link
// that every browser and messenger keeps whole.
export const MAX_LINK_LENGTH = 2000;

const PART = ':';

// The link that replays input in program, on the page whose address, without any
// fragment, is page: input is { chunks, ended }, each chunk a reply with its line end
// ("10000\n") or a part without one ("3"), and ended whether the program met the end of
// input after them. Returns { fragment, link }, the fragment with its "#" and the whole
// link, or { error } saying why there is none. It never throws.
export function linkTo(program, input, page = '') {
  if (!PROGRAMS.includes(program)) {
    return { error: 'it names no program of this page' };
  }
  let pieces;
  try {
    pieces = input.chunks.map((chunk) =>
      chunk.endsWith('\n')
        ? encodeURIComponent(chunk.slice(0, -1))
        : encodeURIComponent(chunk) + PART,
    );
  } catch {
    // A surrogate that is not half of a pair, which no link can carry.
    return { error: 'a reply in it holds a broken character' };
  }
  if (input.ended) {
    pieces.push(PART);
  }
  const fragment = pieces.length === 0 ? `#${program}` : `#${program}=${pieces.join(',')}`;
  const link = page + fragment;
  if (link.length > MAX_LINK_LENGTH) {
    return {
      error: `it is ${link.length} characters long, and a link holds at most ${MAX_LINK_LENGTH}`,
    };
  }
  return { fragment, link };
}

// What a fragment of the page at the address page asks for: { program, input }, or
// { error } saying why it is no link of the page's, or null for no fragment at all.
export function parseLink(fragment, page = '') {
  const text = fragment.startsWith('#') ? fragment.slice(1) : fragment;
  if (text === '') {
    return null;
  }
  const [program] = text.split('=', 1);
  const chunks = [];
  let ended = false;
  if (text.length > program.length) {
    const pieces = text.slice(program.length + 1).split(',');
    for (const [index, piece] of pieces.entries()) {
      const part = piece.endsWith(PART);
      const body = part ? piece.slice(0, -1) : piece;
      let decoded;
      try {
        decoded = decodeURIComponent(body);
      } catch {
        decoded = null;
      }
      if (decoded === null || body.includes(PART)) {
        return { error: 'a reply in it is not written as a link writes it' };
      }
      if (part && decoded === '') {
        if (index !== pieces.length - 1) {
          return { error: 'it goes on after the end of input' };
        }
        ended = true;
        break;
      }
      // As a paste of it would be: each line break sends a line, and what never shows
      // is dropped.
      const { field, replies } = insertText({ value: '', start: 0, end: 0 }, decoded);
      chunks.push(...replies.map((reply) => `${reply}\n`));
      if (!part) {
        chunks.push(`${field.value}\n`);
      } else if (field.value !== '') {
        chunks.push(field.value);
      }
    }
  }
  const input = { chunks, ended };
  const checked = linkTo(program, input, page);
  return checked.error === undefined ? { program, input } : { error: checked.error };
}
