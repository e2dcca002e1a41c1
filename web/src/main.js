// main.js -- the page: the two calculators, built for WebAssembly, each run as a session
// (session.js) whose transcript the page shows as text, with the reply typed in the
// browser's own text field where a terminal's cursor would stand.
//
// Why a text field and a transcript: the programs read lines and write plain text, with
// no escape sequence, so all a terminal would add is a line editor, and the browser's own
// field is a better one: it serves every keyboard, voice input, IME, autocorrect, paste,
// zoom and screen reader. The page adds only what a terminal's line discipline does
// (line_editor.js): a line break sends a reply, Ctrl-D ends the input, Ctrl-C stops the
// program; and what a shell's recall does, the replies given earlier at a prompt. The
// transcript is text and nothing else, so nothing in it is ever executed, and it is a log
// that a screen reader reads out as it grows.
//
// The page's parts, each with its job:
//   start.js     the start: what the page opens with, from the first paint, and each
//                program's start
//   view.js      what the screen shows of the session on it
//   controls.js  what is entered, the buttons, and the link of a run
//   state.js     what the page keeps from one event to the next, in one place
//   programs.js  the programs' one module, checked and compiled
//   schedule_view.js  below a report, its loan's schedule, as payment_schedule works it
//                out
// and, with no DOM, tested on their own: line_editor.js, link.js, schedule.js,
// session.js, words.js, sha256.js and wasi.js.
import './controls.js';
import { open } from './start.js';

open();
