// words.js -- what the page says and how its text is laid out, with no DOM, so that it is
// tested on its own: the status for each state of a session, in a person's words; the
// report's monthly payment, which the page sets off from the rest; and the width of the
// reply field.

// The status line, for a session in this state: { state, ended, runs, error } as a
// Session has them.
export function statusOf(session) {
  switch (session.state) {
    case 'starting':
      return 'Starting the calculator.';
    case 'waiting':
      return 'Type each reply and press Enter.';
    case 'exited':
      return 'Finished. Change a reply with ↑, or run it again.';
    case 'interrupted':
      return 'Stopped. Press Enter to run it again.';
    default:
      // failed: where it never ran, it could not be compiled.
      return session.runs === 0
        ? `The calculator could not be loaded: ${session.error.message}.`
        : `The calculator failed: ${session.error.message}. Press Enter to run it again.`;
  }
}

// What a key typed after the end says.
export const AFTER_THE_END =
  'This run is finished: press Enter to run it again, or choose a calculator above.';

// The report's line of the monthly payment, as both programs write it: its label, padded,
// and the figure.
const PAYMENT = /^(Monthly Payment *: *)(\S+)$/gm;

// Text of the transcript as pieces, [text, payment], in order: payment is true for the
// figure of the monthly payment, which the page shows stronger. The pieces' texts, joined,
// are the text.
export function paymentPieces(text) {
  if (!text.includes('Monthly Payment')) {
    return text === '' ? [] : [[text, false]];
  }
  const pieces = [];
  let from = 0;
  for (const match of text.matchAll(PAYMENT)) {
    const figure = match.index + match[1].length;
    pieces.push([text.slice(from, figure), false], [match[2], true]);
    from = figure + match[2].length;
  }
  pieces.push([text.slice(from), false]);
  return pieces.filter(([piece]) => piece !== '');
}

// How many columns a text takes on the screen: a wide character, as CJK and most emoji
// are, takes two.
const WIDE =
  /[\u1100-\u115f\u2e80-\u303e\u3041-\ua4cf\uac00-\ud7a3\uf900-\ufaff\ufe30-\ufe4f\uff00-\uff60\uffe0-\uffe6\u{1f300}-\u{1faff}\u{20000}-\u{3fffd}]/u;
export function columnsOf(text) {
  let columns = 0;
  for (const character of text) {
    columns += WIDE.test(character) ? 2 : 1;
  }
  return columns;
}

// The reply field is never narrower than this: room for a typical amount.
export const MIN_REPLY_COLUMNS = 7;

// How many columns the reply field takes: its reply and one column more for the caret,
// and where it is empty, its whole placeholder.
export function fieldColumns(value, placeholder) {
  const shown = value === '' ? placeholder : value;
  return Math.max(columnsOf(shown) + 1, MIN_REPLY_COLUMNS);
}
