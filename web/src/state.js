// state.js -- everything the page keeps from one event to the next, in one place, and its
// parts, looked up once the page is whole.
import { Recall, RepliesGiven } from './line_editor.js';

export const FIRST_PROGRAM = 'purchase_payment';

export const page = {
  // What the page opens with, decided as it starts to arrive, from the link in its address
  // or a program chosen before the start: { program, input, error }, input what a link has
  // the program read (or null), error why a link was not followed (or null).
  opening: null,
  early: [], // what was entered before the program could start, in order
  session: null, // the session on the screen; no other one changes the page
  shown: '', // the transcript as the screen shows it
  notice: '', // what the page has to say before the status, until the next program starts
  firstScreens: new Map(), // each program's first screen, as built: { text, prompt }
  given: new RepliesGiven(), // the replies given at each prompt, this visit
  recall: new Recall([]), // ArrowUp and ArrowDown at the prompt that waits
  recallFor: null, // which wait that is: the session and the chunks it had read
  remembered: 0, // how many chunks of the session have been remembered
  programs: null, // the programs' module, compiled when first asked for (a promise)
  scheduled: null, // the session whose report's schedule was last asked for
  scheduleMonths: null, // the months of the schedule shown, once worked out (a promise)
  schedulePrepared: false, // whether payment_schedule has run once, to be ready
  inViewPending: false, // whether the newest of the dialogue is to be put in view
};

export const byId = (id) => document.getElementById(id);

// Calls then in a task of its own once the next frame is drawn.
export const afterFrame = (then) => requestAnimationFrame(() => setTimeout(then));

// The page's other parts, once it is whole.
export const elements = {};

// The reply field, which may be typed in before the page is whole.
export const replyField = () => byId('reply');

// Whether a link's replies are still to be entered: until then, nothing typed can answer
// the prompt on the screen, as the replies answer it first.
export const replayPending = () =>
  page.session === null &&
  page.opening.input !== null &&
  (page.opening.input.chunks.length > 0 || page.opening.input.ended);
