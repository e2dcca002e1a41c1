// controls.js -- what is entered, and the buttons: the reply field's keys, pastes, drops
// and input, taken at the document, so that the ones that come before the page is whole
// are taken too; the buttons; and the link of a run.
import {
  afterEdit,
  afterInsert,
  clean,
  hasLineBreak,
  insertText,
  keyAction,
} from './line_editor.js';
import { linkTo } from './link.js';
import { act, canShare, choose, coarse, pageAddress, start, stop } from './start.js';
import { page, replayPending, replyField } from './state.js';
import { clearField, field, fitReply, say, setField } from './view.js';
import { AFTER_THE_END } from './words.js';

const HELD = "The link's replies are being entered: type once they show.";

function send(replies, lineEnd = true) {
  if (replies.length > 0) {
    act((target) => target.send(replies, lineEnd));
  }
}

function perform(action) {
  if (action === 'send' || action === 'send-part') {
    if (replayPending()) {
      say(HELD);
      return;
    }
    // Cleaned again: half a character may still wait in the field for its other half.
    const text = clean(replyField().value);
    clearField();
    send([text], action === 'send');
  } else if (action === 'end-input') {
    act((target) => target.endInput());
  } else if (action === 'interrupt') {
    clearField();
    stop();
  } else if (action === 'recall-older' || action === 'recall-newer') {
    const typed = replyField().value;
    const { recall } = page;
    const recalled = action === 'recall-older' ? recall.older(typed) : recall.newer(typed);
    if (recalled !== null) {
      setField({ value: recalled, start: recalled.length, end: recalled.length });
    }
  }
}

// Text that may hold line breaks, which the field itself would flatten: each line it
// ends is a reply.
function insert(text) {
  if (replayPending()) {
    say(HELD);
    return;
  }
  const { field: next, replies } = insertText(field(), text);
  setField(next);
  send(replies);
}

const ended = () => page.session !== null && page.session.ended;

// After a run that finished, ArrowUp changes its last reply: the program runs again with
// the replies before it, and the last waits in the field, to be edited and sent.
function changeLastReply() {
  const { name, input } = page.session;
  const chunks = input.chunks.slice();
  const last = chunks.pop() ?? '';
  start(name, { input: { chunks, ended: false } });
  const reply = last.endsWith('\n') ? last.slice(0, -1) : last;
  setField({ value: reply, start: reply.length, end: reply.length });
}

const onReply = (type, handler) =>
  document.addEventListener(type, (event) => {
    if (event.target.id === 'reply') {
      handler(event);
    }
  });

onReply('keydown', (event) => {
  if (ended()) {
    // A program that has ended: Enter runs it again, ArrowUp changes the last reply of
    // one that finished; any other key says how to go on.
    const plain = !event.ctrlKey && !event.metaKey && !event.altKey;
    if (event.key === 'Enter') {
      event.preventDefault();
      start(page.session.name);
    } else if (plain && event.key === 'ArrowUp' && page.session.state === 'exited') {
      event.preventDefault();
      changeLastReply();
    } else if (plain && event.key.length === 1) {
      event.preventDefault();
      say(AFTER_THE_END);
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
      say(AFTER_THE_END);
    } else {
      insert(event[transfer]?.getData('text/plain') ?? '');
    }
  });
}

// A line break that a keyboard inserts, and text that holds one (an IME's, a keyboard's
// suggestion with its line break); after a program has ended, nothing.
onReply('beforeinput', (event) => {
  if (ended()) {
    // A phone's keyboard sends no key for a character, only this.
    event.preventDefault();
    say(AFTER_THE_END);
  } else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
    event.preventDefault();
    insert('\n');
  } else if (event.cancelable && hasLineBreak(event.data ?? '')) {
    event.preventDefault();
    insert(event.data);
  }
});

// An IME's composition that ends with a line break: the field has taken the text without
// it, and the reply goes as it stands.
document.addEventListener('compositionend', (event) => {
  if (event.target.id === 'reply' && !ended() && hasLineBreak(event.data ?? '')) {
    perform('send');
  }
});

// Whatever else the browser did (typing, voice, an IME's result, autocorrect, Backspace,
// a suggestion chosen): nothing a reply never holds stays in it, and a line break that
// came in sends its line, even where the field took it out and only the event tells of
// it.
onReply('input', (event) => {
  if (!event.isComposing) {
    const current = field();
    const { field: next, replies } = hasLineBreak(event.data ?? '')
      ? afterInsert(current, event.data)
      : afterEdit(current);
    if (next !== current) {
      setField(next);
    } else {
      fitReply();
    }
    send(replies);
  }
});

// A character typed where no field has the focus (after a click on the transcript, say)
// goes to the reply field, as a terminal's keys go to its prompt; a click never takes the
// focus from a selection being made, and a tap on the transcript, to read or select it,
// raises no phone's keyboard. A click on the screen's empty part puts the caret in the
// field, where a keyboard is at hand.
document.addEventListener('keydown', (event) => {
  const reply = replyField();
  const plain = !event.ctrlKey && !event.metaKey && !event.altKey;
  const unfocused = document.activeElement === document.body || document.activeElement === null;
  if (reply !== null && unfocused && plain && event.key.length === 1 && !reply.disabled) {
    reply.focus({ preventScroll: true });
  }
});
document.addEventListener('click', (event) => {
  if (event.target.id === 'screen' && String(window.getSelection()) === '' && !coarse()) {
    replyField()?.focus();
  }
});

// The buttons. Before the start, a program chosen shows at once, and Send, End input and
// Stop act as their keys do; a link cannot be made yet.
document.addEventListener('click', (event) => {
  const button = event.target.closest?.('button');
  const started = page.session !== null;
  if (!button) {
    return;
  }
  if (button.dataset.program) {
    if (started) {
      start(button.dataset.program);
    } else {
      choose(button.dataset.program);
    }
  } else if (button.id === 'send') {
    if (ended()) {
      start(page.session.name);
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
  replyField()?.focus();
});

// ---- Links -------------------------------------------------------------------------------

// Where the system has a share sheet that people use (a phone's), the link is shared;
// elsewhere it is copied.
async function shareLink() {
  const current = page.session;
  if (current.state !== 'exited') {
    say(
      `The calculator ${current.state === 'interrupted' ? 'was stopped' : 'failed'}, so ` +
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
