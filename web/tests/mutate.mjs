// mutate.mjs -- checks the DOM-free modules' tests by mutation: each small change to
// line_editor.js, session.js, link.js, words.js, sha256.js or schedule.js (a comparison turned round, && for ||, a
// condition or a negation dropped, true for false, a step of one the other way) is made in
// a copy of the page's sources, and the node tests run against it. A change that no test
// notices, a survivor, is a behaviour the tests do not pin, or a change that alters no
// behaviour at all; HACKING says which survive, and why.
//
// usage: node web/tests/mutate.mjs [FILE...]    (PURCHASE_PAYMENT, LOAN_PAYMENT, PROGRAMS, SCREENS
//        set as for the node tests; FILE: one of the modules above)
// Prints each survivor, then the counts; exits 1 when any survived.
import { spawn } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const web = join(dirname(fileURLToPath(import.meta.url)), '..');
const FILES = ['line_editor.js', 'session.js', 'link.js', 'words.js', 'sha256.js', 'schedule.js'];
const TESTS = [
  'line_editor.test.mjs',
  'link.test.mjs',
  'schedule.test.mjs',
  'session.test.mjs',
  'words.test.mjs',
  'sha256.test.mjs',
];

// The changes, each a pattern and what it becomes.
const OPERATORS = [
  [/===/g, '!=='],
  [/!==/g, '==='],
  [/ <= /g, ' < '],
  [/ < /g, ' <= '],
  [/ >= /g, ' > '],
  [/ > /g, ' >= '],
  [/&&/g, '||'],
  [/\|\|/g, '&&'],
  [/\btrue\b/g, 'false'],
  [/\bfalse\b/g, 'true'],
  [/!(?=[\w(.])/g, ''],
  [/ \+ 1\b/g, ' - 1'],
  [/ - 1\b/g, ' + 1'],
  [/\+= 1\b/g, '-= 1'],
  [/\bif \(/g, 'if (false && '],
  [/\bif \(/g, 'if (true || '],
];

// The source with its comments, strings and regular expressions blanked out, so that
// only code is changed.
function codeOnly(source) {
  let blanked = '';
  let i = 0;
  const blank = (end) => {
    blanked += source.slice(i, end).replace(/[^\n]/g, ' ');
    i = end;
  };
  while (i < source.length) {
    const rest = source.slice(i);
    const previous = blanked.trimEnd().at(-1) ?? '';
    if (rest.startsWith('//')) {
      blank(i + rest.indexOf('\n'));
    } else if (rest.startsWith('/*')) {
      blank(i + rest.indexOf('*/') + 2);
    } else if (/^['"`]/.test(rest)) {
      const quote = rest[0];
      let end = 1;
      while (end < rest.length && rest[end] !== quote) {
        end += rest[end] === '\\' ? 2 : 1;
      }
      blank(i + end + 1);
    } else if (rest[0] === '/' && /[=(,:;!&|?{}[]|^$/.test(previous)) {
      const match = rest.match(/^\/(\\.|\[(\\.|[^\]])*\]|[^/\\\n])+\/[a-z]*/);
      blank(i + (match ? match[0].length : 1));
    } else {
      blanked += source[i];
      i += 1;
    }
  }
  return blanked;
}

function mutants(file) {
  const source = readFileSync(join(web, 'src', file), 'utf8');
  const code = codeOnly(source);
  const found = [];
  for (const [pattern, replacement] of OPERATORS) {
    for (const match of code.matchAll(pattern)) {
      const at = match.index;
      const line = source.slice(0, at).split('\n').length;
      found.push({
        file,
        line,
        change: `${match[0].trim() || match[0]} -> ${replacement.trim() || '(nothing)'}`,
        text: source.slice(0, at) + replacement + source.slice(at + match[0].length),
      });
    }
  }
  return found;
}

// Whether the node tests pass against the sources in folder.
function testsPass(folder) {
  return new Promise((resolve) => {
    const child = spawn(
      process.execPath,
      ['--test', ...TESTS.map((test) => join(folder, 'tests', test))],
      { stdio: 'ignore', env: process.env },
    );
    const timer = setTimeout(() => child.kill('SIGKILL'), 60000);
    child.on('exit', (status) => {
      clearTimeout(timer);
      resolve(status === 0);
    });
  });
}

const chosen = process.argv.slice(2);
const all = (chosen.length > 0 ? chosen : FILES).flatMap(mutants);
const survivors = [];
let next = 0;
async function worker() {
  const folder = mkdtempSync(join(tmpdir(), 'monthly-payment-mutant-'));
  cpSync(join(web, 'src'), join(folder, 'src'), { recursive: true });
  cpSync(join(web, 'tests'), join(folder, 'tests'), { recursive: true });
  try {
    while (next < all.length) {
      const mutant = all[next++];
      const path = join(folder, 'src', mutant.file);
      const original = readFileSync(path, 'utf8');
      writeFileSync(path, mutant.text);
      if (await testsPass(folder)) {
        survivors.push(mutant);
        console.log(`survived: ${mutant.file}:${mutant.line}: ${mutant.change}`);
      }
      writeFileSync(path, original);
    }
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
await Promise.all([worker(), worker()]);
console.log(
  `${all.length} mutants, ${all.length - survivors.length} killed, ${survivors.length} survived`,
);
process.exitCode = survivors.length > 0 ? 1 : 0;
