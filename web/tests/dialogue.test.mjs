// dialogue.test.mjs -- the programs on the page as a person uses them at a desktop, in each
// engine (ENGINE): each reply typed key by key once its prompt shows, edited, pasted,
// recalled, ended and stopped, and the screen read back and compared with what a terminal
// shows, the screens the tmux tests find (tests/terminal).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  answerPrompts,
  copyAndPaste,
  expectScreen,
  fieldValue,
  insertText,
  openPage,
  paste,
  run,
  screen,
  status,
  typeReply,
  waitForEnd,
  waitForPrompt,
} from './browser.mjs';
import { ENGINE, expectedScreen, launchEngine, PAGE_URL, skipWithoutEngine } from './engines.mjs';

skipWithoutEngine();

let engine;
before(async () => {
  engine = await launchEngine();
});
after(async () => {
  await engine.close();
});

const LOAN = expectedScreen('loan_payment.screen');

test("the README's session and a loan show as at a terminal", async () => {
  const tab = await openPage(engine);
  await answerPrompts(tab, ['25000', '5000', '6.5', '5']);
  await waitForEnd(tab);
  await expectScreen(tab, expectedScreen('purchase_payment.screen'));
  assert.match(await status(tab), /^Finished\. Change a reply with ↑, or run it again\.$/);
  await run(tab, 'loan_payment');
  await answerPrompts(tab, ['10000', '1.5', '36']);
  await waitForEnd(tab);
  await expectScreen(tab, LOAN);
  await tab.close();
});

test('the status is written only when it says something new', async () => {
  // A screen reader reads the status out each time it is written: after each reply it
  // says the same, and only the end says something new.
  const tab = await openPage(engine);
  await run(tab, 'loan_payment');
  await tab.evaluate(() => {
    window.statusWrites = [];
    new MutationObserver(() =>
      window.statusWrites.push(document.getElementById('status').textContent),
    ).observe(document.getElementById('status'), {
      childList: true,
      characterData: true,
      subtree: true,
    });
  });
  await answerPrompts(tab, ['10000', '1.5', '36']);
  await waitForEnd(tab);
  const writes = await tab.evaluate(() => window.statusWrites);
  assert.equal(writes.length, 1, JSON.stringify(writes));
  assert.match(writes[0], /^Finished\./);
  await tab.close();
});

test('editing keys change the reply, whole characters at a time, and add nothing', async () => {
  const tab = await openPage(engine);
  await run(tab, 'loan_payment');
  // Backspace after an emoji and after a wide character takes all of it; the arrows,
  // Home, End and Delete move and delete within the reply.
  await tab.type('100001😀中');
  for (let i = 0; i < 4; i++) {
    await tab.press('Backspace');
  }
  await tab.press('Home');
  await tab.press('Delete');
  await tab.type('1');
  for (const key of ['ArrowRight', 'ArrowLeft', 'End']) {
    await tab.press(key);
  }
  await tab.type('0');
  assert.equal(await fieldValue(tab), '10000');
  await tab.press('Enter');
  await answerPrompts(tab, ['1.5', '36'], 2);
  await waitForEnd(tab);
  await expectScreen(tab, LOAN);
  await tab.close();
});

test('pastes: a line of three replies, then three lines, as at a terminal', async () => {
  const tab = await openPage(engine);
  await run(tab, 'loan_payment');
  await paste(tab, '10000 1.5 36\n');
  await waitForEnd(tab);
  await expectScreen(tab, expectedScreen('loan_payment_pasted.screen'));
  await run(tab, 'loan_payment');
  await paste(tab, '10000\r\n1.5\r\n36\r\n');
  await waitForEnd(tab);
  await expectScreen(tab, LOAN);
  await tab.close();
});

test('Ctrl+C and Ctrl+V through the clipboard paste the replies', async () => {
  const tab = await openPage(engine);
  await run(tab, 'loan_payment');
  await copyAndPaste(tab, '10000\n1.5\n36\n');
  await waitForEnd(tab);
  await expectScreen(tab, LOAN);
  await tab.close();
});

test('what never shows never reaches the program, however it comes', async () => {
  // ESC c resets a terminal and ESC [2J clears it; CSI (U+009B) and NEL (U+0085) are
  // their C1 forms. The byte-order mark, a zero-width space, a joiner and the
  // bidirectional marks show nothing. Here all of them are nothing: the reply is the text
  // that shows, and a line or paragraph separator ends a line, as a line end does.
  const tab = await openPage(engine);
  await run(tab, 'loan_payment');
  const before = await screen(tab);
  await paste(tab, '\ufeff1\u001bc0\u009b2J\u00850\u001b[2J00');
  assert.equal(await fieldValue(tab), '1c02J0[2J00');
  assert.deepEqual(await screen(tab), before);
  await tab.evaluate(() => {
    document.getElementById('reply').value = '';
  });
  await paste(
    tab,
    '\ufeff10\u200b000\u200d\u2028\u200e1.5\u200f\u2029\u202a36\u202c\u2066\u2069\n',
  );
  await waitForEnd(tab);
  await expectScreen(tab, LOAN);
  await tab.close();
});

test('Ctrl-D before the last reply ends the input, and so does End input', async () => {
  const tab = await openPage(engine);
  for (const end of [() => tab.press('Control+d'), () => tab.click('#end-input')]) {
    await run(tab, 'loan_payment');
    await answerPrompts(tab, ['10000', '1.5']);
    await waitForPrompt(tab, 3);
    await end();
    await waitForEnd(tab);
    await expectScreen(tab, expectedScreen('loan_payment_ended_early.screen'));
    assert.match(await status(tab), /^Finished\. Change a reply with ↑, or run it again\.$/);
  }
  await tab.close();
});

test('Ctrl-C and Stop stop the program; Ctrl-C on a selection copies it', async () => {
  const tab = await openPage(engine);
  await run(tab, 'loan_payment');
  await tab.type('10000');
  await tab.press('Shift+Home');
  await tab.press('Control+c');
  assert.equal(await tab.evaluate(() => document.body.dataset.state), 'waiting');
  // What was copied comes back with Ctrl+V in place of the reply.
  await tab.press('Delete');
  assert.equal(await fieldValue(tab), '');
  await tab.press('Control+v');
  assert.equal(await fieldValue(tab), '10000');
  await tab.press('Control+c');
  await waitForEnd(tab);
  assert.match((await screen(tab)).at(-1), /\(\$\): \^C$/);
  assert.equal(await status(tab), 'Stopped. Press Enter to run it again.');
  await run(tab, 'purchase_payment');
  await tab.click('#stop');
  await waitForEnd(tab);
  assert.match((await screen(tab)).at(-1), /\(\$\): \^C$/);
  assert.equal(await status(tab), 'Stopped. Press Enter to run it again.');
  await tab.close();
});

test('a reply that is not a number stops the rest, with no prompt waiting', async () => {
  const tab = await openPage(engine);
  await answerPrompts(tab, ['ten']);
  await waitForEnd(tab);
  const shown = await screen(tab);
  assert.equal(shown[7], 'Enter the purchase price       ($): ten');
  // The three prompts that did not wait stand on one line.
  assert.equal(
    shown[8],
    'Enter the down payment         ($): Enter the annual interest rate (%): ' +
      'Enter the number of years      (Y):',
  );
  assert.ok(shown.includes('Monthly Payment       : $nan'), shown.join('\n'));
  assert.equal(shown.at(-1), 'End Program');
  await tab.close();
});

test('after the end a key says how to go on, and Enter or Run again runs the program again', async () => {
  const tab = await openPage(engine);
  await run(tab, 'loan_payment');
  await answerPrompts(tab, ['10000', '1.5', '36']);
  await waitForEnd(tab);
  await tab.type('5');
  assert.match(await status(tab), /This run is finished: press Enter to run it again/);
  assert.equal(await fieldValue(tab), '');
  await tab.press('Enter');
  await waitForPrompt(tab, 1);
  assert.equal(await tab.evaluate(() => document.body.dataset.program), 'loan_payment');
  await answerPrompts(tab, ['10000', '1.5']);
  await waitForPrompt(tab, 3);
  await tab.type('36');
  await tab.click('#send');
  await waitForEnd(tab);
  await expectScreen(tab, LOAN);
  await tab.click('#send');
  await waitForPrompt(tab, 1);
  await tab.close();
});

test('after a run, ArrowUp brings its last reply back to be changed', async () => {
  const tab = await openPage(engine);
  await run(tab, 'loan_payment');
  await answerPrompts(tab, ['10000', '1.5', '36']);
  await waitForEnd(tab);
  await tab.press('ArrowUp');
  // The run again, with the replies before the last, and the last in the field.
  await waitForPrompt(tab, 3);
  assert.equal(await fieldValue(tab), '36');
  await tab.press('Backspace');
  await tab.press('Backspace');
  await typeReply(tab, '48');
  await waitForEnd(tab);
  const shown = await screen(tab);
  assert.equal(shown[9], 'Enter the number of months     (M): 48');
  assert.ok(shown.includes('Monthly Payment       : $293.75'), shown.join('\n'));
  await tab.close();
});

test(
  'a line break that comes with inserted text sends its reply',
  {
    skip:
      ENGINE === 'webkit' &&
      'WebKit takes the line break out of inserted text before any event tells of it',
  },
  async () => {
    // As a keyboard's suggestion, or an input method's result, inserts a reply with its
    // line break: Chromium's input method as its driver commits one, Firefox's inserted
    // text, whose line break its field takes out and its input event tells of.
    const insertWithBreak = async (tab, text) => {
      if (ENGINE === 'chromium') {
        await (await tab.devtools()).send('Input.insertText', { text });
      } else {
        await insertText(tab, text);
      }
    };
    const tab = await openPage(engine);
    await run(tab, 'loan_payment');
    await tab.click('#reply');
    await insertWithBreak(tab, '10000\n');
    await waitForPrompt(tab, 2);
    assert.equal(await fieldValue(tab), '');
    await insertWithBreak(tab, '1.5\n36\n');
    await waitForEnd(tab);
    await expectScreen(tab, LOAN);
    await tab.close();
  },
);

test('a figure of the report is selected by a double click as on a plain page', async () => {
  const tab = await openPage(engine);
  await run(tab, 'loan_payment');
  await answerPrompts(tab, ['10000', '1.5', '36']);
  await waitForEnd(tab);
  // The same line on a plain part of the page, with none of its style, for the engine's
  // own idea of a word (Firefox stops at the point).
  await tab.evaluate(() => {
    const plain = document.createElement('div');
    plain.id = 'plain';
    plain.innerHTML = 'Monthly Payment       : <b>$361.52</b>';
    document.body.append(plain);
    document.getElementById('reply').blur();
  });
  const selection = () =>
    tab.evaluate(() => ({
      selected: String(window.getSelection()),
      focused: document.activeElement.id,
    }));
  await tab.doubleClick('#plain b');
  const plain = await selection();
  await tab.doubleClick('#transcript .payment');
  const figure = await selection();
  assert.match(figure.selected, /361/);
  assert.deepEqual(figure, plain);
  assert.notEqual(figure.focused, 'reply');
  await tab.close();
});

test('at each prompt, ArrowUp and ArrowDown and the suggestions give the replies given there', async () => {
  const tab = await openPage(engine);
  await run(tab, 'loan_payment');
  await answerPrompts(tab, ['10000', '1.5', '36']);
  await waitForEnd(tab);
  await tab.press('Enter');
  await answerPrompts(tab, ['20000', '1.25', '48']);
  await waitForEnd(tab);
  await tab.press('Enter');
  await waitForPrompt(tab, 1);
  // The latest first, offered as suggestions too (which the field names on phones).
  const suggestions = () =>
    tab.evaluate(() =>
      [...document.getElementById('given-replies').options].map((option) => option.value),
    );
  assert.deepEqual(await suggestions(), ['20000', '10000']);
  await tab.press('ArrowUp');
  assert.equal(await fieldValue(tab), '20000');
  await tab.press('ArrowUp');
  assert.equal(await fieldValue(tab), '10000');
  await tab.press('ArrowUp');
  assert.equal(await fieldValue(tab), '10000', 'nothing older');
  await tab.press('ArrowDown');
  assert.equal(await fieldValue(tab), '20000');
  // An edited reply keeps its edit while the arrows move on, as in a shell.
  await tab.press('Backspace');
  await tab.type('5');
  await tab.press('ArrowUp');
  assert.equal(await fieldValue(tab), '10000');
  await tab.press('ArrowDown');
  assert.equal(await fieldValue(tab), '20005');
  await tab.press('Backspace');
  await tab.type('0');
  await tab.press('Enter');
  // One number of three changed: one reply typed, two chosen.
  await waitForPrompt(tab, 2);
  assert.deepEqual(await suggestions(), ['1.25', '1.5']);
  await tab.type('2');
  await tab.press('Enter');
  await waitForPrompt(tab, 3);
  await tab.press('ArrowUp');
  await tab.press('Enter');
  await waitForEnd(tab);
  const shown = await screen(tab);
  // The transcript is still what a terminal shows: the replies as given.
  assert.deepEqual(shown.slice(7, 10), [
    'Enter the borrowed amount      ($): 20000',
    'Enter the monthly interest rate(%): 2',
    'Enter the number of months     (M): 48',
  ]);
  await tab.close();
});

test("a program started while another's run is pending shows nothing of the other", async () => {
  // The programs' compile is held back until the test lets it go, after purchase_payment
  // has taken loan_payment's place: then loan_payment's session runs its reply, and must
  // show nothing.
  const tab = await openPage(engine, {
    wait: false,
    preload: () => {
      const compile = WebAssembly.compile;
      window.compiled = 0;
      WebAssembly.compile = (bytes) =>
        new Promise((go) => {
          window.letCompile = () => go(compile(bytes).finally(() => (window.compiled += 1)));
        });
    },
  });
  // Started: purchase_payment's session waits for the compile.
  await tab.waitFor(
    () => typeof window.letCompile === 'function' && document.body.dataset.state === 'starting',
  );
  await tab.click('button[data-program="loan_payment"]');
  await tab.type('10000');
  await tab.press('Enter');
  await tab.click('button[data-program="purchase_payment"]');
  await tab.waitFor(() => document.body.dataset.program === 'purchase_payment');
  await tab.evaluate(() => window.letCompile());
  await tab.waitFor(() => window.compiled === 1);
  await waitForPrompt(tab, 1);
  // Two frames for whatever the left session would show.
  await tab.evaluate(
    () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))),
  );
  assert.deepEqual(await screen(tab), expectedScreen('purchase_payment.screen').slice(0, 7).concat(
    ['Enter the purchase price       ($):'],
  ));
  assert.equal(await tab.evaluate(() => document.body.dataset.program), 'purchase_payment');
  await answerPrompts(tab, ['25000', '5000', '6.5', '5']);
  await waitForEnd(tab);
  await expectScreen(tab, expectedScreen('purchase_payment.screen'));
  await tab.close();
});

test('a paste of 10,000 blank lines leaves the first prompt waiting, and then the rest', async () => {
  const tab = await openPage(engine);
  await run(tab, 'loan_payment');
  await paste(tab, '\n'.repeat(10000) + '10000\n1.5\n36\n');
  await waitForEnd(tab);
  const shown = await screen(tab);
  // The first prompt, the 10,000 blank lines it passed over, then the dialogue.
  assert.deepEqual(shown.slice(0, 7), LOAN.slice(0, 7));
  assert.equal(shown[7], 'Enter the borrowed amount      ($):');
  assert.deepEqual(shown.slice(8, 10007), new Array(9999).fill(''));
  assert.deepEqual(shown.slice(10007), ['10000', ...LOAN.slice(8)]);
  await tab.close();
});

test('the page at 1280 by 800 keeps the newest prompt and the status in view', async () => {
  const tab = await openPage(engine);
  await answerPrompts(tab, ['25000', '5000', '6.5', '5']);
  await waitForEnd(tab);
  // The page scrolls them into view in the frame after the change.
  await tab.waitFor(() =>
    ['#status', '#reply'].every((selector) => {
      const box = document.querySelector(selector).getBoundingClientRect();
      return box.top >= -1 && box.bottom <= window.innerHeight + 1;
    }),
  );
  await tab.close();
});

// ---- Links -----------------------------------------------------------------------------

// The link the page makes after a run, read from what it says, as the clipboard is not
// for every engine's tests to read.
async function linkMade(tab) {
  await tab.click('#copy-link');
  const said = await tab.waitFor(() => {
    const text = document.getElementById('status').textContent;
    return /link is copied|Copy this link|No link|no report/.test(text) && text;
  });
  return said.match(/(\S+#\S+)$/)?.[1] ?? said;
}

test('a link replays its dialogue, and the link of a run replays that run', async () => {
  const tab = await openPage(engine, { url: `${PAGE_URL}#loan_payment=10000,1.5,36`, wait: false });
  await waitForEnd(tab);
  await expectScreen(tab, LOAN);
  const made = await linkMade(tab);
  assert.match(made, /#loan_payment=10000,1\.5,36$/);
  // Parts sent without a line end, and the end of input, go into a link as well.
  for (const [keys, fragment, payment] of [
    [
      ['10000', 'Enter', '1.5', 'Enter', '3', 'Control+d', '6', 'Enter'],
      '10000,1.5,3:,6',
      '361.52',
    ],
    [['10000', 'Enter', '1.5', 'Enter', 'Control+d'], '10000,1.5,:', 'inf'],
  ]) {
    await run(tab, 'loan_payment');
    for (const key of keys) {
      await (/^[A-Z]/.test(key) ? tab.press(key) : tab.type(key));
    }
    await waitForEnd(tab);
    assert.ok((await screen(tab)).includes(`Monthly Payment       : $${payment}`));
    const link = await linkMade(tab);
    assert.match(link, new RegExp(`#loan_payment=${fragment.replaceAll('.', '\\.')}$`));
    const replayed = await openPage(engine, { url: link, wait: false });
    await waitForEnd(replayed);
    assert.deepEqual(await screen(replayed), await screen(tab));
    await replayed.close();
  }
  await tab.close();
});

test("a link's characters that show nothing never reach the program", async () => {
  // A tag character, a variation selector, the combining grapheme joiner and a Hangul
  // filler, each by Unicode's properties: the loan as typed.
  const fragment = '#loan_payment=10000%F3%A0%81%81,1.5%EF%B8%8F,3%CD%8F6%E3%85%A4';
  const tab = await openPage(engine, { url: PAGE_URL + fragment, wait: false });
  await waitForEnd(tab);
  await expectScreen(tab, LOAN);
  assert.match(await linkMade(tab), /#loan_payment=10000,1\.5,36$/);
  await tab.close();
});

test('a run whose link would be too long, or that was stopped, makes none, and says why', async () => {
  const tab = await openPage(engine);
  await run(tab, 'loan_payment');
  await paste(tab, `${'\n'.repeat(2100)}10000\n1.5\n36\n`);
  await waitForEnd(tab);
  assert.match(await linkMade(tab), /No link is made .* holds at most 2000/);
  await run(tab, 'loan_payment');
  await tab.press('Control+c');
  await waitForEnd(tab);
  assert.match(await linkMade(tab), /was stopped, so there is no report for a link to replay/);
  await tab.close();
});

test('a link that is no link of the page is not followed, and the page says so', async () => {
  for (const fragment of ['#payday_loan=1,2,3', '#loan_payment=%E0%A4%A', '#loan_payment=1:2']) {
    const tab = await openPage(engine, { url: PAGE_URL + fragment });
    assert.match(await status(tab), /The link in the address was not followed/);
    assert.equal(await tab.evaluate(() => document.body.dataset.program), 'purchase_payment');
    assert.equal((await screen(tab)).length, 8, 'only the first prompt');
    await tab.close();
  }
});
