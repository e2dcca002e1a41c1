// main.js -- the page: the two programs, built for WebAssembly, each run as a session
// (session.js) whose transcript the page shows as text, with the reply typed in the
// browser's own text field where a terminal's cursor would stand.
//
// Why a text field and a transcript: the programs read lines and write plain text, with
// no escape sequence, so all a terminal would add is a line editor, and the browser's own
// field is a better one: it serves every keyboard, voice input, IME, autocorrect, paste,
// zoom and screen reader. The page adds only what a terminal's line discipline does
// (line_editor.js): a line break sends a reply, Ctrl-D ends the input, Ctrl-C stops the
// program; and what a shell's recall does, the replies given earlier at a prompt. The
// transcript is text and nothing else, so nothing in it is ever executed, and it is a log
// that a screen reader reads out as it grows.
//
// The start. This script stands in the page's head, so that it runs before the reply
// field exists, and takes every key, paste and click on the page from the first: on a
// slow connection a person may type while the rest of the page, the programs' bytes most
// of all, still arrives. What is entered before the program can start waits, and goes
// to it then. The first screen of purchase_payment, its banner and first prompt, is in
// the page as built (the build ran the program to get it), so it shows at once; once the
// whole page is there, the program's bytes are checked against the digest the build made
// of them, compiled while that screen is drawn, and run after. A page that arrived cut
// short, or whose program bytes are damaged, says so, and runs nothing. The other program is compiled when it is first asked for.
import { afterEdit, clean, insertText, keyAction, Recall, RepliesGiven } from './line_editor.js';
import { linkTo, parseLink } from './link.js';
import { Session } from './session.js';
import { sha256 } from './sha256.js';

const FIRST_PROGRAM = 'purchase_payment';
// The reply field is as wide as its reply and one column more, and never narrower than
// this: room for a typical amount.
const MIN_REPLY_COLUMNS = 7;

const byId = (id) => document.getElementById(id);
const elements = {}; // the page's other parts, once it is whole
// The reply field, which may be typed in before the page is whole.
const replyField = () => byId('reply');

let session = null; // the session on the screen; no other one changes the page
let shown = ''; // the transcript as the screen shows it
let notice = ''; // what the page has to say before the status, until the next program starts
const early = []; // what was entered before the first program could start, in order
const given = new RepliesGiven(); // the replies given at each prompt, this visit
let recall = new Recall([]); // ArrowUp and ArrowDown at the prompt that waits
let recallFor = null; // which wait that is: the session and the chunks it had read
let remembered = 0; // how many chunks of the session have been remembered

// The status is a live region, which a screen reader reads out whenever it is written:
// so it is written only when it says something new, not again after every reply.
function say(text) {
  const said = notice === '' ? text : `${notice} ${text}`;
  if (elements.status.textContent !== said) {
    elements.status.textContent = said;
  }
}

// ---- The programs ----------------------------------------------------------------------

// Each program's module, compiled from the bytes in the page when first asked for; a
// promise that fails, saying so in words, where the bytes are damaged.
const modules = new Map();
function programModule(name) {
  if (!modules.has(name)) {
    const compiled = compileProgram(name);
    // Whoever runs the program hears of a failure; until then, and if nobody ever does (a
    // page that cannot start), it is no unhandled rejection.
    compiled.catch(() => {});
    modules.set(name, compiled);
  }
  return modules.get(name);
}

async function compileProgram(name) {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.compile !== 'function') {
    throw new Error('this browser cannot run WebAssembly');
  }
  const damaged = (why) =>
    new Error(`this copy of the page is damaged (${why}); load or download it again`);
  const element = byId(`program-${name}`);
  let bytes;
  try {
    const text = element.textContent.trim();
    // The browser's own decoder where it has one: a tenth of the time of the loop, which
    // stands between the page and its first program.
    if (typeof Uint8Array.fromBase64 === 'function') {
      bytes = Uint8Array.fromBase64(text);
    } else {
      const binary = atob(text);
      bytes = new Uint8Array(binary.length);
      for (let i = 0; i < binary.length; i++) {
        bytes[i] = binary.charCodeAt(i);
      }
    }
  } catch {
    throw damaged(`its copy of ${name} is not base64`);
  }
  // Bytes that still compile may still be changed (a digit of a constant): only the
  // program as built runs.
  if (sha256(bytes) !== element.dataset.sha256) {
    throw damaged(`its copy of ${name} is not the program it was built with`);
  }
  try {
    return await WebAssembly.compile(bytes);
  } catch (error) {
    throw damaged(`its copy of ${name} does not compile: ${error.message}`);
  }
}

// ---- The screen ------------------------------------------------------------------------

// How many columns a reply takes on the screen: a wide character, as CJK and most emoji
// are, takes two.
const WIDE =
  /[\u1100-\u115f\u2e80-\u303e\u3041-\ua4cf\uac00-\ud7a3\uf900-\ufaff\ufe30-\ufe4f\uff00-\uff60\uffe0-\uffe6\u{1f300}-\u{1faff}\u{20000}-\u{3fffd}]/u;
function columnsOf(text) {
  let columns = 0;
  for (const character of text) {
    columns += WIDE.test(character) ? 2 : 1;
  }
  return columns;
}

// The reply field is as wide as its reply and one column more, in its own font: where
// that fits on the prompt's line the field stands there, and where it does not, the
// browser puts the whole field on the next line, as it wraps any word.
function fitReply() {
  const reply = replyField();
  const columns = Math.max(columnsOf(reply.value) + 1, MIN_REPLY_COLUMNS);
  reply.style.setProperty('--columns', String(columns));
}

// Keeps the newest of the dialogue and the status in view, once the frame is laid out.
let inViewPending = false;
function keepInView() {
  if (!inViewPending) {
    inViewPending = true;
    requestAnimationFrame(() => {
      inViewPending = false;
      elements.status.scrollIntoView({ block: 'nearest' });
    });
  }
}

// The prompt that waits offers the replies given at it earlier in this visit: to ArrowUp
// and ArrowDown, and where the pointer is coarse, a phone's, in the field's list of
// suggestions, which a phone shows above its keyboard. (With a keyboard, the list would
// open on the arrows in some browsers, and take the Enter that follows: Firefox does.)
function offerGivenReplies(current) {
  for (; remembered < current.read; remembered++) {
    const chunk = current.chunks[remembered];
    if (chunk.endsWith('\n')) {
      given.remember(current.name, current.prompts[remembered], chunk.slice(0, -1));
    }
  }
  const wait = current.state === 'waiting' ? `${current.read}` : null;
  if (recallFor?.session === current && recallFor.wait === wait) {
    return;
  }
  recallFor = { session: current, wait };
  const replies = wait === null ? [] : given.at(current.name, current.promptName);
  recall = new Recall(replies);
  elements.suggestions.replaceChildren(
    ...replies.map((reply) => {
      const option = document.createElement('option');
      option.value = reply;
      return option;
    }),
  );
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
      elements.transcript.append(added);
    }
  } else {
    elements.transcript.textContent = text;
  }
  shown = text;
  document.body.dataset.state = current.ended ? 'ended' : current.state;
  const reply = replyField();
  if (current.state === 'waiting') {
    reply.setAttribute('aria-label', current.promptName || 'Reply');
    say(`${current.name} is running: type each reply and press Enter.`);
  } else if (current.ended) {
    reply.setAttribute('aria-label', `Press Enter to run ${current.name} again`);
    reply.placeholder = 'Enter runs it again';
    say(endMessage(current));
  }
  offerGivenReplies(current);
  // Send, the page's one primary action, runs the program again once it has ended.
  elements.send.textContent = current.ended ? 'Run again' : 'Send';
  for (const button of [elements.endInput, elements.stop]) {
    button.disabled = current.ended;
  }
  elements.copyLink.disabled = !current.ended;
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
// already shows (the page's own, as built), if any; input, what a link has it read;
// keepTyped, whether what stands in the reply field stays for it (typed before the start).
function start(name, { first = '', input = null, keepTyped = false } = {}) {
  notice = '';
  if (!keepTyped) {
    setField({ value: '', start: 0, end: 0 });
  }
  const started = new Session(name, programModule(name), show, { first });
  session = started;
  remembered = 0;
  shown = first;
  if (first === '') {
    elements.transcript.textContent = '';
  }
  replyField().placeholder = '';
  for (const button of document.querySelectorAll('button[data-program]')) {
    button.setAttribute('aria-pressed', String(button.dataset.program === name));
  }
  document.body.dataset.program = name;
  document.body.dataset.state = 'starting';
  say(`${name} is starting.`);
  started.start();
  if (input !== null) {
    replay(started, input);
  }
}

// Enters what a link has the program read: its lines, its parts sent without a line
// end, and the end of input.
function replay(target, input) {
  let lines = [];
  const sendLines = () => {
    if (lines.length > 0) {
      target.send(lines);
      lines = [];
    }
  };
  for (const chunk of input.chunks) {
    if (chunk.endsWith('\n')) {
      lines.push(chunk.slice(0, -1));
    } else {
      sendLines();
      target.send([chunk], false);
    }
  }
  sendLines();
  if (input.ended) {
    target.endInput();
  }
}

// ---- What is entered -------------------------------------------------------------------

function field() {
  const reply = replyField();
  return { value: reply.value, start: reply.selectionStart, end: reply.selectionEnd };
}

function setField(next) {
  const reply = replyField();
  reply.value = next.value;
  reply.setSelectionRange(next.start, next.end);
  fitReply();
}

// An action on the program: to the session, or, before it has started, kept for it.
function act(action) {
  if (session === null) {
    early.push(action);
  } else if (!session.ended) {
    action(session);
  }
}

function send(replies, lineEnd = true) {
  if (replies.length > 0) {
    act((target) => target.send(replies, lineEnd));
  }
}

function perform(action) {
  if (action === 'send' || action === 'send-part') {
    // Cleaned again: half a character may still wait in the field for its other half.
    const text = clean(replyField().value);
    setField({ value: '', start: 0, end: 0 });
    send([text], action === 'send');
  } else if (action === 'end-input') {
    act((target) => target.endInput());
  } else if (action === 'interrupt') {
    setField({ value: '', start: 0, end: 0 });
    act((target) => target.interrupt());
  } else if (action === 'recall-older' || action === 'recall-newer') {
    const typed = replyField().value;
    const recalled = action === 'recall-older' ? recall.older(typed) : recall.newer(typed);
    if (recalled !== null) {
      setField({ value: recalled, start: recalled.length, end: recalled.length });
    }
  }
}

// Text that may hold line breaks, which the field itself would flatten: each line it
// ends is a reply.
function insert(text) {
  const { field: next, replies } = insertText(field(), text);
  setField(next);
  send(replies);
}

const ended = () => session !== null && session.ended;

// The events of the reply field, the screen and the buttons, taken at the document, so
// that the ones that come before the page is whole are taken too.
const onReply = (type, handler) =>
  document.addEventListener(type, (event) => {
    if (event.target.id === 'reply') {
      handler(event);
    }
  });

onReply('keydown', (event) => {
  if (ended()) {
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
  const reply = replyField();
  const selected =
    reply.selectionStart !== reply.selectionEnd || String(window.getSelection()) !== '';
  const action = keyAction(event, field(), selected);
  if (action !== null) {
    event.preventDefault();
    perform(action);
  }
});

// A paste (Ctrl-V, the context menu) and a drop.
for (const [type, transfer] of [
  ['paste', 'clipboardData'],
  ['drop', 'dataTransfer'],
]) {
  onReply(type, (event) => {
    event.preventDefault();
    if (ended()) {
      sayEnded();
    } else {
      insert(event[transfer]?.getData('text/plain') ?? '');
    }
  });
}

// A line break that a keyboard or an IME inserts; and after a program has ended,
// nothing.
onReply('beforeinput', (event) => {
  if (ended()) {
    // A phone's keyboard sends no key for a character, only this.
    event.preventDefault();
    sayEnded();
  } else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
    event.preventDefault();
    insert('\n');
  }
});

// Whatever else the browser did (typing, voice, an IME's result, autocorrect, Backspace,
// a suggestion chosen): nothing a reply never holds stays in it, and a line break that
// came in sends its line.
onReply('input', (event) => {
  if (!event.isComposing) {
    const current = field();
    const { field: next, replies } = afterEdit(current);
    if (next !== current) {
      setField(next);
    } else {
      fitReply();
    }
    send(replies);
  }
});

// A click anywhere on the screen, but on a selection being made, puts the caret in the
// reply field.
document.addEventListener('click', (event) => {
  if (event.target.closest?.('#screen') && String(window.getSelection()) === '') {
    replyField()?.focus();
  }
});

// The buttons. Before the start, Send, End input and Stop act as their keys do; a
// program cannot be chosen yet, nor a link made.
document.addEventListener('click', (event) => {
  const button = event.target.closest?.('button');
  const started = session !== null;
  if (!button) {
    return;
  }
  if (button.dataset.program && started) {
    start(button.dataset.program);
  } else if (button.id === 'send') {
    if (ended()) {
      start(session.name);
    } else {
      perform('send');
    }
  } else if (button.id === 'end-input') {
    if (replyField().value !== '') {
      perform('send-part');
    }
    perform('end-input');
  } else if (button.id === 'stop') {
    perform('interrupt');
  } else if (button.id === 'copy-link' && started) {
    shareLink();
    return;
  } else {
    return;
  }
  replyField().focus();
});

// ---- Links -------------------------------------------------------------------------------

// Where the system has a share sheet that people use (a phone's), the link is shared;
// elsewhere it is copied.
const canShare = () =>
  typeof navigator.share === 'function' && matchMedia('(pointer: coarse)').matches;

async function shareLink() {
  const current = session;
  if (current.state !== 'exited') {
    say(
      `${current.name} ${current.state === 'interrupted' ? 'was stopped' : 'failed'}, so ` +
        'there is no report for a link to replay.',
    );
    return;
  }
  const made = linkTo(current.name, current.input, pageAddress());
  if (made.error !== undefined) {
    say(`No link is made for this run, as ${made.error}.`);
    return;
  }
  const { link } = made;
  if (canShare()) {
    try {
      await navigator.share({ title: document.title, url: link });
      say(`The link is shared: ${link}`);
    } catch (error) {
      say(error.name === 'AbortError' ? 'The link was not shared.' : `Copy this link: ${link}`);
    }
    return;
  }
  try {
    await navigator.clipboard.writeText(link);
    say(`The link is copied: ${link}`);
  } catch {
    say(`Copy this link: ${link}`);
  }
}

// The page's address, without its fragment: the start of every link it makes.
const pageAddress = () => location.href.split('#')[0];

// The program and input of a link in the address, or the first program as built.
// atStart: the page has just opened, and keeps what was typed before.
function follow(fragment, atStart = false) {
  const link = parseLink(fragment, pageAddress());
  if (link !== null && link.error === undefined) {
    start(link.program, { input: link.input, keepTyped: atStart });
    return;
  }
  start(FIRST_PROGRAM, {
    first: atStart ? elements.transcript.textContent : '',
    keepTyped: atStart,
  });
  if (link !== null) {
    notice = `The link in the address was not followed, as ${link.error}.`;
    say(`${FIRST_PROGRAM} is starting.`);
  }
}

// ---- The start ---------------------------------------------------------------------------

// The page's parts, once it is whole.
function lookUp() {
  const ids = {
    transcript: 'transcript',
    reply: 'reply',
    suggestions: 'given-replies',
    status: 'status',
    send: 'send',
    endInput: 'end-input',
    stop: 'stop',
    copyLink: 'copy-link',
    // The page's last element: a page without it arrived cut short.
    end: 'page-end',
  };
  for (const [name, id] of Object.entries(ids)) {
    elements[name] = byId(id);
  }
}

// Says in words that the page cannot run, and turns off what would not work.
function cannotRun(message) {
  document.body.dataset.state = 'unsupported';
  if (elements.status === null) {
    elements.status = document.createElement('p');
    elements.status.setAttribute('role', 'status');
    document.body.append(elements.status);
  }
  elements.status.textContent = message;
  if (elements.transcript !== null) {
    elements.transcript.textContent = '';
  }
  for (const control of document.querySelectorAll('button, input')) {
    control.disabled = true;
  }
}

function begin() {
  lookUp();
  if (Object.values(elements).some((element) => element === null)) {
    cannotRun(
      'This copy of the page is cut short: it ends before all of it arrived, so the ' +
        'calculators cannot run. Load or download it again.',
    );
    return;
  }
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.compile !== 'function') {
    cannotRun(
      'This browser cannot run WebAssembly, which the calculators are built as, so they ' +
        'cannot run here. A current Chrome, Edge, Firefox or Safari runs them.',
    );
    return;
  }
  if (canShare()) {
    elements.copyLink.textContent = 'Share link';
  }
  if (matchMedia('(pointer: coarse)').matches) {
    elements.reply.setAttribute('list', elements.suggestions.id);
  }
  // Where a keyboard is at hand, the reply field waits for it; a phone shows its own
  // keyboard only when the field is touched.
  if (!matchMedia('(pointer: coarse)').matches && document.activeElement === document.body) {
    elements.reply.focus({ preventScroll: true });
  }
  follow(location.hash, true);
  for (const action of early.splice(0)) {
    act(action);
  }
  fitReply();
  window.addEventListener('hashchange', () => follow(location.hash));
}

// Once the page is whole, the first program is compiled, away from the page's own thread,
// while the first screen is drawn; the start's work on the page comes after that frame.
function whole() {
  if (byId(`program-${FIRST_PROGRAM}`) !== null) {
    programModule(FIRST_PROGRAM);
  }
  requestAnimationFrame(() => setTimeout(begin));
}

if (document.readyState === 'loading') {
  document.addEventListener('DOMContentLoaded', whole);
} else {
  whole();
}
