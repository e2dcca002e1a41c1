// view.js -- what the page shows of the session on the screen: its transcript, as text
// and nothing else, with the monthly payment set off; the reply field, as wide as its
// reply; the status, in words; the buttons that apply; and the replies that the prompt
// that waits offers again.
import { Recall } from './line_editor.js';
import { prepareSchedule, showSchedule } from './schedule_view.js';
import { afterFrame, byId, elements, page, replyField } from './state.js';
import { fieldColumns, paymentPieces, statusOf } from './words.js';

// The status is a live region, which a screen reader reads out whenever it is written:
// so it is written only when it says something new, not again after every reply. Before
// the page is whole it may not have arrived yet, and nothing is said.
export function say(text) {
  const status = elements.status ?? byId('status');
  const said = page.notice === '' ? text : `${page.notice} ${text}`;
  if (status !== null && status.textContent !== said) {
    status.textContent = said;
  }
}

// The program on the screen: the body names it (the style shows its first screen by
// that, before the start), and its button is the one pressed.
export function showProgram(name) {
  document.body.dataset.program = name;
  for (const button of document.querySelectorAll('button[data-program]')) {
    button.setAttribute('aria-pressed', String(button.dataset.program === name));
  }
}

// The field as { value, start, end }, and the field set so.
export function field() {
  const reply = replyField();
  return { value: reply.value, start: reply.selectionStart, end: reply.selectionEnd };
}

export function setField(next) {
  const reply = replyField();
  reply.value = next.value;
  reply.setSelectionRange(next.start, next.end);
  fitReply();
}

export const clearField = () => setField({ value: '', start: 0, end: 0 });

// The reply field is as wide as its reply and one column more, in its own font: where
// that fits on the prompt's line the field stands there, and where it does not, the
// browser puts the whole field on the next line, as it wraps any word.
export function fitReply() {
  const reply = replyField();
  reply.style.setProperty('--columns', String(fieldColumns(reply.value, reply.placeholder)));
}

// Lines the transcript takes in one block, where a run adds many (a paste of blank lines).
const BLOCK_LINES = 500;

// Text added to the transcript, as text nodes: the monthly payment's figure in an element
// of its own, which the style sets off, so that the transcript's text stays exactly what
// the program wrote.
export function writeTranscript(text, into = elements.transcript) {
  for (const [piece, payment] of paymentPieces(text)) {
    if (payment) {
      const figure = document.createElement('strong');
      figure.className = 'payment';
      figure.textContent = piece;
      into.append(figure);
    } else {
      appendLines(into, piece);
    }
  }
}

// Text, with every BLOCK_LINES whole lines of it in a block of their own, which the
// browser lays out only when it comes into view: half a million lines laid out at once
// took seconds.
function appendLines(into, text) {
  let start = 0;
  for (;;) {
    let end = start;
    let lines = 0;
    for (; lines < BLOCK_LINES; lines++) {
      const lineEnd = text.indexOf('\n', end);
      if (lineEnd === -1) {
        break;
      }
      end = lineEnd + 1;
    }
    if (lines < BLOCK_LINES) {
      break;
    }
    const block = document.createElement('span');
    block.className = 'lines';
    block.textContent = text.slice(start, end);
    into.append(block);
    start = end;
  }
  if (start < text.length) {
    into.append(text.slice(start));
  }
}

// Keeps the newest of the dialogue and the status in view, once the frame is laid out.
function keepInView() {
  if (!page.inViewPending) {
    page.inViewPending = true;
    requestAnimationFrame(() => {
      page.inViewPending = false;
      elements.status.scrollIntoView({ block: 'nearest' });
    });
  }
}

// The prompt that waits offers the replies given at it earlier in this visit: to ArrowUp
// and ArrowDown, and where the field has a list, in it (start.js says where).
function offerGivenReplies(current) {
  for (; page.remembered < current.read; page.remembered++) {
    const line = current.lineAt(page.remembered);
    if (line) {
      page.given.remember(current.name, current.promptAt(page.remembered), line);
    }
  }
  const wait = current.state === 'waiting' ? `${current.read}` : null;
  if (page.recallFor?.session === current && page.recallFor.wait === wait) {
    return;
  }
  page.recallFor = { session: current, wait };
  const replies = wait === null ? [] : page.given.at(current.name, current.promptName);
  page.recall = new Recall(replies);
  elements.suggestions.replaceChildren(
    ...replies.map((reply) => {
      const option = document.createElement('option');
      option.value = reply;
      return option;
    }),
  );
}

// Shows the session after a change, if it is still the one on the screen.
export function show(current) {
  if (current !== page.session) {
    return; // a session that has been left: nothing of it reaches the page
  }
  // A program that could not be loaded ran nothing, and its first screen goes.
  const text = current.state === 'failed' && current.runs === 0 ? '' : current.transcript;
  if (text.startsWith(page.shown)) {
    // Only what is new, so that a screen reader reads out only that.
    writeTranscript(text.slice(page.shown.length));
  } else {
    elements.transcript.textContent = '';
    writeTranscript(text);
  }
  page.shown = text;
  document.body.dataset.state = current.ended ? 'ended' : current.state;
  const reply = replyField();
  if (current.state === 'waiting') {
    reply.setAttribute('aria-label', current.promptName || 'Reply');
    reply.placeholder = '';
  } else if (current.ended) {
    reply.setAttribute('aria-label', 'Press Enter to run it again');
    reply.placeholder = 'Enter runs it again';
  }
  say(statusOf(current));
  offerGivenReplies(current);
  // Send, the page's one primary action, runs the program again once it has ended.
  elements.send.textContent = current.ended ? 'Run again' : 'Send';
  for (const button of [elements.endInput, elements.stop]) {
    button.disabled = current.ended;
  }
  elements.copyLink.disabled = !current.ended;
  fitReply();
  keepInView();
  if (current.state === 'waiting' && !page.schedulePrepared) {
    page.schedulePrepared = true;
    afterFrame(prepareSchedule);
  }
  // A report: its loan's schedule, once, in the report's own frame.
  if (current.state === 'exited' && page.scheduled !== current) {
    page.scheduled = current;
    showSchedule(current);
  }
}
