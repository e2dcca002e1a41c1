// phone.test.mjs -- the page on phones, 320 to 390 px wide, with touch, in Chromium: the
// replies arrive as a phone's keyboard, voice input, an IME and autocorrect send them,
// the page never scrolls sideways, the dialogues' lines show whole from 360 px up, the
// reply field stands where a terminal's cursor would, and the newest of the dialogue and
// the status stay in view.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  expectedScreen,
  expectScreen,
  launchBrowser,
  openPage,
  PHONES,
  putOnClipboard,
  skipWithoutChromium,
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

// Text as a phone's keyboard or voice input sends it: inserted, with no key event.
async function insertText(client, text) {
  await client.send('Input.insertText', { text });
}

// The page scrolls sideways by this much (0: it does not): how much wider it is than the
// screen. (A phone's browser widens its layout to a page too wide for it, so the window's
// own width would grow with the page.)
function sidewaysScroll(page) {
  return page.evaluate(
    () => document.documentElement.scrollWidth - document.documentElement.clientWidth,
  );
}

// Whether the reply field and the status are both in view.
function newestInView(page) {
  return page.evaluate(() =>
    ['#reply', '#status'].every((selector) => {
      const box = document.querySelector(selector).getBoundingClientRect();
      return box.top >= -1 && box.bottom <= window.innerHeight + 1;
    }),
  );
}

// Whether the reply field stands on the line of the prompt it answers, after it.
function fieldOnPromptLine(page) {
  return page.evaluate(() => {
    const transcript = document.getElementById('transcript');
    const range = document.createRange();
    const last = transcript.lastChild.lastChild ?? transcript.lastChild;
    range.setStart(last, Math.max(0, last.textContent.length - 2));
    range.setEnd(last, last.textContent.length - 1);
    const prompt = range.getBoundingClientRect();
    const field = document.getElementById('reply').getBoundingClientRect();
    return Math.abs(field.bottom - prompt.bottom) < prompt.height / 2 && field.left >= prompt.right;
  });
}

for (const phone of PHONES) {
  const width = phone.viewport.width;

  test(`${width} px: the README's session, typed as a phone types, shows as at a terminal`, async () => {
    const { page, context } = await openPage(browser, { options: phone });
    const client = await context.newCDPSession(page);
    await page.tap('#reply');
    const replies = ['25000', '5000', '6.5', '5'];
    for (const [index, reply] of replies.entries()) {
      await waitForPrompt(page, index + 1);
      if (width >= 360) {
        assert.ok(await fieldOnPromptLine(page), "the reply field is not on the prompt's line");
      }
      assert.ok(await newestInView(page), 'the prompt or the status is out of view');
      await insertText(client, reply);
      assert.equal(await sidewaysScroll(page), 0);
      await page.keyboard.press('Enter');
    }
    await waitForEnd(page);
    await expectScreen(page, expectedScreen('purchase_payment.screen'), assert);
    assert.ok(await newestInView(page), 'the end of the report or the status is out of view');
    assert.equal(await sidewaysScroll(page), 0);
    if (width >= 360) {
      // The widest line of the dialogue shows whole on a line of the screen.
      const fits = await page.evaluate(() => {
        const screen = document.getElementById('screen');
        const lines = document.getElementById('transcript').textContent.split('\n');
        const widest = lines.reduce((a, b) => (b.length > a.length ? b : a));
        const probe = document.createElement('span');
        probe.textContent = widest;
        probe.style.whiteSpace = 'pre';
        screen.append(probe);
        const width = probe.getBoundingClientRect().width;
        probe.remove();
        const style = getComputedStyle(screen);
        return (
          width <=
          screen.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight)
        );
      });
      assert.ok(fits, 'the widest line of the dialogue wraps');
    }
  });

  test(`${width} px: an IME, autocorrect and a paste reach the program as shown`, async () => {
    const { page, context } = await openPage(browser, { options: phone });
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    const client = await context.newCDPSession(page);
    await page.tap('button[data-program="loan_payment"]');
    await waitForPrompt(page, 1);
    // An IME composes the reply, then commits it.
    await client.send('Input.imeSetComposition', {
      text: '100',
      selectionStart: 3,
      selectionEnd: 3,
    });
    await client.send('Input.imeSetComposition', {
      text: '10000',
      selectionStart: 5,
      selectionEnd: 5,
    });
    await insertText(client, '10000');
    await page.keyboard.press('Enter');
    await waitForPrompt(page, 2);
    // Autocorrect puts 1.5 in place of the 1.0 typed.
    await insertText(client, '1.0');
    await client.send('Input.imeSetComposition', {
      text: '1.5',
      selectionStart: 3,
      selectionEnd: 3,
      replacementStart: 0,
      replacementEnd: 3,
    });
    await insertText(client, '1.5');
    assert.equal(await page.inputValue('#reply'), '1.5');
    await page.keyboard.press('Enter');
    await waitForPrompt(page, 3);
    // The last reply pasted from the clipboard, with its line end.
    await putOnClipboard(page, '36\n');
    await page.keyboard.press('Control+V');
    await waitForEnd(page);
    await expectScreen(page, expectedScreen('loan_payment.screen'), assert);
  });
}

test('a phone shows a keyboard that types every reply: digits, point, minus, e, space', async () => {
  const { page } = await openPage(browser, { options: PHONES[1] });
  const field = await page.evaluate(() => {
    const reply = document.getElementById('reply');
    return { type: reply.type, inputMode: reply.inputMode, enterKeyHint: reply.enterKeyHint };
  });
  // A text field with no narrower input mode: "decimal" or "numeric" would give some
  // phones a keyboard without the minus sign, the e or the space.
  assert.deepEqual(field, { type: 'text', inputMode: '', enterKeyHint: 'send' });
});

test('at 200% zoom, from 320 px up, the page does not scroll sideways either', async () => {
  // Zoomed to 200%, a page is laid out in half as many CSS pixels.
  for (const phone of [...PHONES, { viewport: { width: 1280, height: 800 } }]) {
    const { page, context } = await openPage(browser, {
      options: {
        ...phone,
        viewport: { width: phone.viewport.width / 2, height: phone.viewport.height / 2 },
        deviceScaleFactor: (phone.deviceScaleFactor ?? 1) * 2,
      },
    });
    const client = await context.newCDPSession(page);
    await page.click('#reply');
    await insertText(client, '25000 5000 6.5 5');
    await page.keyboard.press('Enter');
    await waitForEnd(page);
    assert.equal(await sidewaysScroll(page), 0, `${phone.viewport.width} px at 200%`);
  }
});
