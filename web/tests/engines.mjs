// engines.mjs -- the three browser engines the page is tested in, behind one small
// interface, so that every browser test is one text that runs in each:
//
//   chromium  Debian's Chromium, headless, driven by puppeteer-core over the DevTools
//             protocol;
//   firefox   Debian's Firefox ESR, headless, driven by puppeteer-core over WebDriver BiDi,
//             which Firefox speaks itself;
//   webkit    Debian's WebKitGTK, its MiniBrowser driven by WebKitWebDriver over classic
//             WebDriver (a few HTTP calls, made here), in a virtual display of Xvfb's.
//
// No tool downloads a browser: each is the machine's, and where one is missing the test
// file says so and reports itself skipped, or fails where CI must run it. The engine is
// the one ENGINE names; NODE_MODULES is where puppeteer-core is installed.
//
// A tab opens the page in a fresh state: a new browser context in Chromium and Firefox, a
// new navigation of the one WebDriver session in WebKit. What each engine cannot do
// (a phone's coarse pointer in WebKit, a window narrower than 447 px in WebKit, which the
// page then fills as an iframe of the phone's width, colour schemes in WebKit, the
// accessibility tree of Firefox) is in `can`, and a test that needs it says why it skips.
import { spawn } from 'node:child_process';
import { createHash } from 'node:crypto';
import { existsSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { setTimeout as sleep } from 'node:timers/promises';

export const ENGINE = process.env.ENGINE ?? 'chromium';
export const PAGE = process.env.PAGE;
export const PAGE_URL = pathToFileURL(PAGE ?? '').href;

const BINARIES = {
  chromium: '/usr/bin/chromium',
  firefox: '/usr/bin/firefox-esr',
  webkit: '/usr/bin/WebKitWebDriver',
};
const PACKAGES = { chromium: 'chromium', firefox: 'firefox-esr', webkit: 'webkit2gtk-driver xvfb' };
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// What each engine can be made to do, for the tests that need it.
export const can = {
  // a phone's coarse pointer and touch
  coarsePointer: ENGINE !== 'webkit',
  // the light and dark colour schemes, on request (Chromium's for a tab, Firefox's for
  // the browser), and forced colours (Chromium's)
  colourSchemes: ENGINE !== 'webkit',
  forcedColours: ENGINE === 'chromium',
  // an IME's composition and an autocorrect replacement, as a phone's keyboard sends them
  imeComposition: ENGINE === 'chromium',
  // the live regions of the accessibility tree, and its text
  liveRegions: ENGINE === 'chromium',
  // opening a page from disk
  fileUrls: ENGINE !== 'webkit',
  // the reader's default font size (Chromium's for a tab, Firefox's for the browser)
  fontSizes: ENGINE !== 'webkit',
  // the print media type, on request (Chromium's)
  printMedia: ENGINE === 'chromium',
};

// Phones, narrow to wide; a page opens at 1280 by 800 unless told otherwise.
export const PHONES = [320, 360, 390].map((width) => ({ width, height: 740, phone: true }));

// A test file starts with this: where the engine is missing it says so and reports itself
// skipped (status 77), as the terminal tests do without tmux; under CI, which must run
// every engine, it fails instead.
export function skipWithoutEngine() {
  const missing = [BINARIES[ENGINE]];
  if (ENGINE === 'webkit') {
    missing.push(MINIBROWSER, '/usr/bin/xvfb-run');
  }
  const absent = missing.filter((path) => !existsSync(path));
  if (absent.length > 0) {
    const why = `no ${absent.join(', ')} (on Debian: apt-get install ${PACKAGES[ENGINE]})`;
    if (process.env.CI) {
      console.log(`FAILED: ${why}, and CI must run the ${ENGINE} tests`);
      process.exit(1);
    }
    console.log(`SKIPPED: ${why}`);
    process.exit(77);
  }
}

// The screen a terminal shows after this dialogue, as tests/terminal has it from tmux.
export function expectedScreen(name) {
  return readFileSync(join(process.env.SCREENS, name), 'utf8').replace(/\n$/, '').split('\n');
}

// ---- A static web server: the page, a frame of a phone's width around it, and nothing else

// Serves the page at /monthly-payment.html, as it is or, by the query, with changes:
//   collect=1    a script at the head of the page that collects the errors that reach the
//                window and the policy violations (for an engine that cannot run a script
//                of its own before the page's), allowed by its hash
//   preload=N    the function registered as N run there as well
//   slow=1       the page held back before the programs' bytes until release() is called,
//                as a slow network holds it
//   cut=N        the first N bytes of the page only, as a download cut short gives it
//   bad=T        the bytes of the programs' module replaced by the text T
//   altered=1    one byte of the programs' module changed, so that it still compiles
//   damage=S     one character of the page's own style sheet (S style) or script (S
//                script) changed
// /frame.html?width=W&height=H&page=P holds page P in an iframe of that size. Every
// request is kept, in order, in `served`.
// The functions preload=N names, the same for every server of the process.
const PRELOADS = [];

export async function startServer() {
  const html = readFileSync(PAGE);
  const served = [];
  let release = () => {};
  let released = new Promise((done) => {
    release = done;
  });
  const server = createServer(async (request, response) => {
    served.push(request.url);
    const url = new URL(request.url, 'http://localhost');
    const query = url.searchParams;
    const send = (body) => {
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      response.end(body);
    };
    if (url.pathname === '/monthly-payment.html') {
      const scripts = [];
      if (query.has('collect')) {
        scripts.push(`(${collectErrors})();`);
      }
      if (query.has('preload')) {
        scripts.push(`(${PRELOADS[Number(query.get('preload'))]})();`);
      }
      let text = withScripts(html.toString('utf8'), scripts);
      const programs = /(<script type="application\/wasm;base64" id="programs"[^>]*>)([^<]*)/;
      if (query.has('bad')) {
        text = text.replace(programs, `$1${query.get('bad')}`);
      }
      if (query.has('altered')) {
        text = text.replace(
          programs,
          (all, tag, encoded) => {
            const bytes = Buffer.from(encoded, 'base64');
            bytes[bytes.indexOf('Enter the')] = 'F'.charCodeAt(0);
            return tag + bytes.toString('base64');
          },
        );
      }
      if (query.has('damage')) {
        // One character of the page's own style sheet or script changed: the policy,
        // which allows each by its hash, blocks it.
        const style = text.indexOf('<style>');
        const at =
          query.get('damage') === 'style'
            ? style + 200
            : text.indexOf('<script>', text.indexOf('</style>')) + 200;
        text = text.slice(0, at) + (text[at] === 'a' ? 'b' : 'a') + text.slice(at + 1);
      }
      let page = Buffer.from(text);
      if (query.has('cut')) {
        page = page.subarray(0, Number(query.get('cut')));
      }
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      if (query.has('slow')) {
        const programs = page.indexOf('<script type="application/wasm');
        response.write(page.subarray(0, programs));
        await released;
        page = page.subarray(programs);
      }
      response.end(page);
    } else if (url.pathname === '/frame.html') {
      const width = Number(query.get('width'));
      const height = Number(query.get('height'));
      send(
        '<!DOCTYPE html><html><head><link rel="icon" href="data:,"></head>' +
          '<body style="margin:0">' +
          `<iframe id="frame" src="${query.get('page')}" style="border:0;display:block;` +
          `width:${width}px;height:${height}px"></iframe></body></html>`,
      );
    } else {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const base = `http://127.0.0.1:${server.address().port}`;
  return {
    served,
    url: (path) => `${base}${path}`,
    release: () => {
      release();
      released = new Promise((done) => {
        release = done;
      });
    },
    close: () => new Promise((done) => server.close(done)),
  };
}

// What the collector does: every error that reaches the window, every promise rejection
// nobody handled, and every violation of the page's policy, into window.pageErrors.
function collectErrors() {
  window.pageErrors = [];
  window.addEventListener(
    'error',
    (event) => window.pageErrors.push(`error: ${event.message || event.target?.outerHTML}`),
    true,
  );
  window.addEventListener('unhandledrejection', (event) =>
    window.pageErrors.push(`unhandled rejection: ${event.reason}`),
  );
  document.addEventListener('securitypolicyviolation', (event) =>
    window.pageErrors.push(`policy: ${event.violatedDirective} ${event.blockedURI}`),
  );
}

// The page with these scripts first in its head, allowed by their hashes.
function withScripts(html, scripts) {
  let page = html;
  for (const script of scripts.reverse()) {
    const hash = createHash('sha256').update(script).digest('base64');
    page = page
      .replace("script-src '", `script-src 'sha256-${hash}' '`)
      .replace('<head>', `<head><script>${script}</script>`);
  }
  return page;
}

// ---- The engines -------------------------------------------------------------------------

// Starts the engine. coarsePointer: a phone's pointer, colorScheme, 'light' or 'dark', and
// fontSize, the reader's default in px, where these are settings of the whole browser
// (Firefox); wasm false: WebAssembly turned off.
export async function launchEngine({
  coarsePointer = false,
  colorScheme,
  fontSize,
  wasm = true,
} = {}) {
  if (ENGINE === 'webkit') {
    return WebKit.launch({ wasm });
  }
  const require = createRequire(join(resolve(process.env.NODE_MODULES), 'index.js'));
  const puppeteer = require('puppeteer-core');
  const browser =
    ENGINE === 'firefox'
      ? await puppeteer.launch({
          browser: 'firefox',
          executablePath: BINARIES.firefox,
          headless: true,
          protocol: 'webDriverBiDi',
          extraPrefsFirefox: {
            'javascript.options.wasm': wasm,
            ...(coarsePointer
              ? { 'ui.primaryPointerCapabilities': 1, 'ui.allPointerCapabilities': 1 }
              : {}),
            ...(colorScheme
              ? {
                  'layout.css.prefers-color-scheme.content-override':
                    colorScheme === 'dark' ? 0 : 1,
                }
              : {}),
            ...(fontSize
              ? {
                  'font.size.variable.x-western': fontSize,
                  'font.size.monospace.x-western': fontSize,
                }
              : {}),
          },
        })
      : await puppeteer.launch({
          executablePath: BINARIES.chromium,
          headless: true,
          // Chromium reaches for the network at every start unless told not to.
          args: [
            '--no-sandbox',
            '--disable-background-networking',
            '--disable-component-update',
            '--no-first-run',
            '--disable-sync',
            '--disable-gpu',
          ],
        });
  return new Puppeteer(browser, { wasm });
}

// Key names as a test writes them, with modifiers: 'Enter', 'Control+d', 'Shift+Home'.
function splitKey(key) {
  const parts = key.split('+');
  return { modifiers: parts.slice(0, -1), key: parts.at(-1) };
}

// Runs in the page before a click or a tap, as a person looks before clicking: the element
// in the middle of the view, once the page has drawn the frame it asked for. The page may
// scroll its status into view a frame after a change, and a click aimed before that
// scroll lands where the element was (the end of a long paste moves it by a line or two).
function settleAt(selector) {
  document.querySelector(selector).scrollIntoView({ block: 'center' });
  return new Promise((resolve) => {
    requestAnimationFrame(() => requestAnimationFrame(resolve));
    setTimeout(resolve, 200); // a page that draws no frames: hidden, say
  });
}

class Puppeteer {
  constructor(browser, { wasm }) {
    this.browser = browser;
    this.wasm = wasm;
  }

  // Opens url in a fresh context: { width, height } of the window, phone (a phone's
  // touch and pointer, where the engine emulates them), fontSize, the reader's default
  // (Chromium's, for the tab), colorScheme, forcedColors,
  // preload, a function to run before the page's own scripts, and arrive: false to
  // return as soon as the reply field is there, however much of the page is still to come.
  async open(
    url,
    {
      width = 1280,
      height = 800,
      phone = false,
      colorScheme,
      forcedColors,
      fontSize,
      preload,
      arrive = true,
    } = {},
  ) {
    const context = await this.browser.createBrowserContext();
    const page = await context.newPage();
    const chromium = ENGINE === 'chromium';
    await page.setViewport({
      width,
      height,
      ...(phone && chromium ? { isMobile: true, hasTouch: true, deviceScaleFactor: 3 } : {}),
    });
    const features = [];
    if (colorScheme) {
      features.push({ name: 'prefers-color-scheme', value: colorScheme });
    }
    if (forcedColors) {
      features.push({ name: 'forced-colors', value: 'active' });
    }
    if (features.length > 0 && chromium) {
      // Over the DevTools protocol itself: puppeteer knows no forced colours.
      const client = await page.createCDPSession();
      await client.send('Emulation.setEmulatedMedia', { features });
    }
    if (fontSize && chromium) {
      const client = await page.createCDPSession();
      await client.send('Page.setFontSizes', {
        fontSizes: { standard: fontSize, fixed: fontSize },
      });
    }
    if (!this.wasm && chromium) {
      // Chromium cannot be started without WebAssembly; the page then meets a browser
      // without it all the same.
      await page.evaluateOnNewDocument(() => {
        delete globalThis.WebAssembly;
      });
    }
    await page.evaluateOnNewDocument(collectErrors);
    if (preload) {
      await page.evaluateOnNewDocument(preload);
    }
    const tab = new PuppeteerTab(page, context);
    page.on('request', (request) => tab.requested.push(request.url()));
    page.on('console', (message) => {
      if (message.type() === 'error' || message.type() === 'warn') {
        tab.console.push(message.text());
      }
    });
    page.on('pageerror', (error) => tab.console.push(error.message));
    // arrive false: the page may still be arriving (held back by the server) on return.
    const arrived = page.goto(url, { waitUntil: 'domcontentloaded' });
    if (arrive) {
      await arrived;
    } else {
      arrived.catch(() => {});
      await tab.waitFor(() => document.getElementById('reply') !== null);
    }
    return tab;
  }

  async close() {
    await this.browser.close();
  }
}

class PuppeteerTab {
  constructor(page, context) {
    this.page = page;
    this.context = context;
    this.requested = [];
    this.console = [];
  }

  evaluate(fn, ...args) {
    return this.page.evaluate(fn, ...args);
  }

  async waitFor(fn, ...args) {
    const handle = await this.page.waitForFunction(fn, { timeout: 30000, polling: 50 }, ...args);
    return handle.jsonValue();
  }

  async type(text) {
    await this.page.keyboard.type(text, { delay: 10 });
  }

  async press(key) {
    const { modifiers, key: last } = splitKey(key);
    for (const modifier of modifiers) {
      await this.page.keyboard.down(modifier);
    }
    await this.page.keyboard.press(last);
    for (const modifier of modifiers.reverse()) {
      await this.page.keyboard.up(modifier);
    }
  }

  async click(selector) {
    await this.page.evaluate(settleAt, selector);
    await this.page.click(selector);
  }

  // A double click, which selects the word under the pointer.
  async doubleClick(selector) {
    await this.page.evaluate(settleAt, selector);
    await this.page.click(selector, { count: 2 });
  }

  // A finger's tap where the engine has touch, a click elsewhere.
  async tap(selector) {
    await this.page.evaluate(settleAt, selector);
    if (ENGINE === 'chromium') {
      await this.page.tap(selector);
    } else {
      await this.page.click(selector);
    }
  }

  // Whether the accessibility tree gives the element this role and name: the browser's
  // own tree, queried by puppeteer's ARIA selector.
  async accessibleAs(selector, role, name) {
    const query = `::-p-aria([name=${JSON.stringify(name)}][role="${role}"])`;
    for (const found of await this.page.$$(query)) {
      if (await found.evaluate((element, wanted) => element.matches(wanted), selector)) {
        return true;
      }
    }
    return false;
  }

  // The page laid out as for paper (Chromium's).
  async printMedia() {
    await this.page.emulateMediaType('print');
  }

  // The DevTools protocol, for what only Chromium can do.
  async devtools() {
    this.client ??= await this.page.createCDPSession();
    return this.client;
  }

  async errors() {
    return [...this.console, ...(await this.evaluate(() => window.pageErrors ?? []))];
  }

  async close() {
    await this.context.close();
  }
}

// ---- WebKit, over classic WebDriver --------------------------------------------------------

const WEBDRIVER_KEYS = {
  Enter: '\uE007',
  Control: '\uE009',
  Shift: '\uE008',
  Alt: '\uE00A',
  Tab: '\uE004',
  Backspace: '\uE003',
  Delete: '\uE017',
  Home: '\uE011',
  End: '\uE010',
  ArrowLeft: '\uE012',
  ArrowUp: '\uE013',
  ArrowRight: '\uE014',
  ArrowDown: '\uE015',
  Escape: '\uE00C',
};
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

class WebKit {
  // WebKitWebDriver in a virtual display of its own, started by xvfb-run, on a free port.
  static async launch({ wasm }) {
    const port = 20000 + Math.floor(Math.random() * 20000);
    const driver = spawn(
      'xvfb-run',
      ['-a', '-s', '-screen 0 1920x1080x24', BINARIES.webkit, `--port=${port}`],
      {
        // One process group, so that closing ends the display and the browser as well.
        detached: true,
        stdio: 'ignore',
        env: { ...process.env, ...(wasm ? {} : { JSC_useWasm: 'false' }) },
      },
    );
    const engine = new WebKit(driver, `http://127.0.0.1:${port}`);
    for (let tries = 0; ; tries++) {
      try {
        await engine.call('GET', '/status');
        break;
      } catch (error) {
        if (tries > 600) {
          throw new Error(`WebKitWebDriver did not start: ${error.message}`);
        }
        await sleep(50);
      }
    }
    const session = await engine.call('POST', '/session', {
      capabilities: {
        alwaysMatch: {
          browserName: 'MiniBrowser',
          // A navigation returns at once, so that a page held back by the network can be
          // typed in while it loads; open() waits for the new page itself.
          pageLoadStrategy: 'none',
          'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
        },
      },
    });
    engine.session = `/session/${session.sessionId}`;
    engine.server = await startServer();
    return engine;
  }

  constructor(driver, base) {
    this.driver = driver;
    this.base = base;
  }

  async call(method, path, body) {
    const response = await fetch(this.base + path, {
      method,
      headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (value !== null && typeof value === 'object' && 'error' in value) {
      throw new Error(`WebDriver ${path}: ${value.error}: ${value.message}`);
    }
    return value;
  }

  // Opens url: a page of this server, or the page under test given by its file URL, which
  // WebKit opens from this server instead (over http, as it must in an iframe), with the
  // error collector and the preload function, if any, at its head. A width below the
  // window's own puts the page in an iframe of it.
  async open(url, { width = 1280, height = 800, preload } = {}) {
    const { served } = this.server;
    let address = url;
    const page = url.startsWith(PAGE_URL)
      ? new URL(this.server.url('/monthly-payment.html') + url.slice(PAGE_URL.length))
      : new URL(url);
    if (page.protocol === 'http:' && page.pathname === '/monthly-payment.html') {
      page.searchParams.set('collect', '1');
      if (preload) {
        page.searchParams.set('preload', String(PRELOADS.push(preload) - 1));
      }
      address = page.href;
    }
    await this.call('POST', `${this.session}/frame`, { id: null });
    await this.call('POST', `${this.session}/window/rect`, {
      width: Math.max(width, 800),
      height: height + 120,
    });
    const framed = width < 800;
    const top = framed
      ? this.server.url(
          `/frame.html?width=${width}&height=${height}&page=${encodeURIComponent(address)}`,
        )
      : address;
    const tab = new WebKitTab(this, served);
    await this.call('POST', `${this.session}/url`, { url: 'about:blank' });
    await tab.waitFor(() => location.href === 'about:blank');
    served.length = 0;
    await this.call('POST', `${this.session}/url`, { url: top });
    await tab.waitFor((expected) => location.href === expected, top);
    if (framed) {
      const frame = await this.call('POST', `${this.session}/element`, {
        using: 'css selector',
        value: '#frame',
      });
      await tab.waitForFrame();
      await this.call('POST', `${this.session}/frame`, { id: frame });
    }
    return tab;
  }

  async close() {
    await this.call('DELETE', this.session).catch(() => {});
    await this.server.close();
    process.kill(-this.driver.pid, 'SIGTERM');
  }
}

class WebKitTab {
  constructor(engine, served) {
    this.engine = engine;
    this.served = served;
    this.requested = served;
  }

  call(method, path, body) {
    return this.engine.call(method, `${this.engine.session}${path}`, body);
  }

  evaluate(fn, ...args) {
    return this.call('POST', '/execute/sync', {
      script: `return (${fn}).apply(null, arguments);`,
      args,
    });
  }

  async waitForFrame() {
    for (let tries = 0; tries < 600; tries++) {
      const ready = await this.evaluate(
        () => document.getElementById('frame')?.contentDocument?.readyState !== 'loading',
      );
      if (ready) {
        return;
      }
      await sleep(50);
    }
  }

  async waitFor(fn, ...args) {
    let last;
    for (let tries = 0; tries < 600; tries++) {
      try {
        last = await this.evaluate(fn, ...args);
      } catch (error) {
        last = error;
      }
      if (last && !(last instanceof Error)) {
        return last;
      }
      await sleep(50);
    }
    throw new Error(`waited 30 s in vain for ${fn}: ${last}`);
  }

  keys(actions) {
    return this.call('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
  }

  async type(text) {
    for (const character of text) {
      await this.keys([
        { type: 'keyDown', value: character },
        { type: 'keyUp', value: character },
        { type: 'pause', duration: 10 },
      ]);
    }
  }

  async press(key) {
    const { modifiers, key: last } = splitKey(key);
    const value = (name) => WEBDRIVER_KEYS[name] ?? name;
    await this.keys([
      ...modifiers.map((modifier) => ({ type: 'keyDown', value: value(modifier) })),
      { type: 'keyDown', value: value(last) },
      { type: 'keyUp', value: value(last) },
      ...modifiers.reverse().map((modifier) => ({ type: 'keyUp', value: value(modifier) })),
    ]);
  }

  async element(selector) {
    return this.call('POST', '/element', { using: 'css selector', value: selector });
  }

  // The element, once the page has put it in the middle of the view and drawn that.
  async settled(selector) {
    await this.call('POST', '/execute/async', {
      script: `(${settleAt})(arguments[0]).then(() => arguments[1]());`,
      args: [selector],
    });
    return this.element(selector);
  }

  async click(selector) {
    const element = await this.settled(selector);
    await this.call('POST', `/element/${element[ELEMENT]}/click`, {});
  }

  tap(selector) {
    return this.click(selector);
  }

  // A double click, as W3C actions make one: the pointer to the element's middle, and
  // two presses.
  async doubleClick(selector) {
    const element = await this.settled(selector);
    const press = [
      { type: 'pointerDown', button: 0 },
      { type: 'pointerUp', button: 0 },
    ];
    await this.call('POST', '/actions', {
      actions: [
        {
          type: 'pointer',
          id: 'mouse',
          parameters: { pointerType: 'mouse' },
          actions: [{ type: 'pointerMove', origin: element, x: 0, y: 0 }, ...press, ...press],
        },
      ],
    });
  }

  // Whether WebKit's accessibility tree gives the element this role and name.
  async accessibleAs(selector, role, name) {
    const id = (await this.element(selector))[ELEMENT];
    return (
      (await this.call('GET', `/element/${id}/computedrole`)) === role &&
      (await this.call('GET', `/element/${id}/computedlabel`)) === name
    );
  }

  async errors() {
    return this.evaluate(() => window.pageErrors ?? ['no error collector in this page']);
  }

  async close() {}
}
