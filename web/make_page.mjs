// make_page.mjs -- puts the page together as one self-contained file: the template with
// its styles (the terminal's and the page's own), the bundled script and both programs,
// base64-encoded, inlined. Nothing is left for the page to fetch.
//
// usage: node make_page.mjs OUTPUT.html VERSION SCRIPT.js PURCHASE_PAYMENT.wasm
//            LOAN_PAYMENT.wasm STYLE.css...
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [output, version, script, purchasePayment, loanPayment, ...styles] = process.argv.slice(2);
const source = dirname(fileURLToPath(import.meta.url));
const text = (path) => readFileSync(path, 'utf8');
const base64 = (path) => readFileSync(path).toString('base64');

// A script may not hold its own end tag; inside a string or expression, "<\/" is the
// same text.
const inlineScript = text(script).replaceAll('</script', '<\\/script');
const parts = {
  VERSION: version,
  STYLE: styles.map(text).join('\n'),
  SCRIPT: inlineScript,
  PURCHASE_PAYMENT: base64(purchasePayment),
  LOAN_PAYMENT: base64(loanPayment),
};
const page = text(join(source, 'src', 'page.html')).replace(/@([A-Z_]+)@/g, (all, name) => {
  if (!(name in parts)) {
    throw new Error(`the template names @${name}@, which is not made`);
  }
  return parts[name];
});
writeFileSync(output, page);
