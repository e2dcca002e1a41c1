// benchmark.mjs -- what the page costs, in headless Chromium:
//
// - its size, and that of the programs in it;
// - the time from opening the file to the first prompt drawn, against a bare page that
//   instantiates the same purchase_payment.wasm with a minimal WASI layer and writes its
//   output into a <pre>: the median of RUNS openings of each, every one in a fresh
//   browser context, the two taking turns, first one then the other. The time is that of
//   the first contentful paint, which is the frame the prompt is drawn in on both pages:
//   the bare page draws nothing before it, and the page has it in its first screen;
// - a paste of 10,000 blank lines and a reply at loan_payment's first prompt: the time
//   until the next prompt shows, and the longest task meanwhile.
//
// A measurement, not a test; it fails when the page is 300 KB or more, its first prompt
// takes more than 1.5 times the bare page's, the next prompt after the paste more than a
// second, or a task then more than 200 ms.
//
// usage: NODE_MODULES=build/web/web/npm/node_modules
//        node web/benchmark.mjs PAGE.html PURCHASE_PAYMENT.wasm [RUNS]
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchBrowser, skipWithoutChromium } from './tests/browser.mjs';

const SIZE_LIMIT = 300 * 1024;
const RATIO_GOAL = 1.25;
const RATIO_LIMIT = 1.5;
const PASTE_LIMIT_MS = 1000;
const TASK_LIMIT_MS = 200;

const [pagePath, wasmPath, runsText = '21'] = process.argv.slice(2);
const runs = Number(runsText);
const kib = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;

const size = statSync(pagePath).size;
const html = readFileSync(pagePath, 'utf8');
const programs = [...html.matchAll(/<script type="application\/wasm;base64"[^>]*>([^<]*)</g)]
  .map((match) => match[1].length)
  .reduce((a, b) => a + b, 0);
console.log(`page             ${size} bytes (${kib(size)}; the programs ${kib(programs)} of it)`);
skipWithoutChromium();

// The bare page: the program, its bytes in the page as ours has them, and the least WASI
// that runs it to its first read.
const wasm = readFileSync(wasmPath).toString('base64');
const bare = `<!DOCTYPE html><meta charset="utf-8"><title>bare</title><pre id="out"></pre>
<script type="application/wasm;base64" id="program">${wasm}</script>
<script>
const out = document.getElementById('out');
const text = document.getElementById('program').textContent;
const binary = atob(text);
const bytes = new Uint8Array(binary.length);
for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
const decoder = new TextDecoder();
let memory;
const wasi = {
  fd_write(fd, iovs, count, written) {
    const view = new DataView(memory.buffer);
    let total = 0;
    for (let i = 0; i < count; i++) {
      const base = view.getUint32(iovs + 8 * i, true);
      const length = view.getUint32(iovs + 8 * i + 4, true);
      out.textContent += decoder.decode(new Uint8Array(memory.buffer, base, length));
      total += length;
    }
    view.setUint32(written, total, true);
    return 0;
  },
  fd_read() { throw new Error('waiting'); },
  fd_fdstat_get(fd, stat) {
    const view = new DataView(memory.buffer);
    view.setUint8(stat, 2);
    return 0;
  },
  fd_seek() { return 70; },
  fd_close() { return 0; },
  proc_exit(status) { throw new Error('exit ' + status); },
};
WebAssembly.instantiate(bytes, { wasi_snapshot_preview1: wasi }).then(({ instance }) => {
  memory = instance.exports.memory;
  try { instance.exports._start(); } catch {}
});
</script>`;
const folder = mkdtempSync(join(tmpdir(), 'monthly-payment-benchmark-'));
const barePath = join(folder, 'bare.html');
writeFileSync(barePath, bare);

const browser = await launchBrowser();
let failed = false;
try {
  // The moment the first prompt is drawn, in milliseconds since the navigation began.
  const firstPrompt = async (path) => {
    const context = await browser.newContext();
    const tab = await context.newPage();
    await tab.goto(pathToFileURL(path).href, { waitUntil: 'commit' });
    await tab.waitForFunction(() => document.body?.innerText.includes('Enter the purchase price'));
    const time = await tab.evaluate(
      () =>
        new Promise((resolve) => {
          new PerformanceObserver((list) => {
            for (const entry of list.getEntries()) {
              if (entry.name === 'first-contentful-paint') {
                resolve(entry.startTime);
              }
            }
          }).observe({ type: 'paint', buffered: true });
        }),
    );
    await context.close();
    return time;
  };
  const times = { bare: [], page: [] };
  for (let run = 0; run < runs; run++) {
    const order = run % 2 === 0 ? ['bare', 'page'] : ['page', 'bare'];
    for (const which of order) {
      times[which].push(await firstPrompt(which === 'bare' ? barePath : pagePath));
    }
  }
  const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const range = (values) =>
    `${Math.min(...values).toFixed(0)} to ${Math.max(...values).toFixed(0)}`;
  const ratio = median(times.page) / median(times.bare);
  console.log(
    `first prompt     page ${median(times.page).toFixed(0)} ms (${range(times.page)}),` +
      ` bare page ${median(times.bare).toFixed(0)} ms (${range(times.bare)}), median of ${runs}`,
  );
  console.log(
    `                 ratio ${ratio.toFixed(2)} (goal ${RATIO_GOAL}, limit ${RATIO_LIMIT})`,
  );

  // A paste of 10,000 blank lines and a reply at loan_payment's first prompt.
  const context = await browser.newContext();
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const tab = await context.newPage();
  await tab.goto(pathToFileURL(pagePath).href);
  await tab.click('button[data-program="loan_payment"]');
  await tab.waitForFunction(() => document.body.dataset.state === 'waiting');
  await tab.evaluate(() => {
    window.longestTask = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        window.longestTask = Math.max(window.longestTask, entry.duration);
      }
    }).observe({ type: 'longtask' });
    return navigator.clipboard.writeText(`${'\n'.repeat(10000)}10000\n`);
  });
  const pasted = await tab.evaluate(() => performance.now());
  await tab.keyboard.press('Control+V');
  const next = await tab.waitForFunction(
    () =>
      document.getElementById('transcript').textContent.endsWith('rate(%): ') && performance.now(),
    null,
    { polling: 'raf' },
  );
  const pasteTime = (await next.jsonValue()) - pasted;
  const longest = await tab.evaluate(() => window.longestTask);
  console.log(
    `10,000-line paste next prompt ${pasteTime.toFixed(0)} ms,` +
      ` longest task ${longest.toFixed(0)} ms`,
  );
  await context.close();

  const limits = [
    [size >= SIZE_LIMIT, `the page is ${size} bytes, ${SIZE_LIMIT} or more`],
    [ratio > RATIO_LIMIT, `the first prompt takes ${ratio.toFixed(2)} times the bare page's`],
    [pasteTime > PASTE_LIMIT_MS, `the prompt after the paste took ${pasteTime.toFixed(0)} ms`],
    [longest > TASK_LIMIT_MS, `a task took ${longest.toFixed(0)} ms`],
  ];
  for (const [over, what] of limits) {
    if (over) {
      console.log(`over the limit: ${what}`);
      failed = true;
    }
  }
} finally {
  await browser.close();
  rmSync(folder, { recursive: true, force: true });
}
process.exitCode = failed ? 1 : 0;
