// dialogue.test.mjs -- the programs on the page as a person uses them at a desktop, in
// Chromium: each reply typed key by key once its prompt shows, edited, pasted, ended and
// stopped, and the screen read back and compared with what a terminal shows, the screens
// the tmux tests find (tests/terminal).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  answerPrompts,
  expectedScreen,
  expectScreen,
  launchBrowser,
  openPage,
  PAGE_URL,
  putOnClipboard,
  run,
  screen,
  skipWithoutChromium,
  status,
  waitForEnd,
  waitForPrompt,
  DESKTOP,
} from './browser.mjs';

skipWithoutChromium();

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser.close();
});

// A page with the clipboard's permissions, for pastes as a person makes them.
async function openWithClipboard(options = {}) {
  const opened = await openPage(browser, options);
  await opened.context.grantPermissions(['clipboard-read', 'clipboard-write']);
  return opened;
}

test("the README's session and a loan show as at a terminal", async () => {
  const { page } = await openPage(browser);
  await answerPrompts(page, ['25000', '5000', '6.5', '5']);
  await waitForEnd(page);
  await expectScreen(page, expectedScreen('purchase_payment.screen'), assert);
  assert.match(await status(page), /purchase_payment has ended with exit status 0/);
  await run(page, 'loan_payment');
  await answerPrompts(page, ['10000', '1.5', '36']);
  await waitForEnd(page);
  await expectScreen(page, expectedScreen('loan_payment.screen'), assert);
});

test('editing keys change the reply, whole characters at a time, and add nothing', async () => {
  const { page } = await openPage(browser);
  await run(page, 'loan_payment');
  // Backspace after an emoji and after a wide character takes all of it; the arrows,
  // Home, End and Delete move and delete within the reply.
  await page.keyboard.type('100001😀中', { delay: 10 });
  for (const key of ['Backspace', 'Backspace', 'Backspace', 'Backspace']) {
    await page.keyboard.press(key);
  }
  await page.keyboard.press('Home');
  await page.keyboard.press('Delete');
  await page.keyboard.type('1');
  for (const key of ['ArrowRight', 'ArrowLeft', 'ArrowUp', 'ArrowDown', 'End']) {
    await page.keyboard.press(key);
  }
  await page.keyboard.type('0');
  assert.equal(await page.inputValue('#reply'), '10000');
  await page.keyboard.press('Enter');
  await answerPrompts(page, ['1.5', '36'], 2);
  await waitForEnd(page);
  await expectScreen(page, expectedScreen('loan_payment.screen'), assert);
});

test('Ctrl+V pastes: a line of three replies, then three lines, as at a terminal', async () => {
  const { page } = await openWithClipboard();
  await run(page, 'loan_payment');
  await putOnClipboard(page, '10000 1.5 36\n');
  await page.keyboard.press('Control+V');
  await waitForEnd(page);
  await expectScreen(page, expectedScreen('loan_payment_pasted.screen'), assert);
  await run(page, 'loan_payment');
  await putOnClipboard(page, '10000\r\n1.5\r\n36\r\n');
  await page.keyboard.press('Control+V');
  await waitForEnd(page);
  await expectScreen(page, expectedScreen('loan_payment.screen'), assert);
});

test('pasted control characters, C1 included, neither run nor show', async () => {
  const { page } = await openWithClipboard();
  await run(page, 'loan_payment');
  const before = await screen(page);
  // ESC c resets a terminal and ESC [2J clears it; CSI (U+009B) and NEL (U+0085) are
  // their C1 forms. Here they are nothing: the reply is the text that stays.
  await putOnClipboard(page, '1\u001bc0\u009b2J\u00850\u001b[2J00');
  await page.keyboard.press('Control+V');
  assert.equal(await page.inputValue('#reply'), '1c02J0[2J00');
  assert.deepEqual(await screen(page), before);
  await page.fill('#reply', '10000');
  await page.keyboard.press('Enter');
  await answerPrompts(page, ['1.5', '36'], 2);
  await waitForEnd(page);
  await expectScreen(page, expectedScreen('loan_payment.screen'), assert);
});

test('Ctrl-D before the last reply ends the input, and so does End input', async () => {
  const { page } = await openPage(browser);
  for (const end of [() => page.keyboard.press('Control+d'), () => page.click('#end-input')]) {
    await run(page, 'loan_payment');
    await answerPrompts(page, ['10000', '1.5']);
    await waitForPrompt(page, 3);
    await end();
    await waitForEnd(page);
    await expectScreen(page, expectedScreen('loan_payment_ended_early.screen'), assert);
    assert.match(await status(page), /loan_payment has ended with exit status 0/);
  }
});

test('Ctrl-C and Stop stop the program; Ctrl-C on a selection copies it', async () => {
  const { page } = await openWithClipboard();
  await run(page, 'loan_payment');
  await page.keyboard.type('10000');
  await page.keyboard.press('Shift+Home');
  await page.keyboard.press('Control+c');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), '10000');
  assert.equal(await page.getAttribute('body', 'data-state'), 'waiting');
  await page.keyboard.press('End');
  await page.keyboard.press('Control+c');
  await waitForEnd(page);
  assert.match((await screen(page)).at(-1), /\(\$\): \^C$/);
  assert.match(await status(page), /loan_payment was stopped/);
  await run(page, 'purchase_payment');
  await page.click('#stop');
  await waitForEnd(page);
  assert.match(await status(page), /purchase_payment was stopped/);
});

test('a reply that is not a number stops the rest, with no prompt waiting', async () => {
  const { page } = await openPage(browser);
  await answerPrompts(page, ['ten']);
  await waitForEnd(page);
  const shown = await screen(page);
  assert.equal(shown[7], 'Enter the purchase price       ($): ten');
  // The three prompts that did not wait stand on one line.
  assert.equal(
    shown[8],
    'Enter the down payment         ($): Enter the annual interest rate (%): ' +
      'Enter the number of years      (Y):',
  );
  assert.ok(shown.includes('Monthly Payment       : $nan'), shown.join('\n'));
  assert.equal(shown.at(-1), 'End Program');
});

test('after the end a key says how to go on, and Enter runs the program again', async () => {
  const { page } = await openPage(browser);
  await run(page, 'loan_payment');
  await answerPrompts(page, ['10000', '1.5', '36']);
  await waitForEnd(page);
  await page.keyboard.type('5');
  assert.match(await status(page), /takes no more replies: press Enter to run it again/);
  assert.equal(await page.inputValue('#reply'), '');
  await page.keyboard.press('Enter');
  await waitForPrompt(page, 1);
  assert.equal(await page.getAttribute('body', 'data-program'), 'loan_payment');
  await answerPrompts(page, ['10000', '1.5', '36']);
  await waitForEnd(page);
  await expectScreen(page, expectedScreen('loan_payment.screen'), assert);
});

test("a program started while another's run is pending shows nothing of the other", async () => {
  const { page } = await openPage(browser, { wait: false });
  // loan_payment is still to be compiled, and its reply to be run, when purchase_payment
  // takes its place; by the end of the dialogue that work has long been done.
  await page.click('button[data-program="loan_payment"]');
  await page.keyboard.type('10000');
  await page.keyboard.press('Enter');
  await page.click('button[data-program="purchase_payment"]');
  await answerPrompts(page, ['25000', '5000', '6.5', '5']);
  await waitForEnd(page);
  await expectScreen(page, expectedScreen('purchase_payment.screen'), assert);
  assert.match(await status(page), /^purchase_payment has ended/);
  assert.equal(await page.getAttribute('body', 'data-program'), 'purchase_payment');
});

test('a paste of 10,000 blank lines leaves the first prompt waiting, and then the rest', async () => {
  const { page } = await openWithClipboard();
  await run(page, 'loan_payment');
  await putOnClipboard(page, '\n'.repeat(10000) + '10000\n1.5\n36\n');
  await page.keyboard.press('Control+V');
  await waitForEnd(page);
  const shown = await screen(page);
  const expected = expectedScreen('loan_payment.screen');
  // The first prompt, the 10,000 blank lines it passed over, then the dialogue.
  assert.deepEqual(shown.slice(0, 7), expected.slice(0, 7));
  assert.equal(shown[7], 'Enter the borrowed amount      ($):');
  assert.deepEqual(shown.slice(8, 10007), new Array(9999).fill(''));
  assert.deepEqual(shown.slice(10007), ['10000', ...expected.slice(8)]);
});

test('a link replays its dialogue; the page makes one after a run', async () => {
  const { page, context } = await openWithClipboard({
    url: `${PAGE_URL}#loan_payment=10000,1.5,36`,
    wait: false,
  });
  await waitForEnd(page);
  await expectScreen(page, expectedScreen('loan_payment.screen'), assert);
  await page.click('#copy-link');
  const link = await page.evaluate(() => navigator.clipboard.readText());
  assert.equal(link, `${PAGE_URL}#loan_payment=10000,1.5,36`);
  // The link the page made, in a page of its own: the README's session.
  const other = await context.newPage();
  await other.goto(PAGE_URL);
  await other.waitForFunction(() => document.body.dataset.state === 'waiting');
  await answerPrompts(other, ['25000', '5000', '6.5', '5']);
  await waitForEnd(other);
  await other.click('#copy-link');
  const made = await other.evaluate(() => navigator.clipboard.readText());
  assert.equal(made, `${PAGE_URL}#purchase_payment=25000,5000,6.5,5`);
  const third = await context.newPage();
  await third.goto(made);
  await waitForEnd(third);
  await expectScreen(third, expectedScreen('purchase_payment.screen'), assert);
});

test('a link that is no link of the page is not followed, and the page says so', async () => {
  for (const fragment of ['#payday_loan=1,2,3', '#loan_payment=%E0%A4%A', '#loan_payment=1%0A2']) {
    const { page } = await openPage(browser, { url: PAGE_URL + fragment });
    assert.match(await status(page), /The link in the address was not followed/);
    assert.equal(await page.getAttribute('body', 'data-program'), 'purchase_payment');
    assert.equal((await screen(page)).length, 8, 'only the first prompt');
  }
});

test('the page at 1280 by 800 keeps the newest prompt and the status in view', async () => {
  const { page } = await openPage(browser, { options: DESKTOP });
  await answerPrompts(page, ['25000', '5000', '6.5', '5']);
  await waitForEnd(page);
  const inView = await page.evaluate(() =>
    ['#status', '#reply'].every((selector) => {
      const box = document.querySelector(selector).getBoundingClientRect();
      return box.top >= -1 && box.bottom <= window.innerHeight + 1;
    }),
  );
  assert.ok(inView, 'the end of the report or the status is out of view');
});
