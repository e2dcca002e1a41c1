// link.js -- a dialogue in the page's address: the fragment
//
//   #loan_payment=10000,1.5,36
//
// names a program and its replies, each one line typed at a prompt, in order, with
// encodeURIComponent's escapes (a comma in a reply is %2C, a space %20). The page opens
// with that dialogue replayed. A fragment never leaves the browser, so neither do the
// replies. "#loan_payment" alone opens the program with no replies. No DOM here, so that
// it is tested on its own.
import { clean } from './line_editor.js';

export const PROGRAMS = ['purchase_payment', 'loan_payment'];

// Enough for any dialogue of these programs, with room to spare; a longer fragment is no
// link the page made.
export const MAX_FRAGMENT_LENGTH = 1000;
export const MAX_REPLIES = 20;

// The fragment, with its "#", that replays these replies in this program.
export function formatLink(program, replies) {
  return replies.length === 0
    ? `#${program}`
    : `#${program}=${replies.map(encodeURIComponent).join(',')}`;
}

// What a fragment asks for: { program, replies }, or { error } saying why it is no link of
// the page's, or null for no fragment at all.
export function parseLink(fragment) {
  const text = fragment.startsWith('#') ? fragment.slice(1) : fragment;
  if (text === '') {
    return null;
  }
  if (text.length > MAX_FRAGMENT_LENGTH) {
    return { error: `it is longer than ${MAX_FRAGMENT_LENGTH} characters` };
  }
  const equals = text.indexOf('=');
  const program = equals < 0 ? text : text.slice(0, equals);
  if (!PROGRAMS.includes(program)) {
    return { error: 'it names no program of this page' };
  }
  if (equals < 0) {
    return { program, replies: [] };
  }
  const replies = text.slice(equals + 1).split(',');
  if (replies.length > MAX_REPLIES) {
    return { error: `it has more than ${MAX_REPLIES} replies` };
  }
  const decoded = [];
  for (const reply of replies) {
    let value;
    try {
      value = decodeURIComponent(reply);
    } catch {
      return { error: 'a reply in it is not written as a link writes it' };
    }
    // A reply is one line as the reply field holds it: no line break, no control character.
    if (clean(value) !== value) {
      return { error: 'a reply in it holds a character that cannot be typed' };
    }
    decoded.push(value);
  }
  return { program, replies: decoded };
}
