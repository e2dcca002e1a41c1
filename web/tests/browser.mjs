// browser.mjs -- what the browser tests share: Debian's Chromium, headless, driven by
// playwright-core (from the build tree's packages, NODE_MODULES), kept off the network;
// the page under test (PAGE); and a person at it, who types a key at a time, each reply
// once its prompt shows, and reads the screen back.
import { existsSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

export const CHROMIUM = '/usr/bin/chromium';
export const PAGE = process.env.PAGE;
export const PAGE_URL = pathToFileURL(PAGE ?? '').href;

// Phones, narrow to wide, as a test opens the page on them: touch, a phone's pixel
// density, and a width in CSS pixels.
export const PHONES = [320, 360, 390].map((width) => ({
  viewport: { width, height: 740 },
  isMobile: true,
  hasTouch: true,
  deviceScaleFactor: 3,
}));
export const DESKTOP = { viewport: { width: 1280, height: 800 } };

// A test file starts with this: where Chromium is missing it says so and reports itself
// skipped (status 77), as the terminal tests do without tmux.
export function skipWithoutChromium() {
  if (!existsSync(CHROMIUM)) {
    console.log(`SKIPPED: no Chromium at ${CHROMIUM} (on Debian: apt-get install chromium)`);
    process.exit(77);
  }
}

// The screen a terminal shows after this dialogue, as tests/terminal has it from tmux.
export function expectedScreen(name) {
  return readFileSync(join(process.env.SCREENS, name), 'utf8').replace(/\n$/, '').split('\n');
}

// Chromium, headless, with nothing that reaches for the network; playwright-core drives
// it and never downloads a browser. Each test opens its page in a fresh context.
export async function launchBrowser() {
  const require = createRequire(join(resolve(process.env.NODE_MODULES), 'index.js'));
  const { chromium } = require('playwright-core');
  return chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: [
      '--no-sandbox',
      '--disable-background-networking',
      '--disable-component-update',
      '--no-first-run',
      '--disable-sync',
      '--disable-gpu',
    ],
  });
}

// Opens the page in a fresh context with these options, and watches it: every request it
// makes, and every error that reaches its console. Waits until the first program waits
// for its first reply, unless told not to.
export async function openPage(browser, { url = PAGE_URL, options = DESKTOP, wait = true } = {}) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const requests = [];
  const errors = [];
  page.on('request', (request) => requests.push(request.url()));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') {
      errors.push(message.text());
    }
  });
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(url);
  if (wait) {
    await page.waitForFunction(() => document.body.dataset.state === 'waiting');
  }
  return { context, page, requests, errors };
}

// The screen as the transcript shows it, a line a row: trailing spaces and the empty rows
// below the text left out, as tmux leaves them out.
export async function screen(page) {
  const text = await page.textContent('#transcript');
  const rows = text.split('\n').map((row) => row.replace(/\s+$/, ''));
  while (rows.length > 0 && rows[rows.length - 1] === '') {
    rows.pop();
  }
  return rows;
}

// Waits until the program waits on its nth prompt: the transcript shows n prompts and
// ends with the last.
export async function waitForPrompt(page, n) {
  await page.waitForFunction((count) => {
    const text = document.getElementById('transcript').textContent;
    const prompts = text.match(/Enter [^\n]*?\): /g) ?? [];
    return (
      document.body.dataset.state === 'waiting' && prompts.length === count && /\): $/.test(text)
    );
  }, n);
}

export async function waitForEnd(page) {
  await page.waitForFunction(() => document.body.dataset.state === 'ended');
}

// Types a reply a key at a time, then Enter.
export async function typeReply(page, reply) {
  await page.keyboard.type(reply, { delay: 10 });
  await page.keyboard.press('Enter');
}

// Types each reply once its prompt shows, as a person does, from prompt `first` on.
export async function answerPrompts(page, replies, first = 1) {
  for (const [index, reply] of replies.entries()) {
    await waitForPrompt(page, first + index);
    await typeReply(page, reply);
  }
}

export async function status(page) {
  return page.textContent('#status');
}

// Runs a program from its button, and waits for its first prompt.
export async function run(page, program) {
  await page.click(`button[data-program="${program}"]`);
  await page.waitForFunction(
    (name) => document.body.dataset.program === name && document.body.dataset.state === 'waiting',
    program,
  );
}

// Waits for the screen to show these lines; fails with the difference when it does not
// come to show them.
export async function expectScreen(page, expected, assert) {
  try {
    await page.waitForFunction(
      (lines) => {
        const rows = document
          .getElementById('transcript')
          .textContent.split('\n')
          .map((row) => row.replace(/\s+$/, ''));
        while (rows.length > 0 && rows[rows.length - 1] === '') {
          rows.pop();
        }
        return JSON.stringify(rows) === JSON.stringify(lines);
      },
      expected,
      { timeout: 5000 },
    );
  } catch {
    // What the screen shows instead, against what it should.
  }
  assert.deepEqual(await screen(page), expected);
}

// Puts text on the clipboard, for a paste with Ctrl+V; the context must have been granted
// the clipboard's permissions.
export async function putOnClipboard(page, text) {
  await page.evaluate((content) => navigator.clipboard.writeText(content), text);
}
