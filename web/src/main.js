// main.js -- the page: the two programs, built for WebAssembly, each run as a session
// (session.js) whose transcript the page shows as text, with the reply typed in the
// browser's own text field where a terminal's cursor would stand.
//
// Why a text field and a transcript: the programs read lines and write plain text, with
// no escape sequence, so all a terminal would add is a line editor, and the browser's own
// field is a better one: it serves every keyboard, voice input, IME, autocorrect, paste,
// zoom and screen reader. The page adds only what a terminal's line discipline does
// (line_editor.js): a line break sends a reply, Ctrl-D ends the input, Ctrl-C stops the
// program. The transcript is text and nothing else, so nothing in it is ever executed,
// and it is a log that a screen reader reads out as it grows.
//
// The first screen of purchase_payment, its banner and first prompt, is in the page as
// built: the build ran the program to get it. So it shows at once, and the page compiles
// only that program before its first run; the other is compiled when it is first asked
// for.
import { afterEdit, insertText, keyAction } from './line_editor.js';
import { formatLink, parseLink } from './link.js';
import { Session } from './session.js';

const FIRST_PROGRAM = 'purchase_payment';
// Fewer columns than this left for the reply on the prompt's line, and the field takes a
// line of its own.
const MIN_REPLY_COLUMNS = 5;

const body = document.body;
const transcript = document.getElementById('transcript');
const reply = document.getElementById('reply');
const screen = document.getElementById('screen');
const status = document.getElementById('status');
const endInputButton = document.getElementById('end-input');
const stopButton = document.getElementById('stop');
const copyLinkButton = document.getElementById('copy-link');

// Each program's module, compiled from the bytes in the page when first asked for.
const modules = new Map();
function programModule(name) {
  if (!modules.has(name)) {
    const text = document.getElementById(`program-${name}`).textContent.trim();
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) {
      bytes[i] = binary.charCodeAt(i);
    }
    modules.set(name, WebAssembly.compile(bytes));
  }
  return modules.get(name);
}

let session = null; // the session on the screen; no other one changes the page
let shown = ''; // the transcript as the screen shows it
let notice = ''; // what the page has to say before the status, until the next program starts

function say(text) {
  status.textContent = notice === '' ? text : `${notice} ${text}`;
}

// The screen's width in columns, as the browser last laid it out: its width and that of
// ten columns (the probe), which a ResizeObserver reports after each layout that changes
// them. Nothing here makes the browser lay out a long transcript once more.
let columns = 0;
const widths = { screen: 0, probe: 0 };
const probe = document.getElementById('probe');
const measured = new ResizeObserver((entries) => {
  for (const entry of entries) {
    widths[entry.target === probe ? 'probe' : 'screen'] = entry.contentRect.width;
  }
  columns = widths.probe > 0 ? Math.floor((widths.screen * 10) / widths.probe) : 0;
  fitReply();
});
measured.observe(screen);
measured.observe(probe);

// The reply field fills what the prompt's line leaves, so that a reply as long as the
// dialogues' own stands on that line; with less than a few columns left, a line of its own.
function fitReply() {
  if (columns <= 0) {
    return;
  }
  const used = (shown.length - shown.lastIndexOf('\n') - 1) % columns;
  const left = columns - used;
  const width = `${left >= MIN_REPLY_COLUMNS ? left : columns}ch`;
  if (reply.style.width !== width) {
    reply.style.width = width;
  }
}

// Keeps the newest of the dialogue and the status in view, once the frame is laid out.
let inViewPending = false;
function keepInView() {
  if (!inViewPending) {
    inViewPending = true;
    requestAnimationFrame(() => {
      inViewPending = false;
      status.scrollIntoView({ block: 'nearest' });
    });
  }
}

function show(current) {
  if (current !== session) {
    return; // a session that has been left: nothing of it reaches the page
  }
  const text = current.transcript;
  if (text.startsWith(shown)) {
    if (text.length > shown.length) {
      // Only what is new, so that a screen reader reads out only that.
      const added = document.createElement('span');
      added.textContent = text.slice(shown.length);
      transcript.append(added);
    }
  } else {
    transcript.textContent = text;
  }
  shown = text;
  body.dataset.state = current.ended ? 'ended' : current.state;
  if (current.state === 'waiting') {
    reply.setAttribute('aria-label', current.promptName || 'Reply');
    say(`${current.name} is running: type each reply and press Enter.`);
  } else if (current.ended) {
    reply.setAttribute('aria-label', `Press Enter to run ${current.name} again`);
    reply.placeholder = 'Enter runs it again';
    say(endMessage(current));
  }
  endInputButton.disabled = current.ended;
  stopButton.disabled = current.ended;
  copyLinkButton.disabled = !current.ended || current.replies.length === 0;
  fitReply();
  keepInView();
}

// What a key pressed in the reply field after the program's end says.
function sayEnded() {
  say(
    `${session.name} has ended, and takes no more replies: press Enter to run it again, ` +
      'or choose a program above.',
  );
}

function endMessage(ended) {
  const again = 'Run either program again with the buttons above, or press Enter.';
  if (ended.state === 'interrupted') {
    return `${ended.name} was stopped. ${again}`;
  }
  if (ended.state === 'failed' && ended.runs === 0) {
    return `${ended.name} could not be loaded: ${ended.error.message}. ${again}`;
  }
  if (ended.state === 'failed') {
    return `${ended.name} failed: ${ended.error.message}. ${again}`;
  }
  return `${ended.name} has ended with exit status ${ended.status}. ${again}`;
}

// Starts a program afresh, replacing whatever ran before. first is the first screen it
// already shows (the page's own, as built), if any.
function start(name, { first = '', replies = [] } = {}) {
  notice = '';
  const started = new Session(name, programModule(name), show);
  session = started;
  shown = first;
  if (first === '') {
    transcript.textContent = '';
  }
  reply.value = '';
  reply.placeholder = '';
  body.dataset.program = name;
  body.dataset.state = 'starting';
  say(`${name} is starting.`);
  started.start();
  if (replies.length > 0) {
    started.send(replies);
  }
}

function send(replies, lineEnd = true) {
  if (replies.length > 0) {
    session.send(replies, lineEnd);
  }
}

function field() {
  return { value: reply.value, start: reply.selectionStart, end: reply.selectionEnd };
}

function setField(next) {
  reply.value = next.value;
  reply.setSelectionRange(next.start, next.end);
}

function perform(action) {
  if (session.ended) {
    return;
  }
  if (action === 'send') {
    const text = afterEdit(field()).value;
    reply.value = '';
    send([text]);
  } else if (action === 'send-part') {
    const text = afterEdit(field()).value;
    reply.value = '';
    send([text], false);
  } else if (action === 'end-input') {
    session.endInput();
  } else if (action === 'interrupt') {
    reply.value = '';
    session.interrupt();
  }
}

// ---- The reply field -------------------------------------------------------------------

reply.addEventListener('keydown', (event) => {
  if (session.ended) {
    // A program that has ended: Enter runs it again; any other key says how.
    if (event.key === 'Enter') {
      event.preventDefault();
      start(session.name);
    } else if (!event.ctrlKey && !event.metaKey && !event.altKey && event.key.length === 1) {
      event.preventDefault();
      sayEnded();
    }
    return;
  }
  const selected =
    reply.selectionStart !== reply.selectionEnd || String(window.getSelection()) !== '';
  const action = keyAction(event, field(), selected);
  if (action !== null) {
    event.preventDefault();
    perform(action);
  }
});

// Text that may hold line breaks, which the field itself would flatten: each line it
// ends is a reply.
function insert(text) {
  const { field: next, replies } = insertText(field(), text);
  setField(next);
  send(replies);
}

// A paste (Ctrl-V, the context menu) and a drop.
for (const [type, transfer] of [
  ['paste', 'clipboardData'],
  ['drop', 'dataTransfer'],
]) {
  reply.addEventListener(type, (event) => {
    event.preventDefault();
    if (session.ended) {
      sayEnded();
    } else {
      insert(event[transfer].getData('text/plain'));
    }
  });
}

// A line break that a keyboard or an IME inserts; and after a program has ended,
// nothing.
reply.addEventListener('beforeinput', (event) => {
  if (session.ended) {
    // A phone's keyboard sends no key for a character, only this.
    event.preventDefault();
    sayEnded();
  } else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
    event.preventDefault();
    insert('\n');
  }
});

// Whatever else the browser did (typing, voice, an IME's result, autocorrect, Backspace):
// no control character stays in the reply.
reply.addEventListener('input', (event) => {
  if (!event.isComposing) {
    const current = field();
    const next = afterEdit(current);
    if (next !== current) {
      setField(next);
    }
  }
});

screen.addEventListener('submit', (event) => {
  event.preventDefault();
  if (session.ended) {
    start(session.name);
  } else {
    perform('send');
  }
});

// A click anywhere on the screen, but on a selection being made, puts the caret in the
// reply field.
screen.addEventListener('click', () => {
  if (String(window.getSelection()) === '') {
    reply.focus();
  }
});

// ---- The controls ----------------------------------------------------------------------

for (const button of document.querySelectorAll('button[data-program]')) {
  button.addEventListener('click', () => {
    start(button.dataset.program);
    reply.focus();
  });
}
endInputButton.addEventListener('click', () => {
  if (reply.value !== '') {
    perform('send-part');
  }
  perform('end-input');
  reply.focus();
});
stopButton.addEventListener('click', () => {
  perform('interrupt');
  reply.focus();
});
copyLinkButton.addEventListener('click', async () => {
  const link = new URL(formatLink(session.name, session.replies), location.href).href;
  try {
    await navigator.clipboard.writeText(link);
    say(`The link is copied: ${link}`);
  } catch {
    say(`Copy this link: ${link}`);
  }
});

// ---- The start -------------------------------------------------------------------------

// The program and replies of a link in the address, or the first program as built.
function follow(fragment) {
  const link = parseLink(fragment);
  if (link !== null && link.error === undefined) {
    start(link.program, { replies: link.replies });
    return;
  }
  start(FIRST_PROGRAM, { first: session === null ? transcript.textContent : '' });
  if (link !== null) {
    notice = `The link in the address was not followed, as ${link.error}.`;
    say(`${FIRST_PROGRAM} is starting.`);
  }
}

function begin() {
  // Where a keyboard is at hand, the reply field waits for it; a phone shows its own
  // keyboard only when the field is touched.
  if (matchMedia('(pointer: fine)').matches) {
    reply.focus({ preventScroll: true });
  }
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.compile !== 'function') {
    transcript.textContent = '';
    reply.disabled = true;
    body.dataset.state = 'unsupported';
    say(
      'This browser cannot run WebAssembly, which the calculators are built as, so they ' +
        'cannot run here. A current Chrome, Edge, Firefox or Safari runs them.',
    );
    for (const button of document.querySelectorAll('button')) {
      button.disabled = true;
    }
    return;
  }
  follow(location.hash);
  window.addEventListener('hashchange', () => follow(location.hash));
}

// The first screen is in the page already: it is drawn first, and the work of starting
// the program (decoding, compiling, laying out the reply field) comes after that frame.
requestAnimationFrame(() => setTimeout(begin));
