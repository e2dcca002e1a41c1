// page.test.mjs -- the page itself, in each engine (ENGINE): it opens from disk and from a
// plain static web server, makes no request of its own, and no error or policy violation
// reaches it; it allows only its own script, styles and icon; says what it is; starts
// without losing what is typed before it can, or what a Stop meets; is used with the
// keyboard alone; reads out through the accessibility tree; stays legible in light, dark
// and forced colours; and says in words when it cannot run.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';

import {
  answerPrompts,
  expectScreen,
  fieldValue,
  openPage,
  paste,
  run,
  screen,
  status,
  typeReply,
  waitForEnd,
  waitForPrompt,
} from './browser.mjs';
import {
  can,
  ENGINE,
  expectedScreen,
  launchEngine,
  PAGE,
  PAGE_URL,
  skipWithoutEngine,
  startServer,
} from './engines.mjs';

skipWithoutEngine();

let engine;
let server;
before(async () => {
  engine = await launchEngine();
  server = await startServer();
});
after(async () => {
  await engine.close();
  await server.close();
});

const LOAN = expectedScreen('loan_payment.screen');
const FIRST_SCREEN = expectedScreen('purchase_payment.screen').slice(0, 8);

// The network requests a tab made, the page's own and data: ones left out; and the
// paths this test's server was asked for.
const requestsBeyond = (tab, url) =>
  tab.requested.filter((request) => !request.startsWith('data:') && !request.startsWith(url));

// Runs the loan of the README in the page at url, and checks that the page asked for
// nothing but itself, and that no error and no violation of its policy reached it.
async function runOnce(url) {
  const tab = await openPage(engine, { url });
  await run(tab, 'loan_payment');
  await answerPrompts(tab, ['10000', '1.5', '36']);
  await waitForEnd(tab);
  await expectScreen(tab, LOAN);
  assert.deepEqual(await tab.errors(), [], 'errors reached the page');
  return tab;
}

test(
  'the page opened from disk runs, asks for nothing and reports no error',
  { skip: !can.fileUrls && 'WebKit runs the collector of errors only in a page served to it' },
  async () => {
    const tab = await runOnce(PAGE_URL);
    assert.deepEqual(requestsBeyond(tab, PAGE_URL), []);
    await tab.close();
  },
);

test('the page from a static web server runs, asks for nothing and reports no error', async () => {
  server.served.length = 0;
  const url = server.url('/monthly-payment.html');
  const tab = await runOnce(url);
  // Not even /favicon.ico: the icon is in the page.
  assert.deepEqual(
    server.served.map((path) => new URL(path, url).pathname),
    ['/monthly-payment.html'],
  );
  assert.deepEqual(requestsBeyond(tab, url), []);
  await tab.close();
});

test("a link's replies never leave the browser", async () => {
  server.served.length = 0;
  const tab = await openPage(engine, {
    url: `${server.url('/monthly-payment.html')}#loan_payment=10000,1.5,36`,
    wait: false,
  });
  await waitForEnd(tab);
  await expectScreen(tab, LOAN);
  assert.ok(server.served.length > 0);
  assert.ok(
    server.served.every((path) => !path.includes('10000')),
    server.served.join(' '),
  );
  await tab.close();
});

test('the page allows its own script, styles and icon, and nothing else', async () => {
  const tab = await openPage(engine);
  const policy = await tab.evaluate(() =>
    document.querySelector('meta[http-equiv="Content-Security-Policy"]').getAttribute('content'),
  );
  assert.match(policy, /default-src 'none'/);
  // (WebKit's page has the error collector's hash too.)
  assert.match(policy, /script-src( 'sha256-[A-Za-z0-9+/]+=*')+ 'wasm-unsafe-eval'/);
  assert.match(policy, /style-src 'sha256-[A-Za-z0-9+/]+=*'/);
  assert.match(policy, /img-src data:(;|$)/);
  assert.doesNotMatch(policy, /unsafe-inline/);
  // The icon is an image in the page, which no request fetches.
  assert.match(
    await tab.evaluate(() => document.querySelector('link[rel=icon]').href),
    /^data:image\/svg\+xml,/,
  );
  // A script that is not the page's own does not run.
  const ran = await tab.evaluate(() => {
    const script = document.createElement('script');
    script.textContent = 'document.body.dataset.injected = "yes"';
    document.body.append(script);
    return document.body.dataset.injected ?? 'no';
  });
  assert.equal(ran, 'no');
  await tab.close();
});

test('the page says in plain words what it is for, that it all runs here, and its version', async () => {
  const tab = await openPage(engine);
  const said = await tab.evaluate(() => ({
    title: document.title,
    heading: document.querySelector('h1').textContent,
    intro: document.querySelector('.intro').textContent,
    calculators: [...document.querySelectorAll('button[data-program]')].map((button) =>
      button.textContent.replace(/\s+/g, ' '),
    ),
    about: document.querySelector('.about').textContent.replace(/\s+/g, ' '),
    version: document.querySelector('.version').textContent,
  }));
  assert.equal(said.title, 'Monthly payment calculators');
  assert.equal(said.heading, 'Monthly payment');
  assert.match(said.intro, /nothing you type leaves this page/);
  // Each calculator by what it is for and what it asks; the programs' names come after.
  assert.deepEqual(said.calculators, [
    'Buying price, down payment, yearly rate, years',
    'Borrowing amount, monthly rate, months',
  ]);
  assert.match(said.about, /purchase_payment and loan_payment/);
  // The keys, in a short list that stays shut until opened.
  assert.equal(await tab.evaluate(() => document.querySelector('details.help').open), false);
  assert.equal(said.version, `monthly-payment ${process.env.VERSION}`);
  // No developer's words where a person reads what happens.
  const words = await tab.evaluate(() => document.querySelector('main').innerText);
  assert.doesNotMatch(words, /exit status|Run purchase_payment|Run loan_payment/);
  await tab.close();
});

// ---- The start -------------------------------------------------------------------------

test('what is typed while the page still arrives is kept, and Enter reloads nothing', async () => {
  // The server holds the page back before the programs' bytes, as a slow network does:
  // the first screen and the reply field are there, the rest is not.
  const url = server.url('/monthly-payment.html?slow=1');
  const tab = await openPage(engine, { url, wait: false, arrive: false });
  assert.equal(await tab.evaluate(() => document.readyState), 'loading');
  const address = await tab.evaluate(() => location.href);
  await tab.click('#reply');
  await tab.type('300000');
  await tab.press('Enter');
  await tab.type('60');
  await paste(tab, '000\n');
  // Send sends, as Enter does.
  await tab.type('6.5');
  await tab.click('#send');
  assert.equal(await tab.evaluate(() => document.readyState), 'loading');
  assert.equal(await tab.evaluate(() => location.href), address, 'the page was reloaded');
  server.release();
  await waitForPrompt(tab, 4);
  const shown = await screen(tab);
  assert.deepEqual(shown.slice(7), [
    'Enter the purchase price       ($): 300000',
    'Enter the down payment         ($): 60000',
    'Enter the annual interest rate (%): 6.5',
    'Enter the number of years      (Y):',
  ]);
  assert.deepEqual(await tab.errors(), []);
  await tab.close();
});

test('Stop while the first program is still being compiled keeps the first screen', async () => {
  for (const stop of [(tab) => tab.click('#stop'), (tab) => tab.press('Control+c')]) {
    // The program's compile is held back until the test lets it go.
    const tab = await openPage(engine, {
      wait: false,
      preload: () => {
        const compile = WebAssembly.compile;
        WebAssembly.compile = (bytes) =>
          new Promise((go) => {
            window.letCompile = () => go(compile(bytes));
          });
      },
    });
    await tab.waitFor(() => typeof window.letCompile === 'function');
    await tab.click('#reply');
    await stop(tab);
    await waitForEnd(tab);
    await tab.evaluate(() => window.letCompile());
    assert.deepEqual(await screen(tab), [
      ...FIRST_SCREEN.slice(0, 7),
      'Enter the purchase price       ($): ^C',
    ]);
    assert.match(await status(tab), /^Stopped\./);
    await tab.close();
  }
});

// What the page shows before its start: the transcript as a person sees it (the first
// screens of both programs are in it, one hidden), the field's name, the status.
const beforeStart = (tab) =>
  tab.evaluate(() => ({
    screen: document.getElementById('transcript').innerText.replace(/\s+$/, ''),
    field: document.getElementById('reply').getAttribute('aria-label'),
    status: document.getElementById('status').textContent,
    state: document.readyState,
  }));
const loanFirstScreen = LOAN.slice(0, 7).concat('Enter the borrowed amount      ($):').join('\n');

test("a link's program shows from the first paint, and its replies answer first", async () => {
  const url = server.url('/monthly-payment.html?slow=1#loan_payment=10000,1.5');
  const tab = await openPage(engine, { url, wait: false, arrive: false });
  assert.deepEqual(await beforeStart(tab), {
    screen: loanFirstScreen,
    field: 'Enter the borrowed amount ($):',
    status: 'Opening the link: its replies are entered for you.',
    state: 'loading',
  });
  // A reply typed now would answer a later prompt than this one: it is not taken.
  await tab.click('#reply');
  await tab.type('99');
  await tab.press('Enter');
  assert.equal(await fieldValue(tab), '');
  assert.match(await status(tab), /The link's replies are being entered/);
  server.release();
  await waitForPrompt(tab, 3);
  assert.deepEqual(await screen(tab), [
    ...LOAN.slice(0, 7),
    'Enter the borrowed amount      ($): 10000',
    'Enter the monthly interest rate(%): 1.5',
    'Enter the number of months     (M):',
  ]);
  await typeReply(tab, '36');
  await waitForEnd(tab);
  await expectScreen(tab, LOAN);
  await tab.close();
});

test('a program chosen before the start shows at once, and what is typed then answers it', async () => {
  const url = server.url('/monthly-payment.html?slow=1');
  const tab = await openPage(engine, { url, wait: false, arrive: false });
  await tab.click('#reply');
  await tab.type('300000');
  await tab.press('Enter');
  // The other calculator: its first screen shows at once, and what was entered for the
  // first one goes.
  await tab.click('button[data-program="loan_payment"]');
  assert.deepEqual(await beforeStart(tab), {
    screen: loanFirstScreen,
    field: 'Enter the borrowed amount ($):',
    status: 'Starting the calculator.',
    state: 'loading',
  });
  assert.equal(
    await tab.evaluate(() => document.querySelector('[aria-pressed=true]').dataset.program),
    'loan_payment',
  );
  await tab.click('#reply');
  await typeReply(tab, '10000');
  server.release();
  await waitForPrompt(tab, 2);
  assert.deepEqual((await screen(tab)).slice(7), [
    'Enter the borrowed amount      ($): 10000',
    'Enter the monthly interest rate(%):',
  ]);
  await tab.close();
});

test("Stop before the start, on a link, stops the program after the link's replies", async () => {
  const url = server.url('/monthly-payment.html?slow=1#loan_payment=10000,1.5');
  const tab = await openPage(engine, { url, wait: false, arrive: false });
  await tab.click('#stop');
  server.release();
  await waitForEnd(tab);
  assert.deepEqual(await screen(tab), [
    ...LOAN.slice(0, 7),
    'Enter the borrowed amount      ($): 10000',
    'Enter the monthly interest rate(%): 1.5',
    'Enter the number of months     (M): ^C',
  ]);
  assert.match(await status(tab), /^Stopped\./);
  await tab.close();
});

test('a page whose script cannot run, or cut in its start, says so in words', async () => {
  // The page's own script, after its styles.
  const html = readFileSync(PAGE);
  const style = html.indexOf('<style>');
  const script = html.indexOf('<script>', html.indexOf('</style>'));
  for (const query of ['damage=script', `cut=${style + 1000}`, `cut=${script + 5000}`]) {
    const tab = await openPage(engine, {
      url: server.url(`/monthly-payment.html?${query}`),
      wait: false,
    });
    // In a moment, with no script: the words that only the running script takes away.
    const said = await tab.waitFor(() => {
      const words = document.getElementById('not-running');
      return words !== null && getComputedStyle(words).visibility === 'visible' && words.innerText;
    });
    assert.match(said, /The calculators could not start/, query);
    await tab.close();
  }
  // Where the script runs, the words never show.
  const tab = await openPage(engine);
  assert.equal(await tab.evaluate(() => document.getElementById('not-running')), null);
  await tab.close();
});

test('a page whose styles did not load says so, and runs, plain', async () => {
  const tab = await openPage(engine, { url: server.url('/monthly-payment.html?damage=style') });
  assert.match(await status(tab), /its styles did not load/);
  await run(tab, 'loan_payment');
  await answerPrompts(tab, ['10000', '1.5', '36']);
  await waitForEnd(tab);
  await expectScreen(tab, LOAN);
  await tab.close();
});

test('a page cut short, or with damaged programs, says so in words', async () => {
  // Cut inside the programs' bytes.
  const programs = readFileSync(PAGE).indexOf('<script type="application/wasm');
  const cut = await openPage(engine, {
    url: server.url(`/monthly-payment.html?cut=${programs + 20000}`),
    wait: false,
  });
  await cut.waitFor(() => document.body.dataset.state === 'unsupported');
  assert.match(await status(cut), /This copy of the page is cut short/);
  // Cut inside the program's bytes: the failed compile is nobody's error.
  await cut.evaluate(() => new Promise((resolve) => setTimeout(resolve, 100)));
  assert.deepEqual(await cut.errors(), []);
  await cut.close();
  // With the browser's base64 decoder, and with the page's own loop, where a browser has
  // none (Safari before 18.2): damaged programs are said so at once, with no error of the
  // page's own.
  const withoutDecoder = () => {
    delete Uint8Array.fromBase64;
  };
  const damage = [
    ['@@@', /^The calculator could not be loaded: this copy of the page is damaged \(its copy of the programs is not base64\)/],
    ['AGFzbQEAAAAB', /^The calculator could not be loaded: .*damaged \(its copy of the programs is not the one it was built with\)/],
  ];
  for (const [bytes, why, preload] of [...damage, ...damage.map((row) => [...row, withoutDecoder])]) {
    const tab = await openPage(engine, {
      url: server.url(`/monthly-payment.html?bad=${bytes}`),
      wait: false,
      preload,
    });
    await waitForEnd(tab);
    assert.match(await status(tab), why);
    assert.deepEqual(await tab.errors(), []);
    await tab.close();
  }
});

test('programs changed in one byte, which still compile, run nothing', async () => {
  // With the browser's SHA-256, and with the page's own, where a browser has none (plain
  // http): the page as built runs, and the programs changed are refused.
  const withoutBrowserDigest = () => {
    Object.defineProperty(Crypto.prototype, 'subtle', { get: () => undefined });
  };
  for (const preload of [undefined, withoutBrowserDigest]) {
    const whole = await openPage(engine, { url: server.url('/monthly-payment.html'), preload });
    assert.equal(await whole.evaluate(() => crypto.subtle === undefined), preload !== undefined);
    await run(whole, 'loan_payment');
    await whole.close();
    const tab = await openPage(engine, {
      url: server.url('/monthly-payment.html?altered=1'),
      wait: false,
      preload,
    });
    await waitForEnd(tab);
    assert.match(
      await status(tab),
      /could not be loaded: .*damaged \(its copy of the programs is not the one it was built with/,
    );
    // Nothing of the programs ran: the first screen, as built, is all there is.
    assert.doesNotMatch(await tab.evaluate(() => document.body.textContent), /Fnter/);
    assert.deepEqual(await tab.errors(), []);
    await tab.close();
  }
});

test('without WebAssembly the page says so in words', async () => {
  const bare = await launchEngine({ wasm: false });
  try {
    const tab = await openPage(bare, { url: server.url('/monthly-payment.html'), wait: false });
    await tab.waitFor(() => document.body.dataset.state === 'unsupported');
    assert.match(await status(tab), /cannot run WebAssembly/);
    // Told exactly that, and nothing else: no word of damage, and no error of the page's.
    assert.doesNotMatch(await status(tab), /damaged/);
    await tab.evaluate(() => new Promise((resolve) => setTimeout(resolve, 100)));
    assert.deepEqual(await tab.errors(), []);
    assert.equal(await tab.evaluate(() => document.getElementById('transcript').textContent), '');
    assert.ok(
      await tab.evaluate(() => document.querySelector('[data-program=loan_payment]').disabled),
    );
  } finally {
    await bare.close();
  }
});

// ---- Keyboard, screen readers, colours ---------------------------------------------------

test('the keyboard alone reaches everything, focus shows, and nothing catches it', async () => {
  const tab = await openPage(engine);
  // The reply field has the focus and waits.
  assert.equal(await tab.evaluate(() => document.activeElement.id), 'reply');
  const focused = () =>
    tab.evaluate(() => {
      const element = document.activeElement;
      // The field's focus shows on the screen around it.
      const shown = element.id === 'reply' ? element.closest('.screen') : element;
      return {
        id: element.id || element.dataset.program || element.tagName,
        outline: getComputedStyle(shown).outlineStyle,
      };
    });
  // From the field on, forward to the last control, then back past it to the first.
  const order = [];
  const step = async (key) => {
    await tab.press(key);
    const { id, outline } = await focused();
    assert.notEqual(outline, 'none', `${id} shows no focus`);
    order.push(id);
  };
  for (let i = 0; i < 3; i++) {
    await step('Tab');
  }
  for (let i = 0; i < 5; i++) {
    await step('Shift+Tab');
  }
  assert.deepEqual(order, [
    'send',
    'end-input',
    'stop',
    'end-input',
    'send',
    'reply',
    'loan_payment',
    'purchase_payment',
  ]);
  await tab.press('Tab');
  assert.equal((await focused()).id, 'loan_payment');
  await tab.press('Enter');
  await tab.waitFor(() => document.body.dataset.program === 'loan_payment');
  assert.equal((await focused()).id, 'reply');
  await answerPrompts(tab, ['10000', '1.5', '36']);
  await waitForEnd(tab);
  await expectScreen(tab, LOAN);
  // After a run the link control is reached too.
  await tab.press('Tab');
  await tab.press('Tab');
  assert.equal((await focused()).id, 'copy-link');
  await tab.close();
});

test('a screen reader hears the field named by its prompt, and the whole report', async () => {
  const tab = await openPage(engine);
  // (On a phone, where the field names its suggestions, it is a combobox.)
  const role = 'textbox';
  assert.ok(await tab.accessibleAs('#reply', role, 'Enter the purchase price ($):'));
  assert.ok(await tab.accessibleAs('#transcript', 'log', "The calculator's dialogue"));
  await answerPrompts(tab, ['25000']);
  await waitForPrompt(tab, 2);
  assert.ok(await tab.accessibleAs('#reply', role, 'Enter the down payment ($):'));
  await answerPrompts(tab, ['5000', '6.5', '5'], 2);
  await waitForEnd(tab);
  assert.match(await status(tab), /^Finished\./);
  if (can.liveRegions) {
    // The log is a live region, read out as it grows, and every line of the report is in
    // it, in Chromium's own tree.
    const client = await tab.devtools();
    const { nodes } = await client.send('Accessibility.getFullAXTree');
    const log = nodes.find((node) => !node.ignored && node.role.value === 'log');
    const live = log.properties.find((property) => property.name === 'live');
    assert.equal(live?.value.value, 'polite');
    // Its text, in the tree's order from the log down (the payment's figure is a node of
    // its own).
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const texts = [];
    const walk = (node) => {
      if (node.role?.value === 'StaticText') {
        texts.push(node.name.value);
      }
      for (const child of node.childIds ?? []) {
        walk(byId.get(child));
      }
    };
    walk(log);
    const text = texts.join('');
    for (const line of expectedScreen('purchase_payment.screen').filter((row) => row !== '')) {
      assert.ok(text.includes(line.trim()), `the tree lacks '${line}'`);
    }
  }
  await tab.close();
});

test(
  "all type follows the reader's font size",
  { skip: !can.fontSizes && 'WebKitGTK sets no default font size for its driver' },
  async () => {
    // A reader whose default type is 32 px, twice the usual: the page's type is twice its
    // usual size too, the transcript's and the field's included.
    const sizes = async (tab) =>
      tab.evaluate(() =>
        ['h1', '.intro', 'button', '#transcript', '#reply', '#status', '.about'].map((selector) =>
          parseFloat(getComputedStyle(document.querySelector(selector)).fontSize),
        ),
      );
    const usual = await openPage(engine);
    const usualSizes = await sizes(usual);
    await usual.close();
    const browser = ENGINE === 'firefox' ? await launchEngine({ fontSize: 32 }) : engine;
    const tab = await openPage(browser, { fontSize: 32 });
    assert.deepEqual(
      await sizes(tab),
      usualSizes.map((size) => 2 * size),
    );
    await tab.close();
    if (browser !== engine) {
      await browser.close();
    }
  },
);

// The contrast of every text with what it stands on, the placeholder's included, and of
// the focus ring with the page it stands on, as WCAG measures them.
function contrasts() {
  const parse = (color) => {
    const probe = document.createElement('span');
    probe.style.forcedColorAdjust = 'none';
    probe.style.color = color;
    document.body.append(probe);
    const [r, g, b] = getComputedStyle(probe)
      .color.match(/[\d.]+/g)
      .map(Number);
    probe.remove();
    return [r, g, b];
  };
  const luminance = ([r, g, b]) =>
    [r, g, b]
      .map((c) => c / 255)
      .map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4))
      .reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
  const ratio = (one, two) => {
    const [a, b] = [luminance(parse(one)), luminance(parse(two))];
    return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
  };
  const backgroundOf = (start) => {
    let element = start;
    let background = 'rgba(0, 0, 0, 0)';
    while (element !== null && /rgba\(.*, 0\)|transparent/.test(background)) {
      background = getComputedStyle(element).backgroundColor;
      element = element.parentElement;
    }
    return /rgba\(.*, 0\)|transparent/.test(background) ? 'Canvas' : background;
  };
  const results = [];
  const texts = ['.intro', '.version', '.detail', '#transcript', '#status', 'button', '.primary'];
  for (const selector of texts) {
    const element = document.querySelector(selector);
    results.push({
      what: selector,
      ratio: ratio(getComputedStyle(element).color, backgroundOf(element)),
      least: 4.5,
    });
  }
  const reply = document.getElementById('reply');
  results.push({
    what: 'placeholder',
    ratio: ratio(getComputedStyle(reply, '::placeholder').color, backgroundOf(reply)),
    least: 4.5,
  });
  // The reply field's edge, against the screen it stands on.
  results.push({
    what: "the reply field's border",
    ratio: ratio(getComputedStyle(reply).borderTopColor, backgroundOf(reply.parentElement)),
    least: 3,
  });
  const page = backgroundOf(document.querySelector('main'));
  for (const selector of ['button', '.primary', '.screen']) {
    const element = document.querySelector(selector);
    const ring = matchMedia('(forced-colors: active)').matches
      ? 'Highlight'
      : getComputedStyle(element).getPropertyValue('--focus');
    results.push({ what: `focus ring of ${selector}`, ratio: ratio(ring, page), least: 3 });
  }
  return results;
}

test('light, dark and forced colours are all legible, the focus ring too', async () => {
  const cases = [{ name: 'light', colorScheme: 'light' }];
  if (can.colourSchemes) {
    cases.push({ name: 'dark', colorScheme: 'dark' });
  }
  if (can.forcedColours) {
    cases.push({ name: 'forced', forcedColors: true });
    cases.push({ name: 'forced, dark', forcedColors: true, colorScheme: 'dark' });
  }
  for (const { name, ...options } of cases) {
    // Chromium sets the scheme for a tab, Firefox for the whole browser.
    const browser =
      ENGINE === 'firefox' && options.colorScheme
        ? await launchEngine({ colorScheme: options.colorScheme })
        : engine;
    const tab = await openPage(browser, options);
    await tab.evaluate(() => {
      document.getElementById('reply').placeholder = 'Enter runs it again';
    });
    for (const { what, ratio, least } of await tab.evaluate(contrasts)) {
      assert.ok(ratio >= least, `${name}: ${what} has a contrast of ${ratio.toFixed(2)}`);
    }
    await tab.close();
    if (browser !== engine) {
      await browser.close();
    }
  }
});
