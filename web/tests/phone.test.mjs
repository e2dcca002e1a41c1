// phone.test.mjs -- the page on phones, 320 to 390 px wide, in each engine (ENGINE), with a
// phone's coarse pointer and touch where the engine emulates them (not WebKit: there the
// page runs in an iframe of the phone's width, with a mouse): the replies arrive as a
// phone's keyboard, voice input, an IME and autocorrect send them; the reply field's type
// is large enough that iOS does not zoom in; the reply being typed shows whole; every
// figure is whole on its line and 16 px or more; the first prompt shows without scrolling;
// a tap on the transcript raises no keyboard; the page never scrolls sideways; the newest
// of the dialogue and the status stay in view; the replies given at a prompt come back,
// and never in place of what is typed; and a link is shared through the phone's share
// sheet.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  expectScreen,
  fieldValue,
  insertText,
  openPage,
  paste,
  screen,
  waitForEnd,
  waitForPrompt,
} from './browser.mjs';
import {
  can,
  ENGINE,
  expectedScreen,
  launchEngine,
  PHONES,
  skipWithoutEngine,
} from './engines.mjs';

skipWithoutEngine();

let engine;
before(async () => {
  // Firefox's pointer is a setting of the whole browser.
  engine = await launchEngine({ coarsePointer: true });
});
after(async () => {
  await engine.close();
});

const PURCHASE = expectedScreen('purchase_payment.screen');

// The page scrolls sideways by this much (0: it does not): how much wider it is than the
// screen.
function sidewaysScroll(tab) {
  return tab.evaluate(
    () => document.documentElement.scrollWidth - document.documentElement.clientWidth,
  );
}

// Whether the reply field and the status come into view (the page scrolls them there in
// the frame after a change), or stay out of it.
async function newestInView(tab) {
  try {
    await tab.waitFor(() =>
      ['#reply', '#status'].every((selector) => {
        const box = document.querySelector(selector).getBoundingClientRect();
        return box.top >= -1 && box.bottom <= window.innerHeight + 1;
      }),
    );
    return true;
  } catch {
    return false;
  }
}

// Whether the reply in the field shows whole, and the field's type.
function field(tab) {
  return tab.evaluate(() => {
    const reply = document.getElementById('reply');
    const box = reply.getBoundingClientRect();
    const screen = document.getElementById('screen').getBoundingClientRect();
    // With the caret at its end, a reply wider than its field scrolls in it. (WebKit's
    // scrollWidth counts room for the caret that the field does not need.)
    return {
      whole:
        reply.selectionStart === reply.value.length &&
        reply.scrollLeft === 0 &&
        box.right <= screen.right,
      fontSize: parseFloat(getComputedStyle(reply).fontSize),
    };
  });
}

// The figures of the transcript (an amount, a rate, a count) that the browser broke over
// more than one line, or that are set in type smaller than 16 px.
function splitOrSmallFigures(tab) {
  return tab.evaluate(() => {
    const transcript = document.getElementById('transcript');
    const walker = document.createTreeWalker(transcript, NodeFilter.SHOW_TEXT);
    const found = [];
    for (let node = walker.nextNode(); node !== null; node = walker.nextNode()) {
      const size = parseFloat(getComputedStyle(node.parentElement).fontSize);
      for (const figure of node.textContent.matchAll(/\$?\d[\d.,]*%?/g)) {
        const range = document.createRange();
        range.setStart(node, figure.index);
        range.setEnd(node, figure.index + figure[0].length);
        // (WebKit adds a rectangle of no width where a range starts a line.)
        const tops = new Set(
          [...range.getClientRects()]
            .filter((rect) => rect.width > 0)
            .map((rect) => Math.round(rect.top)),
        );
        if (tops.size > 1 || size < 16) {
          found.push(`${figure[0]} (${size} px, ${tops.size} lines)`);
        }
      }
    }
    return found;
  });
}

for (const phone of PHONES) {
  const { width } = phone;

  test(`${width} px: the README's session, typed as a phone types, shows as at a terminal`, async () => {
    const tab = await openPage(engine, phone);
    await tab.tap('#reply');
    const replies = ['25000', '5000', '6.5', '5'];
    for (const [index, reply] of replies.entries()) {
      await waitForPrompt(tab, index + 1);
      assert.ok(await newestInView(tab), 'the prompt or the status is out of view');
      await insertText(tab, reply);
      assert.equal(await sidewaysScroll(tab), 0);
      await tab.press('Enter');
    }
    await waitForEnd(tab);
    await expectScreen(tab, PURCHASE);
    assert.ok(await newestInView(tab), 'the end of the report or the status is out of view');
    assert.equal(await sidewaysScroll(tab), 0);
    // Every figure of the dialogue whole on its line, in the reader's type, 16 px or more;
    // a prompt's line may wrap between its words.
    assert.deepEqual(await splitOrSmallFigures(tab), []);
    await tab.close();
  });

  test(`${width} px: the reply being typed shows whole, at every prompt`, async () => {
    const tab = await openPage(engine, phone);
    await tab.tap('#reply');
    for (const [index, reply] of ['350000.50', '1.5', '25000.75', '360'].entries()) {
      await waitForPrompt(tab, index + 1);
      await insertText(tab, reply);
      // On the prompt's line, or, where it does not fit there, whole on the next.
      assert.ok((await field(tab)).whole, `${reply} does not show whole`);
      await tab.press('Enter');
    }
    await waitForEnd(tab);
    assert.equal(await sidewaysScroll(tab), 0);
    await tab.close();
  });
}

test(
  "the reply field's type is at least 16 px where the pointer is coarse",
  { skip: !can.coarsePointer && 'WebKitGTK has no coarse pointer to emulate' },
  async () => {
    for (const phone of PHONES) {
      const tab = await openPage(engine, phone);
      assert.ok(await tab.evaluate(() => matchMedia('(pointer: coarse)').matches));
      const { fontSize } = await field(tab);
      assert.ok(fontSize >= 16, `${phone.width} px: ${fontSize} px`);
      await tab.close();
    }
  },
);

test(
  'an IME and autocorrect reach the program as shown',
  { skip: !can.imeComposition && 'only Chromium takes an IME composition from its driver' },
  async () => {
    const tab = await openPage(engine, PHONES[1]);
    const client = await tab.devtools();
    await tab.tap('button[data-program="loan_payment"]');
    await waitForPrompt(tab, 1);
    await tab.tap('#reply');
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
    await client.send('Input.insertText', { text: '10000' });
    await tab.press('Enter');
    await waitForPrompt(tab, 2);
    // Autocorrect puts 1.5 in place of the 1.0 typed.
    await client.send('Input.insertText', { text: '1.0' });
    await client.send('Input.imeSetComposition', {
      text: '1.5',
      selectionStart: 3,
      selectionEnd: 3,
      replacementStart: 0,
      replacementEnd: 3,
    });
    await client.send('Input.insertText', { text: '1.5' });
    assert.equal(await fieldValue(tab), '1.5');
    await tab.press('Enter');
    await waitForPrompt(tab, 3);
    await paste(tab, '36\n');
    await waitForEnd(tab);
    await expectScreen(tab, expectedScreen('loan_payment.screen'));
    await tab.close();
  },
);

test(
  'a phone offers the replies given at a prompt above its keyboard: the suggestions the field names',
  {
    skip:
      (!can.coarsePointer && 'WebKitGTK has no coarse pointer to emulate') ||
      (ENGINE === 'firefox' && "Firefox's field has no list (the test below)"),
  },
  async () => {
    const tab = await openPage(engine, PHONES[1]);
    await tab.tap('#reply');
    await insertText(tab, '25000 5000 6.5 5');
    await tab.press('Enter');
    await waitForEnd(tab);
    await tab.press('Enter');
    await waitForPrompt(tab, 1);
    const offered = await tab.evaluate(() => {
      const reply = document.getElementById('reply');
      return [...reply.list.options].map((option) => option.value);
    });
    assert.deepEqual(offered, ['25000 5000 6.5 5']);
    await tab.close();
  },
);

test('after the arrows, a reply typed quickly is the one sent, and Enter is never taken', async () => {
  // A tablet with a keyboard: a coarse pointer, and arrows. (Firefox's list of
  // suggestions put an earlier reply in place of one typed quickly after the arrows, and
  // took the Enter; its field has no list.)
  const tab = await openPage(engine, PHONES[2]);
  if (ENGINE === 'firefox') {
    assert.equal(await tab.evaluate(() => document.getElementById('reply').list), null);
  }
  await tab.click('#reply');
  await tab.type('25000 5000 6.5 5');
  await tab.press('Enter');
  await waitForEnd(tab);
  for (let run = 0; run < 3; run++) {
    await tab.press('Enter');
    await waitForPrompt(tab, 1);
    await tab.press('ArrowUp');
    assert.equal(await fieldValue(tab), run === 0 ? '25000 5000 6.5 5' : '30000');
    await tab.press('ArrowDown');
    assert.equal(await fieldValue(tab), '');
    await tab.type('30000');
    await tab.press('Enter');
    await waitForPrompt(tab, 2);
    assert.match((await screen(tab)).at(-2), /\(\$\): 30000$/);
    await tab.press('Control+c');
    await waitForEnd(tab);
  }
  await tab.close();
});

test('the controls that apply fit one row on a 360 px phone, while running and after', async () => {
  const tab = await openPage(engine, PHONES[1]);
  // The tops of the controls that show: one row, the same top.
  const rows = () =>
    tab.evaluate(() => {
      const tops = [...document.querySelectorAll('.controls button')]
        .filter((button) => button.offsetParent !== null)
        .map((button) => Math.round(button.getBoundingClientRect().top));
      return { shown: tops.length, rows: new Set(tops).size };
    });
  assert.deepEqual(await rows(), { shown: 3, rows: 1 });
  await tab.click('#reply');
  await insertText(tab, '25000 5000 6.5 5');
  await tab.press('Enter');
  await waitForEnd(tab);
  assert.deepEqual(await rows(), { shown: 2, rows: 1 });
  await tab.close();
});

test('the first prompt shows without scrolling on a 360 by 640 phone', async () => {
  const tab = await openPage(engine, { width: 360, height: 640, phone: true });
  const { bottom, scrolled } = await tab.evaluate(() => ({
    bottom: document.getElementById('reply').getBoundingClientRect().bottom,
    scrolled: window.scrollY,
  }));
  assert.equal(scrolled, 0);
  assert.ok(bottom <= 640, `the reply field ends at ${bottom} px`);
  await tab.close();
});

test(
  'a tap on the transcript, to read or select it, raises no keyboard',
  { skip: !can.coarsePointer && 'WebKitGTK has no coarse pointer to emulate' },
  async () => {
  const tab = await openPage(engine, PHONES[1]);
  await tab.evaluate(() => document.activeElement.blur());
  await tab.tap('#transcript');
  assert.notEqual(await tab.evaluate(() => document.activeElement.id), 'reply');
  await tab.close();
  },
);

test('a phone shows a keyboard that types every reply: digits, point, minus, e, space', async () => {
  const tab = await openPage(engine, PHONES[1]);
  const reply = await tab.evaluate(() => {
    const element = document.getElementById('reply');
    return {
      type: element.type,
      inputMode: element.getAttribute('inputmode'),
      enterKeyHint: element.getAttribute('enterkeyhint'),
    };
  });
  // A text field with no narrower input mode: "decimal" or "numeric" would give some
  // phones a keyboard without the minus sign, the e or the space.
  assert.deepEqual(reply, { type: 'text', inputMode: null, enterKeyHint: 'send' });
  await tab.close();
});

test('at 200% zoom, from 320 px up, the page does not scroll sideways either', async () => {
  // Zoomed to 200%, a page is laid out in half as many CSS pixels.
  for (const size of [...PHONES, { width: 1280, height: 800 }]) {
    const tab = await openPage(engine, {
      ...size,
      width: size.width / 2,
      height: size.height / 2,
    });
    await tab.click('#reply');
    await insertText(tab, '25000 5000 6.5 5');
    await tab.press('Enter');
    await waitForEnd(tab);
    assert.equal(await sidewaysScroll(tab), 0, `${size.width} px at 200%`);
    await tab.close();
  }
});

test(
  "a phone shares a run's link through its share sheet",
  { skip: !can.coarsePointer && 'WebKitGTK has no coarse pointer, and no share sheet' },
  async () => {
    // The share sheet of a phone's browser, which headless engines have not: what it is
    // handed is kept.
    const tab = await openPage(engine, {
      ...PHONES[1],
      preload: () => {
        window.shared = [];
        navigator.share = async (data) => {
          window.shared.push(data.url);
        };
      },
    });
    assert.equal(
      await tab.evaluate(() => document.getElementById('copy-link').textContent),
      'Share link',
    );
    await tab.tap('#reply');
    await insertText(tab, '25000 5000 6.5 5');
    await tab.press('Enter');
    await waitForEnd(tab);
    await tab.tap('#copy-link');
    const shared = await tab.waitFor(() => window.shared.length > 0 && window.shared);
    assert.match(shared[0], /#purchase_payment=25000%205000%206\.5%205$/);
    await tab.close();
  },
);
