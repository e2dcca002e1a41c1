// page.test.mjs -- the page itself, in Chromium: it opens from disk and from a plain
// static web server, makes no request of its own and reports no error, says what it is,
// shows its version, and is used with the keyboard alone.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { after, before, test } from 'node:test';

import {
  answerPrompts,
  expectedScreen,
  expectScreen,
  launchBrowser,
  openPage,
  PAGE,
  PAGE_URL,
  skipWithoutChromium,
  waitForEnd,
  waitForPrompt,
} from './browser.mjs';

skipWithoutChromium();

let browser;
let server;
let serverUrl;
before(async () => {
  browser = await launchBrowser();
  // A static server with no special headers: the file as it is, and nothing else.
  const html = readFileSync(PAGE);
  server = createServer((request, response) => {
    if (request.url === '/monthly-payment.html') {
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      response.end(html);
    } else {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  serverUrl = `http://127.0.0.1:${server.address().port}/monthly-payment.html`;
});
after(async () => {
  await browser.close();
  await new Promise((resolve) => server.close(resolve));
});

// Runs the loan of the README in the page at url, and checks that the page asked for
// nothing but itself and reported no error.
async function runOnce(url) {
  const { page, requests, errors } = await openPage(browser.context, url);
  await page.click('button[data-program="loan_payment"]');
  await answerPrompts(page, ['10000', '1.5', '36']);
  await waitForEnd(page);
  await expectScreen(page, expectedScreen('loan_payment.screen'), assert);
  assert.deepEqual(requests, [url], 'the page requested more than itself');
  assert.deepEqual(errors, [], 'errors or warnings reached the console');
}

test('the page opened from disk runs, asks for nothing and reports no error', async () => {
  await runOnce(PAGE_URL);
});

test('the page from a static web server runs, asks for nothing and reports no error', async () => {
  await runOnce(serverUrl);
});

test('the page says what it is, that it all runs in the browser, and its version', async () => {
  const { page } = await openPage(browser.context);
  assert.equal(await page.title(), 'Monthly payment calculators');
  assert.match(await page.textContent('.intro'), /everything runs in your browser/);
  assert.equal(await page.textContent('.version'), `monthly-payment ${process.env.VERSION}`);
});

test('the keyboard alone runs either program, and focus shows', async () => {
  const { page } = await openPage(browser.context);
  // The terminal has focus and waits; Tab and Shift-Tab leave it, for the buttons, whose
  // focus shows.
  const inTerminal = () =>
    page.$eval('.xterm', (terminal) => terminal.contains(document.activeElement));
  await waitForPrompt(page, 1);
  assert.ok(await inTerminal());
  await page.keyboard.press('Tab');
  assert.ok(!(await inTerminal()), 'Tab did not leave the terminal');
  await page.click('.xterm');
  await page.keyboard.press('Shift+Tab');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.program), 'loan_payment');
  const outline = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
  assert.notEqual(outline, 'none');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.body.dataset.program === 'loan_payment');
  assert.ok(await inTerminal());
  await answerPrompts(page, ['10000', '1.5', '36']);
  await waitForEnd(page);
  await expectScreen(page, expectedScreen('loan_payment.screen'), assert);
});

test("the terminal's screen-reader mode is on", async () => {
  const { page } = await openPage(browser.context);
  await waitForPrompt(page, 1);
  assert.ok(await page.$('.xterm-accessibility-tree'), 'no accessibility tree');
  await page.waitForFunction(() =>
    document.querySelector('.xterm-accessibility-tree').textContent.includes('Enter the purchase'),
  );
});
