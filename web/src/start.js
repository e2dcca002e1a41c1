// start.js -- the page's start, and each program's. The script stands before the page's
// content, so that it runs before the reply field exists, and takes every key, paste and
// click on the page from the first: on a slow connection a person may type while the rest
// of the page, the programs' bytes most of all, still arrives.
//
// The screen is the truth from the first paint. The page holds each program's first
// screen, its banner and first prompt, as built (the build ran the programs to get them),
// and shows the one that will run: the program of the link in the address, or the one
// chosen, as soon as it is chosen. What is entered before the program can start answers
// that prompt, and goes to the program then. Where a link has replies to enter, they
// answer the prompt first, so the field takes nothing until they are in; a Stop waits for
// them. Once the whole page is there, the program's bytes are checked and compiled while
// its first screen is drawn, and it runs after. A page that arrived cut short, whose
// program bytes are damaged, or whose styles did not load, says so in words.
import { parseLink } from './link.js';
import { canRunWebAssembly, programModule } from './programs.js';
import { Session } from './session.js';
import {
  afterFrame,
  byId,
  elements,
  FIRST_PROGRAM,
  page,
  replayPending,
  replyField,
} from './state.js';
import { clearSchedule } from './schedule_view.js';
import { clearField, fitReply, say, show, showProgram, writeTranscript } from './view.js';
import { statusOf } from './words.js';

// The page's address, without its fragment: the start of every link it makes.
export const pageAddress = () => location.href.split('#')[0];

// What a fragment opens: its program and what it has the program read, or, for no link of
// the page's, the first program, and why the link is not followed.
function opening(fragment) {
  const link = parseLink(fragment, pageAddress());
  if (link !== null && link.error === undefined) {
    return { program: link.program, input: link.input, error: null };
  }
  return { program: FIRST_PROGRAM, input: null, error: link?.error ?? null };
}

const STARTING = statusOf({ state: 'starting' });
const REPLAYING = 'Opening the link: its replies are entered for you.';

// Before the start, as the page arrives: the opening program's first screen (the style
// shows the one the body names), the field named by its first prompt, its button pressed.
function showOpening() {
  const { program } = page.opening;
  showProgram(program);
  const first = document.querySelector(`[data-first="${program}"]`);
  const reply = replyField();
  if (first !== null && reply !== null) {
    reply.setAttribute('aria-label', first.dataset.prompt);
    reply.readOnly = replayPending();
  }
  say(replayPending() ? REPLAYING : STARTING);
}

// A program chosen before the start: its first screen shows at once, and what was
// entered for the other one goes.
export function choose(name) {
  page.opening = { program: name, input: null, error: null };
  page.early.length = 0;
  if (replyField() !== null) {
    clearField();
  }
  showOpening();
}

// A Stop before the start.
const STOP = Symbol('stop');

// An action on the program (a function of the session): to the session, or, before it
// has started, kept for it.
export function act(action) {
  if (page.session === null) {
    page.early.push(action);
  } else if (!page.session.ended) {
    action(page.session);
  }
}

export function stop() {
  if (page.session === null) {
    page.early.push(STOP);
  } else {
    page.session.interrupt();
  }
}

// Starts a program afresh, replacing whatever ran before: its first screen shows at
// once. input: what a link has it read; keepTyped: whether what stands in the reply field
// stays for it (typed before the start); atStart: the screen shows its first screen
// already.
export function start(name, { input = null, keepTyped = false, atStart = false } = {}) {
  page.notice = '';
  if (!keepTyped) {
    clearField();
  }
  const first = page.firstScreens.get(name);
  const started = new Session(name, programModule(), show, { first: first.text });
  page.session = started;
  page.remembered = 0;
  page.shown = first.text;
  clearSchedule();
  if (!atStart) {
    elements.transcript.textContent = '';
    writeTranscript(first.text);
  }
  const reply = replyField();
  reply.placeholder = '';
  reply.setAttribute('aria-label', first.prompt);
  showProgram(name);
  document.body.dataset.state = 'starting';
  say(STARTING);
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

// The program and input of a link the address changes to, or the first program.
function follow(fragment) {
  const { program, input, error } = opening(fragment);
  start(program, { input });
  if (error !== null) {
    page.notice = `The link in the address was not followed, as ${error}.`;
    say(STARTING);
  }
}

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

// Whether the page's styles were applied: a page whose style sheet was blocked as damaged
// still works, plain, and says so.
const styled = () => getComputedStyle(document.documentElement).getPropertyValue('--page') !== '';

export const coarse = () => matchMedia('(pointer: coarse)').matches;

// Whether the system has a share sheet that people use: a phone's.
export const canShare = () => typeof navigator.share === 'function' && coarse();

function begin() {
  lookUp();
  if (Object.values(elements).some((element) => element === null)) {
    cannotRun(
      'This copy of the page is cut short: it ends before all of it arrived, so the ' +
        'calculators cannot run. Load or download it again.',
    );
    return;
  }
  if (!canRunWebAssembly()) {
    cannotRun(
      'This browser cannot run WebAssembly, which the calculators are built as, so they ' +
        'cannot run here. A current Chrome, Edge, Firefox or Safari runs them.',
    );
    return;
  }
  const { program, input, error } = page.opening;
  // Each program's first screen, as built; the one on the screen stays there.
  for (const first of elements.transcript.querySelectorAll('[data-first]')) {
    page.firstScreens.set(first.dataset.first, {
      text: first.textContent,
      prompt: first.dataset.prompt,
    });
    if (first.dataset.first === program) {
      first.hidden = false;
    } else {
      first.remove();
    }
  }
  if (canShare()) {
    elements.copyLink.textContent = 'Share link';
  }
  // Where the pointer is coarse, a phone's, the field offers the replies given at its
  // prompt in its list of suggestions, which a phone shows above its keyboard. (With a
  // keyboard, the list opens on the arrows in some browsers and takes the Enter that
  // follows; Firefox's list may also put a suggestion in place of what is typed quickly
  // after the arrows, and a tablet with a keyboard has a coarse pointer: so Firefox's
  // field has no list.)
  if (coarse() && !navigator.userAgent.includes('Firefox/')) {
    elements.reply.setAttribute('list', elements.suggestions.id);
  }
  // Where a keyboard is at hand, the reply field waits for it; a phone shows its own
  // keyboard only when the field is touched.
  if (!coarse() && document.activeElement === document.body) {
    elements.reply.focus({ preventScroll: true });
  }
  const replayed = replayPending();
  elements.reply.readOnly = false;
  start(program, { input, keepTyped: true, atStart: true });
  const notices = [];
  if (error !== null) {
    notices.push(`The link in the address was not followed, as ${error}.`);
  }
  if (!styled()) {
    notices.push(
      'This copy of the page is damaged: its styles did not load. Load or download it again.',
    );
  }
  if (notices.length > 0) {
    page.notice = notices.join(' ');
    say(STARTING);
  }
  // What was entered before the start, in order, up to a Stop: that stops the program
  // once a link's replies are in (they came first), and at once otherwise, as Ctrl-C at a
  // terminal drops what was typed ahead of it.
  for (const action of page.early.splice(0)) {
    if (action === STOP) {
      const target = page.session;
      if (replayed) {
        target.running.then(() => target.interrupt());
      } else {
        target.interrupt();
      }
      break;
    }
    act(action);
  }
  fitReply();
  window.addEventListener('hashchange', () => follow(location.hash));
}

// Once the page is whole, the programs are compiled, away from the page's own thread,
// while the first screen is drawn; the start's work on the page comes after that frame.
function whole() {
  if (byId('programs') !== null) {
    programModule();
  }
  afterFrame(() => {
    try {
      begin();
    } catch (error) {
      cannotRun(`The calculators could not start: ${error.message}. Load the page again.`);
    }
  });
}

export function open() {
  // The words that say the page could not start: the script runs, so it can.
  byId('not-running')?.remove();
  page.opening = opening(location.hash);
  // The opening shows as the page arrives, part by part, until its status has come.
  showOpening();
  if (byId('status') === null) {
    const arriving = new MutationObserver(() => {
      showOpening();
      if (byId('status') !== null) {
        arriving.disconnect();
      }
    });
    arriving.observe(document.body, { childList: true, subtree: true });
  }
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', whole);
  } else {
    whole();
  }
}
