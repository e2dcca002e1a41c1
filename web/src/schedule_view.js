// schedule_view.js -- the schedule of the loan a report describes, below the report: a
// picture of the balance owed over the years and of each year's interest against its
// principal, a table of the years with each year's months on demand, and the CSV file for
// a spreadsheet, all as payment_schedule writes them. The next report's replaces it; a
// run that starts takes it away, so that it never stands beside another loan's dialogue.
//
// What shows first, in the report's own frame, is what a year a row gives, one run of
// payment_schedule: the picture and the table, made as markup and parsed at once, which
// costs a tenth of making each element apart. The months, a run of their own, come once
// that frame is drawn: the CSV file, and a year's months when they are asked for.
import { programModule } from './programs.js';
import { loanArguments, rowsOf, runSchedule, whyNoSchedule } from './schedule.js';
import { afterFrame, byId, page } from './state.js';

const MONTHS_IN_YEAR = 12;

const escape = (text) =>
  String(text)
    .replaceAll('&', '&amp;')
    .replaceAll('<', '&lt;')
    .replaceAll('>', '&gt;')
    .replaceAll('"', '&quot;');

// Runs payment_schedule once on a small loan, where nothing waits for it (while the person
// types the first reply): an engine makes a program's code ready only when it first runs
// (Chromium's takes some 10 ms for this one), and the first report's schedule then does
// not pay for it.
export async function prepareSchedule() {
  try {
    await runSchedule(await programModule(), ['--csv', '--yearly', 'loan', '1200', '1', '13']);
  } catch {
    // The programs could not be loaded: the status says so already.
  }
}

export function clearSchedule() {
  const section = byId('schedule');
  if (section !== null) {
    section.hidden = true;
    byId('schedule-body').replaceChildren();
  }
  page.scheduleMonths = null;
}

// Shows the schedule of the report of session, once its calculator has exited; nothing,
// if another session is on the screen by the time it is worked out.
export async function showSchedule(session) {
  const args = loanArguments(session.name, session.input.chunks.join(''));
  let module;
  let yearly;
  try {
    module = await programModule();
    yearly = await runSchedule(module, ['--csv', '--yearly', ...args]);
  } catch {
    return; // the programs could not be loaded: the status says so already
  }
  if (page.session !== session) {
    return;
  }
  const body = byId('schedule-body');
  if (yearly.status !== 0) {
    body.replaceChildren();
    const line = document.createElement('p');
    line.className = 'schedule-none';
    line.textContent = whyNoSchedule(session.name, yearly.err);
    body.append(line);
  } else {
    const years = rowsOf(yearly.out);
    // The term in months: the schedule's last figure, in months or in years.
    const term = Number(args[args.length - 1]) * (args[0] === 'purchase' ? MONTHS_IN_YEAR : 1);
    body.innerHTML = chart(years, term) + table(years) + download(args);
    // The months, once the years are drawn.
    page.scheduleMonths = new Promise((resolve) => {
      afterFrame(async () => {
        const monthly = await runSchedule(module, ['--csv', ...args]);
        const link = body.querySelector('a[download]');
        if (page.session === session && link !== null) {
          link.href = `data:text/csv;charset=utf-8,${encodeURIComponent(monthly.out)}`;
        }
        resolve(rowsOf(monthly.out));
      });
    });
  }
  byId('schedule').hidden = false;
}

// A year's months, shown or hidden by its button.
document.addEventListener('click', async (event) => {
  const button = event.target.closest?.('#schedule tbody.year button');
  if (!button) {
    return;
  }
  const open = button.getAttribute('aria-expanded') !== 'true';
  button.setAttribute('aria-expanded', String(open));
  // The year's months, in a body of their own after the year's, made when first shown.
  const yearBody = button.closest('tbody');
  let rows = yearBody.nextElementSibling;
  if (rows === null || !rows.classList.contains('months')) {
    rows = document.createElement('tbody');
    rows.className = 'months';
    rows.id = `schedule-months-${button.dataset.year}`;
    rows.hidden = true;
    yearBody.after(rows);
    button.setAttribute('aria-controls', rows.id);
  }
  if (open && rows.childElementCount === 0) {
    const asked = page.scheduleMonths;
    const months = await asked;
    if (asked !== page.scheduleMonths || !rows.isConnected) {
      return; // another schedule by now
    }
    const first = (Number(button.dataset.year) - 1) * MONTHS_IN_YEAR;
    rows.innerHTML = months
      .slice(first, first + MONTHS_IN_YEAR)
      .map(
        (month) =>
          `<tr><th scope="row"><span class="unseen">Month </span>${month.period}</th>` +
          `${cells(month)}</tr>`,
      )
      .join('');
  }
  rows.hidden = button.getAttribute('aria-expanded') !== 'true';
});

// The picture: the balance owed at the start and after each year of a term of these many
// months (the last year may be partial), and each year's interest and principal, stacked,
// below it. Its text alternative is the table, which holds every figure it draws; its
// name says what it shows.
function chart(years, months) {
  const width = 320;
  const lineHeight = 100;
  const barsTop = 120;
  const barsHeight = 100;
  const start = Number(years[0].balance) + Number(years[0].principal);
  const balances = [start, ...years.map((row) => Number(row.balance))];
  const low = Math.min(0, ...balances);
  const high = Math.max(0, ...balances);
  const y = (value, top, height, from, to) =>
    (to === from ? top + height : top + ((to - value) / (to - from)) * height).toFixed(2);
  const points = balances
    .map((balance, year) => {
      const month = Math.min(year * MONTHS_IN_YEAR, months);
      return `${((month / months) * width).toFixed(2)},${y(balance, 0, lineHeight, low, high)}`;
    })
    .join(' ');
  // Each year's bar: what is above 0 stacked upward from it, what is below 0 downward.
  const stacks = years.map((row) => [Number(row.interest), Number(row.principal)]);
  const barHigh = Math.max(0, ...stacks.map(([i, p]) => Math.max(0, i) + Math.max(0, p)));
  const barLow = Math.min(0, ...stacks.map(([i, p]) => Math.min(0, i) + Math.min(0, p)));
  const slot = width / years.length;
  let bars = '';
  stacks.forEach(([interest, principal], index) => {
    let above = 0;
    let below = 0;
    for (const [value, kind] of [
      [interest, 'interest'],
      [principal, 'principal'],
    ]) {
      const from = value >= 0 ? above : below;
      const to = from + value;
      if (value >= 0) {
        above = to;
      } else {
        below = to;
      }
      const top = y(Math.max(from, to), barsTop, barsHeight, barLow, barHigh);
      const bottom = y(Math.min(from, to), barsTop, barsHeight, barLow, barHigh);
      bars +=
        `<rect class="${kind}" x="${(index * slot + slot * 0.1).toFixed(2)}" ` +
        `width="${(slot * 0.8).toFixed(2)}" y="${top}" ` +
        `height="${Math.max(0, bottom - top).toFixed(2)}"/>`;
    }
  });
  const first = years[0];
  const last = years[years.length - 1];
  const name =
    `The balance owed, year by year, from ${start.toFixed(2)} down to ${last.balance}, ` +
    `and each year's payments split into interest and principal: interest ${first.interest} ` +
    `in year 1 and ${last.interest} in year ${last.period}. The table below gives every figure.`;
  const zero = y(0, 0, lineHeight, low, high);
  const barsZero = y(0, barsTop, barsHeight, barLow, barHigh);
  return (
    '<figure class="schedule-chart">' +
    `<svg viewBox="0 0 ${width} ${barsTop + barsHeight}" role="img" ` +
    'aria-labelledby="schedule-chart-name" preserveAspectRatio="none">' +
    `<title id="schedule-chart-name">${escape(name)}</title>` +
    `<line class="axis" x1="0" x2="${width}" y1="${zero}" y2="${zero}"/>` +
    `<polyline class="balance" points="${points}"/>` +
    `<line class="axis" x1="0" x2="${width}" y1="${barsZero}" y2="${barsZero}"/>` +
    `${bars}</svg>` +
    '<figcaption><span class="key balance">Balance owed</span> ' +
    '<span class="key interest">Interest</span> and ' +
    '<span class="key principal">principal</span> paid each year</figcaption></figure>'
  );
}

const cells = (row) =>
  `<td class="payments">${escape(row.payment)}</td><td>${escape(row.interest)}</td>` +
  `<td>${escape(row.principal)}</td><td>${escape(row.balance)}</td>`;

// The table of the years; a year's button shows its months. (Its name, "Year 1", is
// what a screen reader says; the eye takes the word from the column's heading.)
function table(years) {
  const bodies = years
    .map(
      (year) =>
        `<tbody class="year"><tr><th scope="row"><button type="button" aria-expanded="false" ` +
        `aria-label="Year ${year.period}" data-year="${year.period}">${year.period}</button></th>` +
        `${cells(year)}</tr></tbody>`,
    )
    .join('');
  return (
    '<div class="table-wrap"><table id="schedule-table">' +
    '<caption>Year by year; choose a year for its months</caption>' +
    '<thead><tr><th scope="col">Year</th><th scope="col" class="payments">Payments</th>' +
    '<th scope="col">Interest</th><th scope="col">Principal</th><th scope="col">Balance</th>' +
    `</tr></thead>${bodies}</table></div>`
  );
}

// The link to the CSV file payment_schedule writes, a line a month, named after the loan;
// its address is set once the months are worked out.
function download(args) {
  const name = `schedule-${args.join('-').replace(/[^0-9A-Za-z.+-]/g, '_')}.csv`;
  return (
    `<p class="schedule-download"><a download="${escape(name)}">Download the schedule (CSV)</a>, ` +
    'a line for each month, for a spreadsheet.</p>'
  );
}
