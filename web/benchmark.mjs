// benchmark.mjs -- what the page costs: its size, which must stay under 1 MB, and the time
// from opening the file to the first prompt on the screen in headless Chromium, the
// median of several openings, to the frame it is drawn in. A measurement, not a test: it fails only when the page has
// grown past 1 MB.
//
// usage: NODE_MODULES=build/web/web/npm/node_modules node web/benchmark.mjs PAGE.html [RUNS]
import { statSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

import { launchBrowser, skipWithoutChromium } from './tests/browser.mjs';

const LIMIT = 1000000;
const page = process.argv[2];
const runs = Number(process.argv[3] ?? 7);

const size = statSync(page).size;
console.log(`page             ${size} bytes (${(size / 1024).toFixed(0)} KiB), limit ${LIMIT}`);
skipWithoutChromium();

const browser = await launchBrowser();
const times = [];
for (let run = 0; run < runs; run++) {
  const tab = await browser.context.newPage();
  await tab.goto(pathToFileURL(page).href);
  // The moment the first prompt is drawn, in milliseconds since the navigation started.
  const shown = await tab.waitForFunction(
    () =>
      [...document.querySelectorAll('.xterm-rows > div')].some((row) =>
        row.textContent.startsWith('Enter the purchase price'),
      ) && performance.now(),
    null,
    { polling: 'raf' },
  );
  times.push(await shown.jsonValue());
  await tab.close();
}
await browser.close();
times.sort((a, b) => a - b);
console.log(
  `first prompt     ${times[Math.floor(times.length / 2)].toFixed(0)} ms median of ${runs}` +
    ` (${times[0].toFixed(0)} to ${times[times.length - 1].toFixed(0)} ms)`,
);
if (size >= LIMIT) {
  console.log(`the page is ${size} bytes, over the limit of ${LIMIT}`);
  process.exit(1);
}
