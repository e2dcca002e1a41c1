// make_page.mjs -- puts the page together as one self-contained file: the template with
// its styles, the bundled script and the programs' one module (each program run by its
// name), base64-encoded, inlined. Nothing is left for the page to fetch. The page holds
// each calculator's first screen, up to its first prompt, as the program writes it, so
// that the one that will run shows from the first paint: each is run here, through the
// page's own WASI layer, to get it. The module's bytes carry their SHA-256 digest, which
// the page checks before it runs them. The Content-Security-Policy allows the inline script and styles
// by their hashes, computed here, and the icon as the data: image it is, so that the
// browser asks the network for none.
//
// usage: node make_page.mjs OUTPUT.html VERSION SCRIPT.js PROGRAMS.wasm STYLE.css
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { Session } from './src/session.js';
import { sha256 } from './src/sha256.js';

const [output, version, script, programs, style] = process.argv.slice(2);
const source = dirname(fileURLToPath(import.meta.url));
const text = (path) => readFileSync(path, 'utf8');
const base64 = (path) => readFileSync(path).toString('base64');
const digest = (path) => sha256(readFileSync(path));
const hash = (content) => `sha256-${createHash('sha256').update(content).digest('base64')}`;
const escapeHtml = (content) =>
  content
    .replaceAll('&', '&amp;')
    .replaceAll('<', '&lt;')
    .replaceAll('>', '&gt;')
    .replaceAll('"', '&quot;');

// Each calculator's first screen: a session of it that has had no reply yet.
const programsModule = WebAssembly.compile(readFileSync(programs));
async function firstScreen(name) {
  const first = new Session(name, programsModule);
  await first.start();
  if (first.state !== 'waiting') {
    throw new Error(`${name} did not wait for its first reply: ${first.state}`);
  }
  return first;
}
const firstPurchase = await firstScreen('purchase_payment');
const firstLoan = await firstScreen('loan_payment');

// A script may not hold its own end tag; inside a string or expression, "<\/" is the
// same text.
const inlineScript = text(script).replaceAll('</script', '<\\/script');
const inlineStyle = text(style);
// A dollar sign on the page's blue, drawn as a path, so that no font is looked up for it.
const icon =
  '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">' +
  '<rect width="32" height="32" rx="7" fill="#0b57d0"/>' +
  '<path d="M20.5 11.5c-1-1.6-2.6-2.3-4.5-2.3-2.6 0-4.4 1.3-4.4 3.3 0 4.6 9.4 2.6 9.4 7.4 ' +
  '0 2.1-2 3.5-4.9 3.5-2 0-3.8-.8-4.8-2.5M16 6v20" fill="none" stroke="#fff" ' +
  'stroke-width="2.6" stroke-linecap="round"/></svg>';
const parts = {
  ICON: `data:image/svg+xml,${encodeURIComponent(icon)}`,
  VERSION: version,
  STYLE: inlineStyle,
  STYLE_HASH: hash(inlineStyle),
  SCRIPT: inlineScript,
  SCRIPT_HASH: hash(inlineScript),
  PURCHASE_PAYMENT_SCREEN: escapeHtml(firstPurchase.transcript),
  PURCHASE_PAYMENT_PROMPT: escapeHtml(firstPurchase.promptName),
  LOAN_PAYMENT_SCREEN: escapeHtml(firstLoan.transcript),
  LOAN_PAYMENT_PROMPT: escapeHtml(firstLoan.promptName),
  PROGRAMS: base64(programs),
  PROGRAMS_DIGEST: digest(programs),
};
const page = text(join(source, 'src', 'page.html')).replace(/@([A-Z_]+)@/g, (all, name) => {
  if (!(name in parts)) {
    throw new Error(`the template names @${name}@, which is not made`);
  }
  return parts[name];
});
writeFileSync(output, page);
