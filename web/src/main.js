// The playground page: wires the editor, the runner, the steps read from the programs' events
// and the step views. The Output pane shows the plain program's run, as it streams; the steps
// come from a second run of the same program under `steps`, which tells what it does as events.
//
// No task of the page may take long (100 ms) whatever a run prints, up to the output cap: the
// Output pane draws only the rows in view (views/output.js), and the steps are built here, on
// the page, from the events as they arrive, in batches small enough that each is a short task
// of its own (the worker sizes them); Stop is taken between two of them. The steps stay on the
// page, rather than in the worker to be asked for one by one, because a step is drawn at once
// on a key, and a jump (by token, statement, or to a place in the program) looks through them;
// a worker building the steps would send the page more to receive than the events are.
import { createEditor } from './editor.js';
import { Runner, OUTPUT_CAP } from './runner.js';
import { veltStepper } from './steps/velt.js';
import { interpStepper } from './steps/interp.js';
import { byteOffsets } from './steps/text.js';
import { drawVeltStep } from './views/velt.js';
import { drawInterpStep } from './views/interp.js';
import { OutputView } from './views/output.js';
import { statusInWords, errorLocation } from './status.js';
import { CHOICES, decodeState } from './link.js';
import { keeper } from './keeping.js';
import { inEnglish } from './glossary.js';
import { el } from './views/common.js';
import { mountCompare } from './compare.js';
import { highlight } from './highlight.js';

// Stepping keeps a step per event, for all of the output (up to the output cap) but never more
// than MAX_EVENTS events: a step and its share of the tree take a few hundred bytes, so that
// this many (a tamburk program of about 15,000 statements) take the page some 100 MB. (velt's
// steps hold its tracks, which it never empties and prints at every step: at the output cap
// they take some 130 MB, in fewer events.)
const MAX_EVENTS = 300000;
// The part of a huge output where an error message is looked for: its head and its end.
const MESSAGE_HEAD = 2 * 1024 * 1024;
const size = (bytes) =>
  bytes < 1024 * 1024
    ? `${bytes.toLocaleString('en')} bytes`
    : `${+(bytes / 1024 / 1024).toFixed(1)} MB`;

const $ = (id) => document.getElementById(id);
const ui = {
  example: $('example'),
  choice: $('choice'),
  run: $('run'),
  stop: $('stop'),
  link: $('link'),
  save: $('save'),
  open: $('open'),
  openFile: $('open-file'),
  notice: $('notice'),
  noticeText: $('notice-text'),
  undo: $('undo'),
  stdin: $('stdin'),
  output: $('output'),
  status: $('status'),
  note: $('cut-note'),
  error: $('error'),
  stepsPanel: $('steps'),
  stepView: $('step-view'),
  slider: $('step-slider'),
  stepLabel: $('step-label'),
  first: $('step-first'),
  prev: $('step-prev'),
  next: $('step-next'),
  last: $('step-last'),
  stepNote: $('steps-note'),
  announce: $('step-announce'),
  tokenPrev: $('token-prev'),
  tokenNext: $('token-next'),
  partPrev: $('part-prev'),
  partNext: $('part-next'),
  stoppedOffer: $('stopped-offer'),
  stepStopped: $('step-stopped'),
};

const runner = new Runner(new URL('./worker.js', import.meta.url));
const output = new OutputView(ui.output);
const editor = createEditor($('editor'), {
  onChange: () => keeping.changed({ edited: !applying }),
  onLineClick: (line, pos) => goToPlace(line, pos),
});
highlight(editor, ui.choice);
let examples = [];
let tables = {}; // the grammar and the automata, by the build from the programs' own tables
let stepping = null; // { trace, draw, index, source, ending, place, bytes, program }
let lastError = null;
let stoppedRun = null; // what a stopped run printed, until the next run: { choice, result, source }
let runCount = 0; // the latest run; a run that a newer one replaced leaves the page alone

for (const c of CHOICES) ui.choice.append(new Option(c, c));

function state() {
  return { choice: ui.choice.value, source: editor.text, stdin: ui.stdin.value };
}

let applying = false;
function apply(s) {
  applying = true;
  ui.choice.value = CHOICES.includes(s.choice) ? s.choice : 'velt';
  editor.text = s.source;
  ui.stdin.value = s.stdin ?? '';
  applying = false;
}

const keeping = keeper({ ui, editor, state, apply });

function request() {
  const bytes = new TextEncoder().encode(editor.text);
  const stdin = new TextEncoder().encode(ui.stdin.value);
  const choice = ui.choice.value;
  if (choice.startsWith('velt')) {
    const args = choice === 'velt --debug' ? ['--debug', 'program.velt'] : ['program.velt'];
    return { program: 'velt', args, files: [['program.velt', bytes]], stdin };
  }
  return { program: choice, args: [], files: [['komando1', bytes]], stdin };
}

const playground = { lastRun: null, editor, output, runs: 0 };
window.playground = playground;

// Run stays enabled while a run goes on (pressing it again starts afresh), so that the focus
// stays on it; the control that had the focus gets it back once the run has redrawn the page.
async function run() {
  const req = request();
  const source = editor.text; // what runs, whatever is typed while it runs
  const choice = ui.choice.value;
  const id = ++runCount;
  const focused = document.activeElement;
  keeping.changed({ edited: false });
  output.clear();
  ui.note.hidden = true;
  ui.error.textContent = '';
  ui.status.textContent = 'running…';
  ui.status.dataset.state = 'running';
  ui.stop.disabled = false;
  ui.stoppedOffer.hidden = true;
  stoppedRun = null;
  clearSteps();
  editor.mark();
  const started = performance.now();
  let firstOutput = null;
  const result = await runner.run(req, (chunk) => {
    if (firstOutput === null) firstOutput = performance.now() - started;
    output.append(chunk);
  });
  if (id !== runCount) return;
  output.finish(result.bytes);
  const elapsed = performance.now() - started;
  playground.lastRun = {
    choice,
    status: result.status,
    cut: result.cut,
    stopped: result.stopped,
    bytes: result.bytes,
    firstOutputMs: firstOutput,
    elapsedMs: elapsed,
  };

  if (result.stopped) {
    ui.status.textContent = 'stopped';
    if (result.bytes.length) {
      stoppedRun = { choice, result, source, req, id };
      ui.stoppedOffer.hidden = false;
    }
  } else if (result.cut) {
    ui.note.textContent = `Output cut here: the program had printed ${OUTPUT_CAP / 1024 / 1024} MB and was stopped.`;
    ui.note.hidden = false;
    ui.status.textContent = 'stopped at the output cap (no exit status)';
  } else if (result.error) {
    ui.status.textContent = `failed: ${result.error}`;
  } else {
    ui.status.textContent = `exit status ${result.status}: ${statusInWords(req.program, result.status)}`;
  }

  lastError =
    result.cut || result.stopped ? null : errorLocation(req.program, messageText(result.bytes));
  if (lastError) {
    ui.error.textContent = `line ${lastError.line}${lastError.column ? `, column ${lastError.column}` : ''}: ${lastError.message}`;
    const english = inEnglish(lastError.message);
    if (english)
      ui.error.append(el('span', { class: 'in-english', text: `In English: ${english}` }));
  }
  editor.mark({ error: lastError });
  if (!result.stopped) {
    await showSteps(choice, result, source, req, id);
    if (id !== runCount) return;
  }
  ui.status.dataset.state = 'done';
  ui.stop.disabled = true;
  playground.runs++;
  restoreFocus(focused);
}

function restoreFocus(focused) {
  if (document.activeElement && document.activeElement !== document.body) return;
  const usable = focused?.isConnected && !focused.disabled && focused.offsetParent !== null;
  (usable ? focused : ui.run).focus();
}

// What ended the run, in words, for its last step; `byCount` when the steps end at MAX_EVENTS.
function endingOf(program, result, byCount) {
  if (result.stopped) return 'stopped with Stop; the steps are those of what it had printed.';
  const events = `the first ${MAX_EVENTS.toLocaleString('en')} events`;
  if (result.cut) {
    return byCount
      ? `it went on past ${events}, which are stepped through, and was stopped at the output cap.`
      : 'it was stopped at the output cap.';
  }
  if (byCount) return `it went on past ${events}, which are stepped through.`;
  if (result.error) return `it failed: ${result.error}`;
  const words = `exit status ${result.status}, ${statusInWords(program, result.status)}`;
  if (program === 'velt') return `${words}.`;
  const text = new TextDecoder().decode(
    result.bytes.subarray(Math.max(0, result.bytes.length - 65536)),
  );
  const error = errorLocation(program, text);
  if (error) return `${words}, after the error: ${inEnglish(error.message) ?? error.message}`;
  if (text.includes('Konec souboru.')) {
    return `${words}: the interpreter ends when it reaches the end of its program file ("Konec souboru.", End of file).`;
  }
  return `${words}.`;
}

// The part of an output where an error message can stand: all of it, or for a huge output its
// beginning (a lexical error of the interpreter comes before what follows it) and its end.
function messageText(bytes) {
  const decode = (b) => new TextDecoder().decode(b);
  if (bytes.length <= 4 * MESSAGE_HEAD) return decode(bytes);
  return `${decode(bytes.subarray(0, MESSAGE_HEAD))}\n${decode(bytes.subarray(bytes.length - 65536))}`;
}

function clearSteps() {
  stepping = null;
  ui.stepsPanel.hidden = true;
  ui.stepView.replaceChildren();
  output.mark(0, 0);
}

// Runs the program once more under `steps` for the events of all the output the Output pane
// shows (up to the cap, or what a stopped run printed), and shows their steps, built batch by
// batch as the events arrive. Stop meanwhile ends the reading: the steps built so far are shown.
async function showSteps(choice, result, source, req, id) {
  const program = choice.startsWith('velt') ? 'velt' : choice;
  const stepper = program === 'velt' ? veltStepper() : interpStepper();
  const words = ui.status.textContent;
  ui.status.textContent = `${words} — reading the steps…`;
  ui.status.dataset.state = 'steps';
  ui.stop.disabled = false;
  let message = null; // the first message, the one the error line under the editor tells
  const got = await runner.run(
    { ...req, events: { until: result.bytes.length, max: MAX_EVENTS } },
    null,
    (events) => {
      message ??= events.find((e) => e.event === 'message');
      stepper.add(events);
    },
  );
  if (id !== runCount) return;
  ui.status.textContent = got.stopped ? `${words} — reading the steps stopped` : words;
  // The status is drawn before the first step, in a task of its own.
  await new Promise((resolve) => setTimeout(resolve));
  if (id !== runCount) return;
  const trace = stepper.trace();
  const place = byteOffsets(source);
  markError(program, trace, message, place);
  if (!trace.steps.length) return;
  const byCount = got.cutBy === 'count';
  const ending = endingOf(program, result, byCount && !result.stopped);
  stepping = {
    trace,
    draw: program === 'velt' ? drawVeltStep : drawInterpStep,
    index: 0,
    source,
    place,
    bytes: new TextEncoder().encode(source),
    program,
    ending: got.stopped
      ? `the steps end here, where Stop ended their reading; the run itself went on: ${ending}`
      : ending,
  };
  const first = `its first ${MAX_EVENTS.toLocaleString('en')} events`;
  ui.stepNote.textContent = got.stopped
    ? `Stop ended the reading of the steps: these are the steps of the first ${size(trace.steps.at(-1).outTo)} of the output.`
    : result.stopped
      ? `The run was stopped: these are the steps of what it printed before Stop${byCount ? `, ${first}` : ''}.`
      : byCount
        ? `Only the beginning of the run is stepped through: ${first}.`
        : result.cut
          ? `The run was stopped at the output cap: these are the steps of the ${size(OUTPUT_CAP)} it printed.`
          : '';
  ui.slider.max = String(trace.steps.length - 1);
  // The larger unit to step by: velt's shunting-yard steps, the interpreter's statements.
  const part = program === 'velt' ? 'yard step' : 'statement';
  for (const n of document.querySelectorAll('.jumps .part')) n.textContent = part;
  ui.partPrev.setAttribute('aria-label', `previous ${part}`);
  ui.partNext.setAttribute('aria-label', `next ${part}`);
  ui.stepsPanel.hidden = false;
  goTo(0);
}

// A syntax error names the current token: it is marked where it was read, which is where the
// message's line counter may not be (after a line break the lexer already passed).
function markError(program, trace, message, place) {
  const token = trace.lastToken;
  if (!lastError || message?.kind !== 'syntax' || !token) return;
  const line = program === 'velt' ? token.line : token.line + 1;
  lastError = { ...lastError, line, from: place(token.start), to: place(token.end) };
  ui.error.firstChild.textContent = `line ${line}: ${lastError.message}`;
  editor.mark({ error: lastError });
}

// The step's place in the program: its token's line and exact range.
function placeOf(step) {
  const token = step.token;
  if (!token) return null;
  const line = stepping.program === 'velt' ? token.line : token.line + 1;
  return { line, from: stepping.place(token.start), to: stepping.place(token.end) };
}

// The bytes the step printed, highlighted in the Output pane and scrolled into view there.
function markOutput(step) {
  output.mark(step.outFrom, step.outTo);
}

function chooseNode(id) {
  if (!stepping || stepping.source !== editor.text) return;
  const step = stepping.trace.steps[stepping.index];
  const r = stepping.trace.tree.range(id, step.tree.count);
  const node = r ? { from: stepping.place(r.start), to: stepping.place(r.end) } : null;
  editor.mark({ error: lastError, step: placeOf(step), node });
  const name = stepping.trace.tree.nodes[id].routine;
  ui.announce.textContent = r
    ? `${name} covers the marked part of the program.`
    : `${name} has read no token yet.`;
}

function goTo(i) {
  if (!stepping) return;
  const steps = stepping.trace.steps;
  stepping.index = Math.max(0, Math.min(steps.length - 1, i));
  const step = steps[stepping.index];
  const last = stepping.index === steps.length - 1;
  const label = `step ${stepping.index + 1} of ${steps.length}`;
  ui.slider.value = String(stepping.index);
  ui.stepLabel.textContent = label;
  const summary = stepping.draw(ui.stepView, stepping.trace, step, {
    ending: last ? stepping.ending : null,
    onChoose: chooseNode,
    bytes: stepping.bytes,
    tables: stepping.program === 'velt' ? tables.velt : tables.interp,
  });
  ui.slider.setAttribute('aria-valuetext', label);
  ui.announce.textContent = `${label}: ${summary}${last ? `. The run ended: ${stepping.ending}` : ''}`;
  editor.mark({ error: lastError, step: placeOf(step) });
  markOutput(step);
}

// The nearest step in the direction that starts what `starts` picks, if any.
function jump(direction, starts) {
  if (!stepping) return;
  const steps = stepping.trace.steps;
  for (let i = stepping.index + direction; i >= 0 && i < steps.length; i += direction) {
    if (starts(steps, i)) return goTo(i);
  }
  ui.announce.textContent = `No ${direction > 0 ? 'later' : 'earlier'} one.`;
}

// A token's first step is the first that has it current; the previous token's first step is
// the one before the current token's first step that starts a token.
const startsToken = (steps, i) => i === 0 || steps[i].token !== steps[i - 1].token;
function tokenStep(direction) {
  if (!stepping) return;
  if (direction > 0) return jump(1, startsToken);
  const steps = stepping.trace.steps;
  let i = stepping.index;
  while (i > 0 && !startsToken(steps, i)) i--;
  for (i--; i >= 0; i--) if (startsToken(steps, i)) return goTo(i);
  ui.announce.textContent = 'No earlier one.';
}
const startsPart = (steps, i) =>
  steps[i].kind === (stepping.program === 'velt' ? 'yard' : 'statement');

// The first step of the token at the position, or else of the line, while the program is the
// one that ran.
function goToPlace(line, pos) {
  if (!stepping || stepping.source !== editor.text) return;
  const steps = stepping.trace.steps;
  let i = steps.findIndex((s) => {
    const p = placeOf(s);
    return p && p.from <= pos && pos < p.to;
  });
  if (i < 0) i = steps.findIndex((s) => placeOf(s)?.line === line);
  if (i >= 0) goTo(i);
  else ui.announce.textContent = `No step comes from line ${line}.`;
}

ui.run.addEventListener('click', run);
ui.stop.addEventListener('click', () => runner.stop());
ui.stepStopped.addEventListener('click', async () => {
  if (!stoppedRun) return;
  const { choice, result, source, req, id } = stoppedRun;
  ui.stoppedOffer.hidden = true;
  await showSteps(choice, result, source, req, id);
  if (id !== runCount) return;
  ui.status.dataset.state = 'done';
  ui.stop.disabled = true;
  if (stepping) ui.first.focus();
});
// Ctrl+Enter (Cmd+Enter) runs from anywhere, the editor included: taken before the editor's
// own key handling, which would insert a line.
window.addEventListener(
  'keydown',
  (e) => {
    if (e.key !== 'Enter' || !(e.ctrlKey || e.metaKey) || e.altKey || e.shiftKey) return;
    e.preventDefault();
    e.stopPropagation();
    run();
  },
  { capture: true },
);
ui.choice.addEventListener('change', () => keeping.changed({ edited: false }));
ui.stdin.addEventListener('input', () => keeping.changed({ edited: false }));
ui.slider.addEventListener('input', () => goTo(Number(ui.slider.value)));
ui.first.addEventListener('click', () => goTo(0));
ui.prev.addEventListener('click', () => goTo(stepping.index - 1));
ui.next.addEventListener('click', () => goTo(stepping.index + 1));
ui.last.addEventListener('click', () => goTo(Infinity));
ui.tokenPrev.addEventListener('click', () => tokenStep(-1));
ui.tokenNext.addEventListener('click', () => tokenStep(1));
ui.partPrev.addEventListener('click', () => jump(-1, startsPart));
ui.partNext.addEventListener('click', () => jump(1, startsPart));
document.addEventListener('keydown', (e) => {
  // The editor, the boxes and the slider keep their own keys.
  if (!stepping || e.target.closest?.('.cm-editor, textarea, select, input')) return;
  if (e.key === 'ArrowRight') goTo(stepping.index + 1);
  else if (e.key === 'ArrowLeft') goTo(stepping.index - 1);
  else if (e.key === 'Home') goTo(0);
  else if (e.key === 'End') goTo(Infinity);
  else return;
  e.preventDefault();
});
ui.example.addEventListener('change', () => {
  const ex = examples[Number(ui.example.value)];
  if (!ex) return;
  keeping.replace(
    { choice: ex.choice, source: ex.source, stdin: ex.stdin },
    `Example ${ex.name} loaded.`,
  );
});
window.addEventListener('hashchange', () => {
  const s = decodeState(location.hash);
  if (s) {
    apply(s);
    run();
  }
});

async function start() {
  [examples, tables] = await Promise.all(
    ['examples.json', 'tables.json'].map(async (f) => (await fetch(f)).json()),
  );
  ui.example.append(new Option('Examples…', ''));
  examples.forEach((ex, i) => ui.example.append(new Option(ex.name, String(i))));
  const linked = decodeState(location.hash);
  const first = examples[0];
  const initial = keeping.initial(
    linked,
    first && { choice: first.choice, source: first.source, stdin: first.stdin },
  );
  if (initial) apply(initial);
  // A shared link opens with its output shown, as its sender saw it.
  if (linked) await run();
  document.body.dataset.ready = 'yes';
}
// Ours is the whole output of the last run, as bytes decoded the way the Output pane shows them.
mountCompare(
  { input: $('compare-input'), button: $('compare-run'), result: $('compare-result') },
  () => (playground.lastRun ? new TextDecoder().decode(playground.lastRun.bytes) : null),
);
start();
