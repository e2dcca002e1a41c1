// schedule_page.test.mjs -- the schedule below a report, in each engine (ENGINE): after a
// report typed, pasted or from a link, its loan's years in a table, a year's months on
// demand, a picture named in words, and the CSV file payment_schedule writes, all as the
// program writes them; the next run takes it away and the next report brings its own; a
// report whose figures are not finite gets a line saying why; on a 320 px phone the page
// never scrolls sideways; and on paper the report and its schedule print without the
// page's controls. The figures were worked out apart, in rational arithmetic (Python's
// fractions).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { answerPrompts, openPage, waitForEnd, waitForPrompt } from './browser.mjs';
import { can, ENGINE, launchEngine, PAGE_URL, PHONES, skipWithoutEngine } from './engines.mjs';

skipWithoutEngine();

let engine;
before(async () => {
  engine = await launchEngine();
});
after(async () => {
  await engine.close();
});

const README_YEARS = [
  ['Year 1', '4695.88', '1196.98', '3498.89', '16501.11'],
  ['Year 2', '4695.88', '962.65', '3733.22', '12767.89'],
  ['Year 3', '4695.88', '712.63', '3983.24', '8784.64'],
  ['Year 4', '4695.88', '445.87', '4250.01', '4534.64'],
  ['Year 5', '4695.88', '161.24', '4534.64', '0.00'],
];

async function scheduleShown(tab) {
  await tab.waitFor(() => !document.getElementById('schedule').hidden);
}

// The rows of the table's bodies of this class, a cell's text each, as read out: a
// year's button by its name.
function tableRows(tab, kind) {
  return tab.evaluate(
    (bodies) =>
      [...document.querySelectorAll(`#schedule tbody.${bodies}:not([hidden]) tr`)].map((row) =>
        [...row.cells].map(
          (cell) => cell.querySelector('button')?.getAttribute('aria-label') ?? cell.textContent,
        ),
      ),
    kind,
  );
}

test('a typed report has its schedule: the years, a year’s months on demand, the CSV', async () => {
  const tab = await openPage(engine);
  assert.equal(await tab.evaluate(() => document.getElementById('schedule').hidden), true);
  await answerPrompts(tab, ['25000', '5000', '6.5', '5']);
  await waitForEnd(tab);
  await scheduleShown(tab);
  assert.deepEqual(await tableRows(tab, 'year'), README_YEARS);
  assert.deepEqual(await tableRows(tab, 'months'), []);

  // Year 2's months, on demand, and away again.
  const year2 = '#schedule button[data-year="2"]';
  assert.ok(await tab.accessibleAs(year2, 'button', 'Year 2'), 'the button of year 2');
  await tab.click(year2);
  await tab.waitFor(() => !document.getElementById('schedule-months-2').hidden);
  const months = await tableRows(tab, 'months');
  assert.equal(months.length, 12);
  assert.deepEqual(months[0], ['Month 13', '391.32', '89.38', '301.94', '16199.16']);
  assert.deepEqual(months[11], ['Month 24', '391.32', '70.90', '320.43', '12767.89']);
  assert.equal(await tab.evaluate((b) => document.querySelector(b).ariaExpanded, year2), 'true');
  await tab.click(year2);
  await tab.waitFor(() => document.getElementById('schedule-months-2').hidden);

  // The CSV file, a line a month, as payment_schedule --csv writes it.
  await tab.waitFor(() => document.querySelector('#schedule a[download]').href !== '');
  const link = await tab.evaluate(() => {
    const anchor = document.querySelector('#schedule a[download]');
    return { name: anchor.download, href: anchor.href, text: anchor.textContent };
  });
  assert.equal(link.name, 'schedule-purchase-25000-5000-6.5-5.csv');
  assert.equal(link.text, 'Download the schedule (CSV)');
  const prefix = 'data:text/csv;charset=utf-8,';
  assert.ok(link.href.startsWith(prefix), link.href.slice(0, 40));
  const csv = decodeURIComponent(link.href.slice(prefix.length)).split('\n');
  assert.equal(csv.length, 1 + 60 + 1);
  assert.equal(csv[0], 'month,payment,interest,principal,balance');
  assert.equal(csv[13], '13,391.32,89.38,301.94,16199.16');
  assert.equal(csv[60], '60,391.32,2.11,389.21,0.00');
  assert.equal(csv[61], '');

  // The picture, named in words (an image, which Chromium's tree calls the role img);
  // the table, named by its caption.
  const pictureName =
    "The balance owed, year by year, from 20000.00 down to 0.00, and each year's payments " +
    'split into interest and principal: interest 1196.98 in year 1 and 161.24 in year 5. ' +
    'The table below gives every figure.';
  assert.ok(
    (await tab.accessibleAs('#schedule svg', 'img', pictureName)) ||
      (await tab.accessibleAs('#schedule svg', 'image', pictureName)),
    'the picture',
  );
  assert.ok(
    await tab.accessibleAs('#schedule table', 'table', 'Year by year; choose a year for its months'),
    'the table',
  );
  // A bar for each year's interest and each year's principal.
  assert.deepEqual(
    await tab.evaluate(() =>
      ['interest', 'principal'].map((kind) => document.querySelectorAll(`#schedule rect.${kind}`).length),
    ),
    [5, 5],
  );
  assert.deepEqual(await tab.errors(), []);
  await tab.close();
});

test('a link’s report has its schedule, a run takes it away, and the next report brings its own', async () => {
  const tab = await openPage(engine, { url: `${PAGE_URL}#loan_payment=1000,1,3`, wait: false });
  await waitForEnd(tab);
  await scheduleShown(tab);
  assert.deepEqual(await tableRows(tab, 'year'), [['Year 1', '1020.07', '20.07', '1000.00', '0.00']]);
  // Enter runs it again: the schedule goes with the report it belonged to.
  await tab.press('Enter');
  await waitForPrompt(tab, 1);
  assert.equal(await tab.evaluate(() => document.getElementById('schedule').hidden), true);
  await answerPrompts(tab, ['2000', '1', '3']);
  await waitForEnd(tab);
  await scheduleShown(tab);
  assert.deepEqual(await tableRows(tab, 'year'), [['Year 1', '2040.13', '40.13', '2000.00', '0.00']]);
  assert.equal(
    await tab.evaluate(() => document.querySelector('#schedule a[download]').download),
    'schedule-loan-2000-1-3.csv',
  );
  // Stopped, a run has no report and no schedule.
  await tab.press('Enter');
  await waitForPrompt(tab, 1);
  await tab.click('#stop');
  await waitForEnd(tab);
  assert.equal(await tab.evaluate(() => document.getElementById('schedule').hidden), true);
  assert.deepEqual(await tab.errors(), []);
  await tab.close();
});

test('a report with no schedule says why in one line', async () => {
  const cases = [
    // -200% a month over an even term: no finite payment repays it.
    ['#loan_payment=1000,-200,2', 'No schedule: the figures of this loan are not all finite numbers.'],
    [
      '#purchase_payment=25000,5000,6.5,150',
      'No schedule: the number of years is “150”, and a schedule covers 1 to 1200 months (100 years).',
    ],
  ];
  for (const [fragment, words] of cases) {
    const tab = await openPage(engine, { url: `${PAGE_URL}${fragment}`, wait: false });
    await waitForEnd(tab);
    await scheduleShown(tab);
    assert.deepEqual(
      await tab.evaluate(() =>
        [...document.getElementById('schedule-body').children].map((child) => [
          child.tagName,
          child.textContent,
        ]),
      ),
      [['P', words]],
    );
    assert.deepEqual(await tab.errors(), []);
    await tab.close();
  }
});

test('on a 320 px phone the schedule of a 30-year mortgage fits, and the page never scrolls sideways', async () => {
  const tab = await openPage(engine, {
    url: `${PAGE_URL}#purchase_payment=400000,80000,7.25,30`,
    wait: false,
    ...PHONES[0],
  });
  await waitForEnd(tab);
  await scheduleShown(tab);
  const widths = await tab.evaluate(() => ({
    page: document.documentElement.scrollWidth - document.documentElement.clientWidth,
    table:
      document.querySelector('#schedule .table-wrap').scrollWidth -
      document.querySelector('#schedule .table-wrap').clientWidth,
    rows: document.querySelectorAll('#schedule tbody.year tr').length,
  }));
  assert.deepEqual(widths, { page: 0, table: 0, rows: 30 });
  await tab.close();
});

test('on paper, the report and its schedule, without the page’s controls', async (t) => {
  if (!can.printMedia) {
    t.skip(`${ENGINE} is not asked for the print media type here`);
    return;
  }
  const tab = await openPage(engine, { url: `${PAGE_URL}#purchase_payment=25000,5000,6.5,5`, wait: false });
  await waitForEnd(tab);
  await scheduleShown(tab);
  await tab.printMedia();
  const shown = await tab.evaluate(() =>
    ['.programs', '.controls', '#reply', '#status', '.help', '#transcript', '#schedule table', '#schedule svg', '.schedule-download'].map(
      (selector) => getComputedStyle(document.querySelector(selector)).display !== 'none',
    ),
  );
  assert.deepEqual(shown, [false, false, false, false, false, true, true, true, false]);
  await tab.close();
});
