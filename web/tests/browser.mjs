// browser.mjs -- what the browser tests share: Debian's Chromium, headless, driven by
// playwright-core (from the build tree's packages, NODE_MODULES), kept off the network;
// the page under test (PAGE); and a person at its terminal, who types a key at a time,
// each reply once its prompt shows, and reads the screen back.
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

export const CHROMIUM = '/usr/bin/chromium';
export const PAGE = process.env.PAGE;
export const PAGE_URL = pathToFileURL(PAGE ?? '').href;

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

// Chromium, headless, in a profile of its own, with nothing that reaches for the
// network; playwright-core drives it and never downloads a browser.
export async function launchBrowser() {
  const require = createRequire(join(resolve(process.env.NODE_MODULES), 'index.js'));
  const { chromium } = require('playwright-core');
  const profile = mkdtempSync(join(tmpdir(), 'monthly-payment-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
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
  return {
    context,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Opens the page and watches it: every request it makes, and every error that reaches its
// console.
export async function openPage(context, url = PAGE_URL) {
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
  await page.waitForFunction(() => document.body.dataset.state === 'running');
  return { page, requests, errors };
}

// The terminal's screen, a line a row, as it is drawn: trailing spaces and the empty rows
// below the text left out, as tmux leaves them out.
export async function screen(page) {
  const rows = await page.$$eval('.xterm-rows > div', (divs) =>
    divs.map((row) => row.textContent.replace(/\s+$/, '')),
  );
  while (rows.length > 0 && rows[rows.length - 1] === '') {
    rows.pop();
  }
  return rows;
}

// Waits until the screen shows exactly n prompts and the last one waits for its reply,
// as the tmux tests wait: the last row with text on it ends in the prompt's colon.
export async function waitForPrompt(page, n) {
  await page.waitForFunction((count) => {
    const rows = [...document.querySelectorAll('.xterm-rows > div')]
      .map((row) => row.textContent.replace(/\s+$/, ''))
      .filter((row) => row !== '');
    const prompts = rows.filter((row) => /^Enter .*\):/.test(row)).length;
    return prompts === count && rows.length > 0 && rows[rows.length - 1].endsWith('):');
  }, n);
}

export async function waitForEnd(page) {
  await page.waitForFunction(() => document.body.dataset.state === 'ended');
}

// Types a reply a key at a time, then Enter.
export async function typeReply(page, reply) {
  await page.keyboard.type(reply, { delay: 15 });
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

// Waits for the screen to show these lines, as it does once the terminal has drawn what
// it was given; fails with the difference when it does not come to show them.
export async function expectScreen(page, expected, assert) {
  try {
    await page.waitForFunction(
      (lines) => {
        const rows = [...document.querySelectorAll('.xterm-rows > div')].map((row) =>
          row.textContent.replace(/\s+$/, ''),
        );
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

// The screen once the program has ended and "End Program" is drawn.
export async function screenOnceEnded(page) {
  await page.waitForFunction(() =>
    [...document.querySelectorAll('.xterm-rows > div')].some(
      (row) => row.textContent.trim() === 'End Program',
    ),
  );
  return screen(page);
}
