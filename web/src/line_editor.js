// line_editor.js -- what the reply field makes of what a person types, and which keys do
// what a terminal's do. The field is the browser's own text field, which edits the reply
// (every keyboard, voice, IME, autocorrect, Backspace and the arrows are the browser's);
// this is only what a terminal's line discipline adds to it, with no DOM, so that it is
// tested on its own.
//
// A field here is { value, start, end }: its text and the selection in it, in UTF-16
// code units, as an HTML input element gives them.

// A line break in text that arrives: the program reads each line as one reply.
const LINE_BREAK = /\r\n|\r|\n|\u2028|\u2029/;

// C0 and C1 control characters and DEL. A reply holds none: such a character would do
// nothing on the screen that the program sees, so it is dropped, and the program gets
// exactly the reply the person sees. A tab, which pasted replies may be separated by, is a
// space, which separates them as well.
const CONTROL = /[\u0000-\u0008\u000a-\u001f\u007f-\u009f]/g;

// The text as a reply may hold it.
export function clean(text) {
  return text.replace(CONTROL, '').replaceAll('\t', ' ');
}

// Text arriving in the field (typed, spoken, pasted, dropped or composed), in place of its
// selection. Each line break in it sends the line it ends. Returns the field after it,
// with the caret after the inserted text, and the replies sent, in order: one call for a
// paste of any number of lines, which the page sends to the program in one go.
export function insertText(field, text) {
  const pieces = text.split(LINE_BREAK);
  const before = field.value.slice(0, field.start);
  const after = field.value.slice(field.end);
  if (pieces.length === 1) {
    const inserted = clean(text);
    const caret = before.length + inserted.length;
    return { field: { value: before + inserted + after, start: caret, end: caret }, replies: [] };
  }
  const replies = new Array(pieces.length - 1);
  replies[0] = before + clean(pieces[0]);
  for (let i = 1; i < pieces.length - 1; i++) {
    replies[i] = clean(pieces[i]);
  }
  const last = clean(pieces[pieces.length - 1]);
  return { field: { value: last + after, start: last.length, end: last.length }, replies };
}

// A field the browser has changed itself (a key, an IME, autocorrect, Backspace), with
// any control character it let in taken out again and the caret kept where it stood
// among the characters that stay.
export function afterEdit(field) {
  const value = clean(field.value);
  if (value === field.value) {
    return field;
  }
  const caret = clean(field.value.slice(0, field.start)).length;
  return { value, start: caret, end: caret };
}

// What a key does besides the browser's own editing:
//   'send'        Enter: the reply and its line end go to the program
//   'send-part'   Ctrl-D with a reply typed: the reply goes, without a line end
//   'end-input'   Ctrl-D on an empty reply: the end of input
//   'interrupt'   Ctrl-C with nothing selected: the program is stopped; with a
//                 selection it copies, as everywhere else
//   null          anything else, which the browser does (arrows, Home, End, Backspace,
//                 Delete, Tab, a character) or which is part of an IME's composition
// key is a KeyboardEvent's key and modifiers; selected says whether any text of the
// page is selected.
export function keyAction(key, field, selected) {
  if (key.isComposing) {
    return null;
  }
  const control = key.ctrlKey && !key.altKey && !key.metaKey;
  if (key.key === 'Enter' && !key.ctrlKey && !key.altKey && !key.metaKey) {
    return 'send';
  }
  if (control && (key.key === 'd' || key.key === 'D')) {
    return field.value === '' ? 'end-input' : 'send-part';
  }
  if (control && (key.key === 'c' || key.key === 'C') && !selected) {
    return 'interrupt';
  }
  return null;
}
