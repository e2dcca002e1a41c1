// paste_benchmark.mjs -- what a paste of a megabyte costs the page, in the engine ENGINE
// names (CI measures Chromium and WebKit): 499,999 blank lines and a reply, each ending
// in CRLF, 1,000,005 bytes, at loan_payment's first prompt, which reads every one of
// them, from the paste until the page shows the next prompt, waiting for its reply; and,
// where the engine reports long tasks (Chromium), the longest task meanwhile.
//
// A measurement, not a test: the median of PASTES pastes, each in a fresh page, fails
// above 300 ms, and a task above 200 ms fails. The times depend on the machine and on what
// else it does, so a figure over its limit is measured once more, and only one over it
// twice fails.
//
// usage: ENGINE=chromium|webkit NODE_MODULES=build/web/web/npm/node_modules
//        node web/paste_benchmark.mjs PAGE.html [PASTES]
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { overOf, overTwice } from './limits.mjs';

const PASTE_LIMIT_MS = 300;
const TASK_LIMIT_MS = 200;

const [pagePath, pastesText = '5'] = process.argv.slice(2);
const pastes = Number(pastesText);
process.env.PAGE = resolve(pagePath);
const { ENGINE, launchEngine, skipWithoutEngine } = await import('./tests/engines.mjs');
skipWithoutEngine();

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// In the page: the paste, as the browser hands one to it, and the time until the next
// prompt waits, checked at each frame.
function pasteAndWait() {
  return new Promise((done) => {
    window.longestTask = 0;
    if (PerformanceObserver.supportedEntryTypes.includes('longtask')) {
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) {
          window.longestTask = Math.max(window.longestTask, entry.duration);
        }
      }).observe({ type: 'longtask' });
    }
    const data = new DataTransfer();
    data.setData('text/plain', `${'\r\n'.repeat(499999)}10000\r\n`);
    const event = new Event('paste', { bubbles: true, cancelable: true });
    Object.defineProperty(event, 'clipboardData', { value: data });
    const start = performance.now();
    document.getElementById('reply').dispatchEvent(event);
    const check = () => {
      const transcript = document.getElementById('transcript');
      if (
        document.body.dataset.state === 'waiting' &&
        transcript.lastChild.textContent.endsWith('rate(%): ')
      ) {
        done(performance.now() - start);
      } else {
        requestAnimationFrame(check);
      }
    };
    requestAnimationFrame(check);
  });
}

const engine = await launchEngine();
let failed = false;
try {
  const measure = async () => {
    const times = [];
    let longest = 0;
    for (let paste = 0; paste < pastes; paste++) {
      const tab = await engine.open(pathToFileURL(pagePath).href);
      await tab.waitFor(() => document.body.dataset.state === 'waiting');
      await tab.click('button[data-program="loan_payment"]');
      await tab.waitFor(
        () =>
          document.body.dataset.program === 'loan_payment' &&
          document.body.dataset.state === 'waiting',
      );
      times.push(await tab.evaluate(pasteAndWait));
      longest = Math.max(longest, await tab.evaluate(() => window.longestTask));
      await tab.close();
    }
    const elapsed = median(times);
    // Chromium reports only tasks of 50 ms or more; WebKit none.
    const task =
      ENGINE !== 'chromium' ? 'not reported' : longest > 0 ? `${longest.toFixed(0)} ms` : 'under 50 ms';
    console.log(
      `${ENGINE}: 1 MB paste, next prompt ${elapsed.toFixed(0)} ms (median of ${pastes}, ` +
        `${Math.min(...times).toFixed(0)} to ${Math.max(...times).toFixed(0)}; limit ` +
        `${PASTE_LIMIT_MS}), longest task ${task}`,
    );
    return overOf([
      [elapsed > PASTE_LIMIT_MS, `the prompt after the paste took ${elapsed.toFixed(0)} ms`],
      [longest > TASK_LIMIT_MS, `a task took ${longest.toFixed(0)} ms`],
    ]);
  };
  failed = (await overTwice(measure)).length > 0;
} finally {
  await engine.close();
}
process.exitCode = failed ? 1 : 0;
