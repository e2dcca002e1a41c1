// benchmark.mjs -- what the page costs, in headless Chromium:
//
// - its size, and that of the programs in it;
// - against a bare page that instantiates the same purchase_payment.wasm with a minimal
//   WASI layer and writes its output into a <pre>, the median of RUNS openings of each,
//   every one in a fresh browser context, the two taking turns, first one then the other:
//   - the first prompt drawn: the first contentful paint, which is the frame the prompt
//     is drawn in on both pages (the bare page draws nothing before it, and the page has
//     it in its first screen);
//   - the page ready for a reply: the program waiting at its first prompt, against the
//     bare page's first prompt, the moment its program reads;
// - the schedule's time to appear after a 30-year report (a link's, followed half a
//   second after the page is ready, as a person opens one), the median of RUNS openings
//   of each, taking turns: from the end of the run to the frame that shows the report
//   and its schedule, painted, less the same for the same report with no schedule (its
//   term "30x" years, which the calculator reads as 30 and payment_schedule refuses),
//   whose section holds a line: what the schedule adds to the report's frame, worked out
//   by payment_schedule (a line a year), made, laid out and drawn.
// (What a paste of a megabyte costs, paste_benchmark.mjs measures, in Chromium and WebKit.)
//
// A measurement, not a test; it fails when the page is 200 KB or more, its readiness
// takes more than 1.5 times the bare page's first prompt (the goal is 1.25), or the
// schedule more than 40 ms after the report alone would show. The first prompt
// drawn is measured beside, against the same goal, and fails nothing: the bare page draws
// a <pre> and nothing else, and the page its whole first screen, so their first paints
// stand 1.4 to 1.75 apart from one run to the next on this machine, as 2.2.0's page's
// did. The times depend on the machine and on what else it does, so a time over its limit
// is measured once more, and only one over it twice fails: a busy moment passes, a slow
// page does not.
//
// usage: NODE_MODULES=build/web/web/npm/node_modules
//        node web/benchmark.mjs PAGE.html PURCHASE_PAYMENT.wasm [RUNS]
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { overOf, overTwice } from './limits.mjs';

const SIZE_LIMIT = 200 * 1024;
const SCHEDULE_LIMIT = 40;
const RATIO_GOAL = 1.25;
const RATIO_LIMIT = 1.5;

const [pagePath, wasmPath, runsText = '41'] = process.argv.slice(2);
const runs = Number(runsText);
const kib = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;

process.env.ENGINE = 'chromium';
process.env.PAGE = resolve(pagePath);
const { launchEngine, skipWithoutEngine } = await import('./tests/engines.mjs');

const size = statSync(pagePath).size;
const html = readFileSync(pagePath, 'utf8');
const programs = [...html.matchAll(/<script type="application\/wasm;base64"[^>]*>([^<]*)</g)]
  .map((match) => match[1].length)
  .reduce((a, b) => a + b, 0);
console.log(`page             ${size} bytes (${kib(size)}; the programs ${kib(programs)} of it)`);
skipWithoutEngine();

// The bare page: the program, its bytes in the page as ours has them, and the least WASI
// that runs it to its first read, where it marks itself ready.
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
  document.body.dataset.state = 'waiting';
});
</script>`;
const folder = mkdtempSync(join(tmpdir(), 'monthly-payment-benchmark-'));
const barePath = join(folder, 'bare.html');
writeFileSync(barePath, bare);

// Set before either page's scripts: the moment the body says its program waits.
function watchReady() {
  window.readyAt = null;
  new MutationObserver(() => {
    if (window.readyAt === null && document.body?.dataset.state === 'waiting') {
      window.readyAt = performance.now();
    }
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-state'] });
}

// Set before the page's scripts: the moment the run ends (the report is written), and
// the moment the frame that shows the schedule section has been painted. A frame's
// callback of this loop comes before any the page asks for in that frame, and the task
// it leaves, before the page's: the moment is the first task after the paint.
function watchSchedule() {
  window.endedAt = null;
  window.shownAt = null;
  new MutationObserver(() => {
    if (window.endedAt === null && document.body?.dataset.state === 'ended') {
      window.endedAt = performance.now();
    }
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-state'] });
  const frame = () => {
    setTimeout(() => {
      if (window.endedAt !== null && document.getElementById('schedule')?.hidden === false) {
        window.shownAt = performance.now();
        return;
      }
      requestAnimationFrame(frame);
    });
  };
  requestAnimationFrame(frame);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const range = (values) => `${Math.min(...values).toFixed(0)} to ${Math.max(...values).toFixed(0)}`;

const engine = await launchEngine();
let failed = false;
try {
  // The first contentful paint and the moment of readiness, in milliseconds since the
  // navigation began.
  const open = async (path) => {
    const tab = await engine.open(pathToFileURL(path).href, { preload: watchReady });
    const ready = await tab.waitFor(() => window.readyAt);
    const paint = await tab.evaluate(
      () =>
        new Promise((done) => {
          new PerformanceObserver((list) => {
            for (const entry of list.getEntries()) {
              if (entry.name === 'first-contentful-paint') {
                done(entry.startTime);
              }
            }
          }).observe({ type: 'paint', buffered: true });
        }),
    );
    await tab.close();
    return { paint, ready };
  };
  const openings = async () => {
    const times = { bare: [], page: [] };
    for (let run = 0; run < runs; run++) {
      const order = run % 2 === 0 ? ['bare', 'page'] : ['page', 'bare'];
      for (const which of order) {
        times[which].push(await open(which === 'bare' ? barePath : pagePath));
      }
    }
    const of = (which, what) => times[which].map((time) => time[what]);
    const bareFirst = median(of('bare', 'paint'));
    const result = {
      paint: median(of('page', 'paint')) / bareFirst,
      ready: median(of('page', 'ready')) / bareFirst,
    };
    console.log(
      `first prompt     page ${median(of('page', 'paint')).toFixed(0)} ms ` +
        `(${range(of('page', 'paint'))}), bare page ` +
        `${bareFirst.toFixed(0)} ms (${range(of('bare', 'paint'))}), median of ${runs}`,
    );
    console.log(
      `page ready       ${median(of('page', 'ready')).toFixed(0)} ms ` +
        `(${range(of('page', 'ready'))}); bare page's program reading ` +
        `${median(of('bare', 'ready')).toFixed(0)} ms`,
    );
    console.log(
      `                 ratios to the bare page's first prompt: first prompt ` +
        `${result.paint.toFixed(2)}, ready ${result.ready.toFixed(2)} ` +
        `(goal ${RATIO_GOAL}, limit ${RATIO_LIMIT})`,
    );
    return result;
  };

  const overs = async () => {
    const { paint, ready } = await openings();
    if (paint > RATIO_GOAL) {
      console.log(
        `                 the first prompt drawn is over its goal (measured, not a limit)`,
      );
    }
    return overOf([
      [
        ready > RATIO_LIMIT,
        `readiness takes ${ready.toFixed(2)} times the bare page's first prompt`,
      ],
    ]);
  };
  // The schedule of a 30-year purchase, from a link, against the same report with no
  // schedule: "30x" years, which the calculator reads as 30 and payment_schedule refuses,
  // so that the section holds one line. Each from the run's end to the frame that shows
  // the section, painted; the two take turns.
  const scheduleTimes = async () => {
    const times = { schedule: [], line: [] };
    for (let run = 0; run < runs; run++) {
      for (const [which, years] of [
        ['schedule', '30'],
        ['line', '30x'],
      ]) {
        const tab = await engine.open(pathToFileURL(pagePath).href, { preload: watchSchedule });
        await tab.waitFor(() => document.body.dataset.state === 'waiting');
        await tab.evaluate(() => new Promise((resolve) => setTimeout(resolve, 500)));
        await tab.evaluate((fragment) => {
          location.hash = fragment;
        }, `#purchase_payment=300000,60000,6.5,${years}`);
        await tab.waitFor(() => window.shownAt);
        times[which].push(await tab.evaluate(() => window.shownAt - window.endedAt));
        await tab.close();
      }
    }
    const withSchedule = median(times.schedule);
    const withLine = median(times.line);
    const time = withSchedule - withLine;
    console.log(
      `schedule         ${time.toFixed(1)} ms more than the report alone takes to appear: ` +
        `${withSchedule.toFixed(1)} ms (${range(times.schedule)}) from the end of a 30-year ` +
        `run to the frame that shows its report and schedule, ${withLine.toFixed(1)} ms ` +
        `(${range(times.line)}) with a line for the schedule, medians of ${runs} ` +
        `(limit ${SCHEDULE_LIMIT} ms)`,
    );
    return overOf([[time > SCHEDULE_LIMIT, `the schedule takes ${time.toFixed(1)} ms more`]]);
  };
  if ((await overTwice(scheduleTimes)).length > 0) {
    failed = true;
  }
  if (size >= SIZE_LIMIT) {
    console.log(`over the limit: the page is ${size} bytes, ${SIZE_LIMIT} or more`);
    failed = true;
  }
  if ((await overTwice(overs)).length > 0) {
    failed = true;
  }
} finally {
  await engine.close();
  rmSync(folder, { recursive: true, force: true });
}
process.exitCode = failed ? 1 : 0;
