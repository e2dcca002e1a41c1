// page.test.mjs -- the page itself, in Chromium: it opens from disk and from a plain
// static web server, makes no request of its own and reports no error, allows only its
// own script and styles, says what it is, is used with the keyboard alone, reads out
// through the accessibility tree, stays legible in light, dark and forced colours, and
// says in words when it cannot run.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';

import {
  answerPrompts,
  expectedScreen,
  expectScreen,
  DESKTOP,
  launchBrowser,
  openPage,
  PAGE,
  PAGE_URL,
  run,
  skipWithoutChromium,
  status,
  waitForEnd,
  waitForPrompt,
} from './browser.mjs';

skipWithoutChromium();

let browser;
let server;
let serverUrl;
const served = [];
before(async () => {
  browser = await launchBrowser();
  // A static server with no special headers: the file as it is, and nothing else.
  const html = readFileSync(PAGE);
  server = createServer((request, response) => {
    served.push(request.url);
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
  const { page, requests, errors } = await openPage(browser, { url });
  await run(page, 'loan_payment');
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

test("a link's replies never leave the browser", async () => {
  served.length = 0;
  const { page, requests } = await openPage(browser, {
    url: `${serverUrl}#loan_payment=10000,1.5,36`,
    wait: false,
  });
  await waitForEnd(page);
  await expectScreen(page, expectedScreen('loan_payment.screen'), assert);
  assert.deepEqual(served, ['/monthly-payment.html']);
  assert.equal(requests.length, 1);
});

test('the page allows its own script and styles by their hashes, and nothing inline else', async () => {
  const { page } = await openPage(browser);
  const policy = await page.getAttribute('meta[http-equiv="Content-Security-Policy"]', 'content');
  assert.match(policy, /default-src 'none'/);
  assert.match(policy, /script-src 'sha256-[A-Za-z0-9+/]+=*' 'wasm-unsafe-eval'/);
  assert.match(policy, /style-src 'sha256-[A-Za-z0-9+/]+=*'/);
  assert.doesNotMatch(policy, /unsafe-inline/);
  // A script that is not the page's own does not run.
  const ran = await page.evaluate(() => {
    const script = document.createElement('script');
    script.textContent = 'document.body.dataset.injected = "yes"';
    document.body.append(script);
    return document.body.dataset.injected ?? 'no';
  });
  assert.equal(ran, 'no');
});

test('the page says what it is, that it all runs in the browser, and its version', async () => {
  const { page } = await openPage(browser);
  assert.equal(await page.title(), 'Monthly payment calculators');
  assert.match(await page.textContent('.intro'), /everything runs in your browser/);
  assert.equal(await page.textContent('.version'), `monthly-payment ${process.env.VERSION}`);
});

test('the keyboard alone reaches everything, focus shows, and nothing catches it', async () => {
  const { page } = await openPage(browser);
  // The reply field has the focus and waits.
  assert.equal(await page.evaluate(() => document.activeElement.id), 'reply');
  const focused = () =>
    page.evaluate(() => {
      const element = document.activeElement;
      // The field's focus shows on the screen around it.
      const shown = element.id === 'reply' ? element.closest('.screen') : element;
      return {
        id: element.id || element.dataset.program || element.tagName,
        outline: getComputedStyle(shown).outlineStyle,
      };
    });
  const order = [];
  await page.evaluate(() => document.activeElement.blur());
  for (let i = 0; i < 5; i++) {
    await page.keyboard.press('Tab');
    const { id, outline } = await focused();
    assert.notEqual(outline, 'none', `${id} shows no focus`);
    order.push(id);
  }
  assert.deepEqual(order, ['purchase_payment', 'loan_payment', 'reply', 'end-input', 'stop']);
  // Tab goes on past the last control, out of the page, and back.
  await page.keyboard.press('Tab');
  assert.notEqual((await focused()).id, 'stop');
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Shift+Tab');
  assert.equal((await focused()).id, 'loan_payment');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.body.dataset.program === 'loan_payment');
  assert.equal((await focused()).id, 'reply');
  await answerPrompts(page, ['10000', '1.5', '36']);
  await waitForEnd(page);
  await expectScreen(page, expectedScreen('loan_payment.screen'), assert);
  // After a run the link control is reached too, the others now disabled.
  await page.keyboard.press('Tab');
  assert.equal((await focused()).id, 'copy-link');
});

// The accessibility tree as a screen reader gets it, from Chromium itself.
async function accessibilityTree(page) {
  const client = await page.context().newCDPSession(page);
  const { nodes } = await client.send('Accessibility.getFullAXTree');
  return nodes.filter((node) => !node.ignored);
}

test('a screen reader hears each prompt, and the whole report', async () => {
  const { page } = await openPage(browser);
  const snapshot = async () => page.locator('main').ariaSnapshot();
  // The reply field is named by the prompt it answers.
  assert.match(await snapshot(), /textbox "Enter the purchase price \(\$\):"/);
  // The transcript is a log, a live region that reads out what is added to it: the
  // prompts as they come, and the report.
  const nodes = await accessibilityTree(page);
  const log = nodes.find((node) => node.role.value === 'log');
  assert.ok(log, 'no log in the accessibility tree');
  const live = log.properties.find((property) => property.name === 'live');
  assert.equal(live?.value.value, 'polite');
  await answerPrompts(page, ['25000']);
  await waitForPrompt(page, 2);
  assert.match(await snapshot(), /textbox "Enter the down payment \(\$\):"/);
  await answerPrompts(page, ['5000', '6.5', '5'], 2);
  await waitForEnd(page);
  const text = await page.locator('[role=log]').ariaSnapshot();
  for (const line of expectedScreen('purchase_payment.screen').filter((row) => row !== '')) {
    assert.ok(text.includes(line.replace(/\s+/g, ' ')), `the log lacks '${line}'`);
  }
  assert.match(await snapshot(), /status: purchase_payment has ended with exit status 0/);
});

test('light, dark and forced colours are all legible', async () => {
  // The contrast of a text with what it stands on, as WCAG measures it.
  const contrasts = () =>
    ['.intro', '#transcript', '#status', 'button'].map((selector) => {
      const parse = (color) => {
        // A colour as RGB, kept as it is given even in forced colours.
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
      let element = document.querySelector(selector);
      const color = getComputedStyle(element).color;
      let background = 'rgba(0, 0, 0, 0)';
      while (element !== null && /rgba\(.*, 0\)|transparent/.test(background)) {
        background = getComputedStyle(element).backgroundColor;
        element = element.parentElement;
      }
      if (/rgba\(.*, 0\)|transparent/.test(background)) {
        background = 'Canvas';
      }
      const [a, b] = [luminance(parse(color)), luminance(parse(background))];
      return { selector, ratio: (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05) };
    });
  for (const options of [
    { colorScheme: 'light' },
    { colorScheme: 'dark' },
    { forcedColors: 'active' },
    { forcedColors: 'active', colorScheme: 'dark' },
  ]) {
    const { page } = await openPage(browser, { options: { ...options, ...DESKTOP } });
    for (const { selector, ratio } of await page.evaluate(contrasts)) {
      assert.ok(ratio >= 4.5, `${JSON.stringify(options)}: ${selector} has a contrast of ${ratio}`);
    }
  }
});

test('without WebAssembly the page says so in words', async () => {
  const context = await browser.newContext();
  await context.addInitScript(() => {
    delete globalThis.WebAssembly;
  });
  const page = await context.newPage();
  await page.goto(PAGE_URL);
  await page.waitForFunction(() => document.body.dataset.state === 'unsupported');
  assert.match(await status(page), /cannot run WebAssembly/);
  assert.equal(await page.textContent('#transcript'), '');
  assert.ok(await page.isDisabled('button[data-program="loan_payment"]'));
});

test('a program that fails to load is named, with the reason', async () => {
  // The page with loan_payment's bytes broken.
  const folder = mkdtempSync(join(tmpdir(), 'monthly-payment-page-'));
  try {
    const broken = join(folder, 'broken.html');
    writeFileSync(
      broken,
      readFileSync(PAGE, 'utf8').replace(
        /(<script type="application\/wasm;base64" id="program-loan_payment">)[^<]*/,
        '$1AGFzbQEAAAAB',
      ),
    );
    const { page } = await openPage(browser, { url: pathToFileURL(broken).href });
    await page.click('button[data-program="loan_payment"]');
    await waitForEnd(page);
    assert.match(await status(page), /^loan_payment could not be loaded: .+/);
    await run(page, 'purchase_payment');
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});
