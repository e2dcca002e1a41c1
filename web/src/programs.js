// programs.js -- the programs' one module (each program runs by its name), compiled from
// the bytes in the page when first asked for, and checked against the digest the build
// made of them: a promise that fails, saying so in words, where the browser has no
// WebAssembly or the bytes are damaged.
import { sha256 } from './sha256.js';
import { afterFrame, byId, page } from './state.js';

// The SHA-256 of bytes, in hex: the browser's own where it has one, in a secure context
// (https, localhost, a file), away from the page's thread; on plain http, where it has
// none, the page's own, once the frame being drawn is done, as it holds the page's thread
// some 50 ms (the engine interprets it, run once, before it has compiled it).
async function digestOf(bytes) {
  if (typeof crypto === 'object' && crypto.subtle !== undefined) {
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
  }
  await new Promise((resolve) => afterFrame(resolve));
  return sha256(bytes);
}

export const canRunWebAssembly = () =>
  typeof WebAssembly === 'object' && typeof WebAssembly.compile === 'function';

// The module that runs the program name: the same for every program.
export function programModule() {
  if (page.programs === null) {
    page.programs = compilePrograms();
    // Whoever runs a program hears of a failure; until then, and if nobody ever does (a
    // page that cannot start), it is no unhandled rejection.
    page.programs.catch(() => {});
  }
  return page.programs;
}

async function compilePrograms() {
  if (!canRunWebAssembly()) {
    throw new Error('this browser cannot run WebAssembly');
  }
  const damaged = (why) =>
    new Error(`this copy of the page is damaged (${why}); load or download it again`);
  const element = byId('programs');
  let bytes;
  try {
    const text = element.textContent.trim();
    // The browser's own decoder where it has one: a tenth of the time of the loop, which
    // stands between the page and its first program.
    if (typeof Uint8Array.fromBase64 === 'function') {
      bytes = Uint8Array.fromBase64(text);
    } else {
      const binary = atob(text);
      bytes = new Uint8Array(binary.length);
      for (let i = 0; i < binary.length; i++) {
        bytes[i] = binary.charCodeAt(i);
      }
    }
  } catch {
    throw damaged('its copy of the programs is not base64');
  }
  // The compile, away from the page's own thread, starts at once, and the digest is
  // checked meanwhile. Bytes that still compile may still be changed (a digit of a
  // constant): only the program as built runs.
  const compiled = WebAssembly.compile(bytes);
  compiled.catch(() => {});
  if ((await digestOf(bytes)) !== element.dataset.sha256) {
    throw damaged('its copy of the programs is not the one it was built with');
  }
  try {
    return await compiled;
  } catch (error) {
    throw damaged(`its copy of the programs does not compile: ${error.message}`);
  }
}
