// mutate.mjs -- checks the converter's tests by mutation: each small change to
// decimal_conversion.cpp, number_reader.cpp, big_number.h or conversion_limits.h (a
// comparison turned round, && for ||, an if's condition made false or true, a negation
// dropped, true for false, a step of one the other way, a whole-number constant one more
// or one less) is made in a copy of the sources, console_io_test is built again with the
// sanitizers and its tests of numbers run. A
// change that no test notices, a survivor, is a behaviour the tests do not pin, or a
// change that alters no behaviour at all. Those of the second kind are listed in HACKING.md
// under "Mutants that survive", each with the reason; a survivor that is not listed there,
// or a listed one that no longer survives, fails the check.
//
// usage: node tests/mutate.mjs [FILE...]   (FILE: decimal_conversion.cpp, number_reader.cpp,
//        big_number.h or conversion_limits.h; all four by default)
// Needs CMake, Ninja, a C++ compiler and GoogleTest, as the dev build does. Prints each
// survivor, then the counts; exits 1 when the survivors are not the listed ones.
import { spawn, spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { availableParallelism, tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const FILES = ['decimal_conversion.cpp', 'number_reader.cpp', 'big_number.h', 'conversion_limits.h'];
// The tests of printing and reading numbers, and of the converter's own limits.
const TESTS = [
  'NumberText.*', 'NumericPrompt.*', 'CommaLocale.*', 'ArabicSeparatorLocale.*',
  'HostileRadixLocale.*', 'DoubleReader.*', 'IntegerReader.*', 'BigNumber.*',
  'ConversionLimits.*', 'FormatDecimal.*', 'ReplyConversion.*',
].join(':');
// A mutant that makes a loop run for ever is killed by the time limit: the tests take a
// few seconds.
const TIME_LIMIT_MS = 60000;

// The changes, each a pattern and what it becomes. Comparisons and logic keep the spaces
// around them, so that a template's or an include's angle brackets are never taken.
const OPERATORS = [
  [/ == /g, ' != '],
  [/ != /g, ' == '],
  [/ <= /g, ' < '],
  [/ < /g, ' <= '],
  [/ >= /g, ' > '],
  [/ > /g, ' >= '],
  [/ && /g, ' || '],
  [/ \|\| /g, ' && '],
  [/\btrue\b/g, 'false'],
  [/\bfalse\b/g, 'true'],
  [/!(?=[\w(])/g, ''],
  [/ \+ 1\b/g, ' - 1'],
  [/ - 1\b/g, ' + 1'],
  [/\+\+/g, '--'],
];
// A condition dropped: the whole of an if's condition, made false or true.
const CONDITIONS = ['false', 'true'];

// The source with its comments, strings, character literals and preprocessor lines
// blanked out, so that only code is changed.
function codeOnly(source) {
  let blanked = '';
  let i = 0;
  const blank = (end) => {
    blanked += source.slice(i, end).replace(/[^\n]/g, ' ');
    i = end;
  };
  const lineEnd = (from) => {
    const end = source.indexOf('\n', from);
    return end < 0 ? source.length : end;
  };
  while (i < source.length) {
    const lineStart = i === 0 || source[i - 1] === '\n';
    if (source.startsWith('//', i)) {
      blank(lineEnd(i));
    } else if (lineStart && /^[ \t]*#/.test(source.slice(i, lineEnd(i)))) {
      blank(lineEnd(i));
    } else if (source.startsWith('/*', i)) {
      blank(source.indexOf('*/', i) + 2);
    } else if (source[i] === "'" || source[i] === '"') {
      const quote = source[i];
      let end = i + 1;
      while (end < source.length && source[end] !== quote) {
        end += source[end] === '\\' ? 2 : 1;
      }
      blank(end + 1);
    } else {
      blanked += source[i];
      i += 1;
    }
  }
  return blanked;
}

function mutants(file) {
  const path = join('console_io', file);
  const source = readFileSync(join(root, path), 'utf8');
  const code = codeOnly(source);
  const found = [];
  const add = (at, length, replacement, change) => {
    const lineStart = source.lastIndexOf('\n', at - 1) + 1;
    const lineEnd = source.indexOf('\n', at);
    found.push({
      file,
      path,
      line: source.slice(0, at).split('\n').length,
      // The line without a comment after it, its spaces folded: what HACKING.md names it
      // by.
      code: source
        .slice(lineStart, lineEnd < 0 ? undefined : lineEnd)
        .replace(/\s*\/\/.*$/, '')
        .trim()
        .replace(/\s+/g, ' '),
      change,
      text: source.slice(0, at) + replacement + source.slice(at + length),
    });
  };
  for (const [pattern, replacement] of OPERATORS) {
    for (const match of code.matchAll(pattern)) {
      add(match.index, match[0].length, replacement,
        `${match[0].trim() || match[0]} -> ${replacement.trim() || '(nothing)'}`);
    }
  }
  for (const match of code.matchAll(/\bif \(/g)) {
    // The condition runs to the parenthesis that closes the if's.
    const open = match.index + match[0].length - 1;
    let depth = 0;
    let close = open;
    for (; close < code.length; close += 1) {
      depth += code[close] === '(' ? 1 : code[close] === ')' ? -1 : 0;
      if (depth === 0) {
        break;
      }
    }
    const condition = source.slice(open + 1, close);
    for (const value of CONDITIONS) {
      add(open + 1, condition.length, value, `if condition -> ${value}`);
    }
  }
  // Whole-number constants, decimal, not part of a name, a hexadecimal or a floating
  // literal: one more, and one less.
  for (const match of code.matchAll(/(?<![\w.])(\d+)(?![\w.])/g)) {
    const value = BigInt(match[1]);
    for (const changed of [value + 1n, value - 1n]) {
      if (changed >= 0n) {
        add(match.index, match[1].length, String(changed), `${value} -> ${changed}`);
      }
    }
  }
  return found;
}

function run(command, args, options = {}) {
  const result = spawnSync(command, args, { encoding: 'utf8', ...options });
  return result.status === 0;
}

// Runs the tests of a build; resolves true when they pass.
function testsPass(build) {
  return new Promise((resolve) => {
    const child = spawn(join(build, 'bin', 'console_io_test'),
      [`--gtest_filter=${TESTS}`, '--gtest_fail_fast'],
      { stdio: ['ignore', 'ignore', 'ignore'] });
    const timer = setTimeout(() => child.kill('SIGKILL'), TIME_LIMIT_MS);
    child.on('exit', (status) => {
      clearTimeout(timer);
      resolve(status === 0);
    });
  });
}

function buildAsync(build) {
  return new Promise((resolve) => {
    const child = spawn('cmake', ['--build', build, '--target', 'console_io_test'],
      { stdio: 'ignore' });
    child.on('exit', (status) => resolve(status === 0));
  });
}

// A copy of the sources, configured and built, with the tests passing before any change.
async function workTree() {
  const folder = mkdtempSync(join(tmpdir(), 'monthly-payment-mutant-'));
  cpSync(root, folder, {
    recursive: true,
    filter: (source) => basename(source) !== 'node_modules' &&
      !(dirname(source) === root && /^(build|\.git)$/.test(basename(source))),
  });
  const build = join(folder, 'build');
  // With the sanitizers, so that a change that reads or writes out of bounds, or
  // overflows, is caught where it happens. Warnings stay warnings: a change that makes
  // one (a comparison that is always true) is a mutant like any other.
  if (!run('cmake', ['-S', folder, '-B', build, '-G', 'Ninja', '-DCMAKE_BUILD_TYPE=Debug',
    '-DMONTHLY_PAYMENT_SANITIZE=ON', '-DMONTHLY_PAYMENT_REQUIRE_TESTS=ON',
    '-DMONTHLY_PAYMENT_WARNINGS_AS_ERRORS=OFF'],
  { stdio: 'ignore' }) || !(await buildAsync(build))) {
    throw new Error(`the unchanged sources do not configure and build in ${folder}`);
  }
  if (!(await testsPass(build))) {
    throw new Error('the tests fail on the unchanged sources');
  }
  return { folder, build };
}

// The survivors that HACKING.md lists, each a line
// - `FILE`, `CODE`: `FROM -> TO`: why
function listedSurvivors() {
  const hacking = readFileSync(join(root, 'HACKING.md'), 'utf8');
  const listed = [];
  for (const match of hacking.matchAll(/^- `([\w.]+)`, `([^`]+)`: `([^`]+)`:/gm)) {
    listed.push({ file: match[1], code: match[2], change: match[3] });
  }
  return listed;
}

const key = (m) => `${m.file} | ${m.code} | ${m.change}`;

const chosen = process.argv.slice(2);
const all = (chosen.length > 0 ? chosen : FILES).flatMap(mutants);
console.log(`${all.length} mutants`);
const survivors = [];
let next = 0;
let failedToCompile = 0;
async function worker() {
  const { folder, build } = await workTree();
  try {
    while (next < all.length) {
      const mutant = all[next++];
      const path = join(folder, mutant.path);
      const original = readFileSync(path, 'utf8');
      writeFileSync(path, mutant.text);
      if (!(await buildAsync(build))) {
        failedToCompile += 1;
      } else if (await testsPass(build)) {
        survivors.push(mutant);
        console.log(`survived: ${mutant.file}:${mutant.line}: \`${mutant.code}\`: ${mutant.change}`);
      }
      writeFileSync(path, original);
    }
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
const workers = Math.max(1, Math.min(availableParallelism(), 4));
await Promise.all(Array.from({ length: workers }, worker));

const listed = listedSurvivors().filter((m) => chosen.length === 0 || chosen.includes(m.file));
const survived = new Set(survivors.map(key));
const expected = new Set(listed.map(key));
const unlisted = survivors.filter((m) => !expected.has(key(m)));
const stale = listed.filter((m) => !survived.has(key(m)));
console.log(`${all.length} mutants: ${all.length - survivors.length} killed ` +
  `(${failedToCompile} of them by the compiler), ${survivors.length} survived, ` +
  `${survivors.length - unlisted.length} of them listed in HACKING.md`);
for (const m of unlisted) {
  console.log(`not listed: ${key(m)}`);
}
for (const m of stale) {
  console.log(`listed, but did not survive: ${key(m)}`);
}
process.exitCode = unlisted.length > 0 || stale.length > 0 ? 1 : 0;
