// terminal.test.mjs -- the page's terminal as a person uses it, in Chromium: each reply
// typed key by key once its prompt shows, and the screen read back and compared with
// what a terminal shows, the screens the tmux tests find (tests/terminal).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  answerPrompts,
  screenOnceEnded,
  expectedScreen,
  expectScreen,
  launchBrowser,
  openPage,
  skipWithoutChromium,
  status,
  typeReply,
  waitForEnd,
  waitForPrompt,
} from './browser.mjs';

skipWithoutChromium();

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser.close();
});

const runLoanPayment = async (page) => {
  await page.click('button[data-program="loan_payment"]');
  await page.waitForFunction(() => document.body.dataset.program === 'loan_payment');
};

test("the README's session in purchase_payment shows as at a terminal", async () => {
  const { page } = await openPage(browser.context);
  await answerPrompts(page, ['25000', '5000', '6.5', '5']);
  await waitForEnd(page);
  await expectScreen(page, expectedScreen('purchase_payment.screen'), assert);
  assert.match(await status(page), /purchase_payment has ended with exit status 0/);
});

test('a loan in loan_payment shows as at a terminal', async () => {
  const { page } = await openPage(browser.context);
  await runLoanPayment(page);
  await answerPrompts(page, ['10000', '1.5', '36']);
  await waitForEnd(page);
  await expectScreen(page, expectedScreen('loan_payment.screen'), assert);
});

test('Backspace corrects a reply before Enter sends it', async () => {
  const { page } = await openPage(browser.context);
  await runLoanPayment(page);
  await waitForPrompt(page, 1);
  await page.keyboard.type('100001', { delay: 15 });
  await page.keyboard.press('Backspace');
  await page.keyboard.press('Backspace');
  await typeReply(page, '0');
  await answerPrompts(page, ['1.5', '36'], 2);
  await waitForEnd(page);
  // The same screen as the plain dialogue: the echo was corrected too.
  await expectScreen(page, expectedScreen('loan_payment.screen'), assert);
});

test('a pasted line of three replies answers three prompts, as at a terminal', async () => {
  const { page } = await openPage(browser.context);
  await runLoanPayment(page);
  await waitForPrompt(page, 1);
  // As a paste reaches the terminal: one event that carries the whole line.
  await page.$eval('.xterm-helper-textarea', (textarea) => {
    const data = new DataTransfer();
    data.setData('text/plain', '10000 1.5 36\n');
    textarea.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
  });
  await waitForEnd(page);
  await expectScreen(page, expectedScreen('loan_payment_pasted.screen'), assert);
});

test('Ctrl-D before the last reply ends the input, as at a terminal', async () => {
  const { page } = await openPage(browser.context);
  await runLoanPayment(page);
  await answerPrompts(page, ['10000', '1.5']);
  await waitForPrompt(page, 3);
  await page.keyboard.press('Control+d');
  await waitForEnd(page);
  await expectScreen(page, expectedScreen('loan_payment_ended_early.screen'), assert);
  assert.match(await status(page), /loan_payment has ended with exit status 0/);
});

test('a reply that is not a number stops the rest, with no prompt waiting', async () => {
  const { page } = await openPage(browser.context);
  await answerPrompts(page, ['ten']);
  await waitForEnd(page);
  const shown = await screenOnceEnded(page);
  assert.equal(shown[7], 'Enter the purchase price       ($): ten');
  // The three prompts that did not wait stand on one line, which the 80 columns wrap.
  assert.equal(
    shown[8] + shown[9],
    'Enter the down payment         ($): Enter the annual interest rate (%): ' +
      'Enter the number of years      (Y):',
  );
  assert.equal(shown[8].length, 80);
  assert.ok(shown.includes('Monthly Payment       : $nan'), shown.join('\n'));
  assert.equal(shown[shown.length - 1], 'End Program');
});

test('either program runs again after End Program, without a reload', async () => {
  const { page } = await openPage(browser.context);
  await answerPrompts(page, ['25000', '5000', '6.5', '5']);
  await waitForEnd(page);
  await runLoanPayment(page);
  await answerPrompts(page, ['10000', '1.5', '36']);
  await waitForEnd(page);
  await expectScreen(page, expectedScreen('loan_payment.screen'), assert);
  await page.click('button[data-program="purchase_payment"]');
  await answerPrompts(page, ['25000', '5000', '6.5', '5']);
  await waitForEnd(page);
  await expectScreen(page, expectedScreen('purchase_payment.screen'), assert);
});
