// browser.mjs -- a person at the page, in whichever engine the tests run (engines.mjs):
// who types a key at a time, each reply once its prompt shows, and reads the screen back.
import assert from 'node:assert/strict';

// Opens the page (or another address) and waits until the first program waits for its
// first reply, unless told not to.
export async function openPage(engine, { url, wait = true, ...options } = {}) {
  const { PAGE_URL } = await import('./engines.mjs');
  const tab = await engine.open(url ?? PAGE_URL, options);
  if (wait) {
    await tab.waitFor(() => document.body?.dataset.state === 'waiting');
  }
  return tab;
}

// The screen as the transcript shows it, a line a row: trailing spaces and the empty rows
// below the text left out, as tmux leaves them out.
export async function screen(tab) {
  const text = await tab.evaluate(() => document.getElementById('transcript').textContent);
  const rows = text.split('\n').map((row) => row.replace(/\s+$/, ''));
  while (rows.length > 0 && rows[rows.length - 1] === '') {
    rows.pop();
  }
  return rows;
}

// Waits until the program waits on its nth prompt: the transcript shows n prompts and
// ends with the last.
export async function waitForPrompt(tab, n) {
  await tab.waitFor((count) => {
    const text = document.getElementById('transcript').textContent;
    const prompts = text.match(/Enter [^\n]*?\): /g) ?? [];
    return (
      document.body.dataset.state === 'waiting' && prompts.length === count && /\): $/.test(text)
    );
  }, n);
}

export async function waitForEnd(tab) {
  await tab.waitFor(() => document.body.dataset.state === 'ended');
}

// Types a reply a key at a time, then Enter.
export async function typeReply(tab, reply) {
  await tab.type(reply);
  await tab.press('Enter');
}

// Types each reply once its prompt shows, as a person does, from prompt `first` on.
export async function answerPrompts(tab, replies, first = 1) {
  for (const [index, reply] of replies.entries()) {
    await waitForPrompt(tab, first + index);
    await typeReply(tab, reply);
  }
}

export function status(tab) {
  return tab.evaluate(() => document.getElementById('status').textContent);
}

export function fieldValue(tab) {
  return tab.evaluate(() => document.getElementById('reply').value);
}

// Runs a program from its button, and waits for its first prompt.
export async function run(tab, program) {
  await tab.click(`button[data-program="${program}"]`);
  await tab.waitFor(
    (name) => document.body.dataset.program === name && document.body.dataset.state === 'waiting',
    program,
  );
}

// Waits for the screen to show these lines; fails with the difference when it does not
// come to show them.
export async function expectScreen(tab, expected) {
  try {
    await tab.waitFor((lines) => {
      const rows = document
        .getElementById('transcript')
        .textContent.split('\n')
        .map((row) => row.replace(/\s+$/, ''));
      while (rows.length > 0 && rows[rows.length - 1] === '') {
        rows.pop();
      }
      return JSON.stringify(rows) === JSON.stringify(lines);
    }, expected);
  } catch {
    // What the screen shows instead, against what it should.
  }
  assert.deepEqual(await screen(tab), expected);
}

// A paste into the reply field, as the browser hands one to the page: a paste event that
// carries the text. (Firefox gives a ClipboardEvent made by a script an empty clipboard;
// a plain event with the clipboard's data set is the same to the page.)
export async function paste(tab, text) {
  await tab.evaluate((content) => {
    const data = new DataTransfer();
    data.setData('text/plain', content);
    const event = new Event('paste', { bubbles: true, cancelable: true });
    Object.defineProperty(event, 'clipboardData', { value: data });
    document.getElementById('reply').dispatchEvent(event);
  }, text);
}

// Text as a phone's keyboard or voice input sends it: inserted, with no key event.
export async function insertText(tab, text) {
  await tab.evaluate((content) => document.execCommand('insertText', false, content), text);
}

// Copies text with Ctrl+C from a field of its own, then pastes it into the reply field
// with Ctrl+V: the clipboard as a person uses it, in every engine.
export async function copyAndPaste(tab, text) {
  await tab.evaluate((content) => {
    const source = document.createElement('textarea');
    source.id = 'copy-source';
    source.value = content;
    document.body.append(source);
    source.focus();
    source.select();
  }, text);
  await tab.press('Control+c');
  await tab.evaluate(() => {
    document.getElementById('copy-source').remove();
    document.getElementById('reply').focus();
  });
  await tab.press('Control+v');
}
