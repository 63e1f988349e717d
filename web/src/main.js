// The playground page: wires the editor, the runner, the trace readers and the step views.
import { createEditor } from './editor.js';
import { Runner, OUTPUT_CAP } from './runner.js';
import { readVeltTrace } from './trace/velt.js';
import { readPelvoTrace } from './trace/pelvo.js';
import { locateSteps, veltRawForm, plainRawForm } from './trace/locate.js';
import { drawVeltStep } from './views/velt.js';
import { drawPelvoStep } from './views/pelvo.js';
import { statusInWords, errorLocation } from './status.js';
import { CHOICES, encodeState, decodeState, saveLast, loadLast } from './link.js';
import { inEnglish } from './glossary.js';
import { el } from './views/common.js';
import { mountCompare } from './compare.js';

// Stepping reads the output into steps that each copy the state; beyond this much output (a
// program whose output grows with the square of its length) only the beginning is stepped.
const STEP_LIMIT = 2 * 1024 * 1024;

const $ = (id) => document.getElementById(id);
const ui = {
  example: $('example'),
  choice: $('choice'),
  run: $('run'),
  stop: $('stop'),
  link: $('link'),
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
  stoppedOffer: $('stopped-offer'),
  stepStopped: $('step-stopped'),
};

const runner = new Runner(new URL('./worker.js', import.meta.url));
const editor = createEditor($('editor'), {
  onChange: () => remember(),
  onLineClick: (line) => goToLine(line),
});
let examples = [];
let stepping = null; // { trace, draw, index, source, ending }
let lastError = null;
let stoppedRun = null; // what a stopped run printed, until the next run: { choice, result, source }
let runCount = 0; // the latest run; a run that a newer one replaced leaves the page alone

for (const c of CHOICES) ui.choice.append(new Option(c, c));

function state() {
  return { choice: ui.choice.value, source: editor.text, stdin: ui.stdin.value };
}

// The address follows every edit only while the program is small: a megabyte in the address
// makes the browser slow at each change. A larger one gets its link from the Link button.
const LIVE_LINK_LIMIT = 64 * 1024;
const STORE_LIMIT = 1024 * 1024;

let rememberTimer = 0;
function remember() {
  clearTimeout(rememberTimer);
  rememberTimer = setTimeout(() => {
    const s = state();
    if (s.source.length <= STORE_LIMIT) saveLast(s);
    const small = s.source.length + s.stdin.length <= LIVE_LINK_LIMIT;
    history.replaceState(
      null,
      '',
      `${location.pathname}${location.search}${small ? `#${encodeState(s)}` : ''}`,
    );
  }, 300);
}

function apply(s) {
  ui.choice.value = CHOICES.includes(s.choice) ? s.choice : 'velt';
  editor.text = s.source;
  ui.stdin.value = s.stdin ?? '';
}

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

const playground = { lastRun: null, editor, runs: 0 };
window.playground = playground;

// Run stays enabled while a run goes on (pressing it again starts afresh), so that the focus
// stays on it; the control that had the focus gets it back once the run has redrawn the page.
async function run() {
  const req = request();
  const choice = ui.choice.value;
  const id = ++runCount;
  const focused = document.activeElement;
  remember();
  ui.output.textContent = '';
  ui.note.hidden = true;
  ui.error.textContent = '';
  ui.status.textContent = 'running…';
  ui.status.dataset.state = 'running';
  ui.stop.disabled = false;
  ui.stoppedOffer.hidden = true;
  stoppedRun = null;
  clearSteps();
  editor.mark();
  const decoder = new TextDecoder();
  const started = performance.now();
  let firstOutput = null;
  const result = await runner.run(req, (chunk) => {
    if (firstOutput === null) firstOutput = performance.now() - started;
    ui.output.append(decoder.decode(chunk, { stream: true }));
  });
  if (id !== runCount) return;
  ui.output.append(decoder.decode());
  ui.stop.disabled = true;
  const elapsed = performance.now() - started;
  playground.runs++;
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
    if (choice !== 'tamburk' && result.bytes.length) {
      stoppedRun = { choice, result, source: editor.text };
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
  ui.status.dataset.state = 'done';

  lastError =
    result.cut || result.stopped ? null : errorLocation(req.program, messageText(result.bytes));
  if (lastError) {
    ui.error.textContent = `line ${lastError.line}${lastError.column ? `, column ${lastError.column}` : ''}: ${lastError.message}`;
    const english = inEnglish(lastError.message);
    if (english)
      ui.error.append(el('span', { class: 'in-english', text: `In English: ${english}` }));
  }
  editor.mark({ error: lastError });
  if (!result.stopped) showSteps(choice, result, editor.text);
  restoreFocus(focused);
}

function restoreFocus(focused) {
  if (document.activeElement && document.activeElement !== document.body) return;
  const usable = focused?.isConnected && !focused.disabled && focused.offsetParent !== null;
  (usable ? focused : ui.run).focus();
}

// What ended the run, in words, for its last step.
function endingOf(program, result, partial) {
  if (result.stopped) return 'stopped with Stop; the steps are those of what it had printed.';
  if (result.cut) {
    return partial
      ? `it went on past the ${STEP_LIMIT / 1024 / 1024} MB stepped through, and was stopped at the output cap.`
      : 'it was stopped at the output cap.';
  }
  if (partial)
    return `it went on past the first ${STEP_LIMIT / 1024 / 1024} MB, which are stepped through.`;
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
  if (bytes.length <= 4 * STEP_LIMIT) return decode(bytes);
  return `${decode(bytes.subarray(0, STEP_LIMIT))}\n${decode(bytes.subarray(bytes.length - 65536))}`;
}

function clearSteps() {
  stepping = null;
  ui.stepsPanel.hidden = true;
  ui.stepView.replaceChildren();
}

function showSteps(choice, result, source) {
  if (choice === 'tamburk') return;
  let bytes = result.bytes;
  let partial = false;
  if (bytes.length > STEP_LIMIT || result.stopped) {
    // Cut at a line end so that no line is read half.
    let end = Math.min(bytes.length, STEP_LIMIT);
    while (end > 0 && bytes[end - 1] !== 10) end--;
    bytes = bytes.subarray(0, end);
    partial = result.bytes.length > STEP_LIMIT;
  }
  const text = new TextDecoder().decode(bytes);
  const veltRun = choice.startsWith('velt');
  const trace = veltRun ? readVeltTrace(text) : readPelvoTrace(text);
  locateSteps(source, trace.steps, veltRun ? veltRawForm : plainRawForm);
  if (!trace.steps.length) return;
  stepping = {
    trace,
    draw: veltRun ? drawVeltStep : drawPelvoStep,
    index: 0,
    source,
    ending: endingOf(veltRun ? 'velt' : choice, result, partial),
  };
  ui.stepNote.textContent = result.stopped
    ? 'The run was stopped: these are the steps of what it printed before Stop.'
    : partial
      ? `Only the first ${STEP_LIMIT / 1024 / 1024} MB of the output are stepped through.`
      : '';
  ui.slider.max = String(trace.steps.length - 1);
  ui.stepsPanel.hidden = false;
  goTo(0);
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
  });
  ui.slider.setAttribute('aria-valuetext', label);
  ui.announce.textContent = `${label}: ${summary}${last ? `. The run ended: ${stepping.ending}` : ''}`;
  editor.mark({ error: lastError, step: step.line });
}

// The first step whose token came from the line, while the program is the one that ran.
function goToLine(line) {
  if (!stepping || stepping.source !== editor.text) return;
  const i = stepping.trace.steps.findIndex((s) => s.line === line);
  if (i >= 0) goTo(i);
  else ui.announce.textContent = `No step comes from line ${line}.`;
}

ui.run.addEventListener('click', run);
ui.stop.addEventListener('click', () => runner.stop());
ui.stepStopped.addEventListener('click', () => {
  if (!stoppedRun) return;
  const { choice, result, source } = stoppedRun;
  ui.stoppedOffer.hidden = true;
  showSteps(choice, result, source);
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
ui.choice.addEventListener('change', remember);
ui.stdin.addEventListener('input', remember);
ui.slider.addEventListener('input', () => goTo(Number(ui.slider.value)));
ui.first.addEventListener('click', () => goTo(0));
ui.prev.addEventListener('click', () => goTo(stepping.index - 1));
ui.next.addEventListener('click', () => goTo(stepping.index + 1));
ui.last.addEventListener('click', () => goTo(Infinity));
ui.link.addEventListener('click', async () => {
  const url = `${location.origin}${location.pathname}#${encodeState(state())}`;
  history.replaceState(null, '', url);
  try {
    await navigator.clipboard.writeText(url);
    ui.link.textContent = 'Link copied';
  } catch {
    ui.link.textContent = 'Link in the address bar';
  }
  setTimeout(() => {
    ui.link.textContent = 'Link';
  }, 1500);
});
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
  apply({ choice: ex.choice, source: ex.source, stdin: ex.stdin });
  remember();
});
window.addEventListener('hashchange', () => {
  const s = decodeState(location.hash);
  if (s) {
    apply(s);
    run();
  }
});

async function start() {
  examples = await (await fetch('examples.json')).json();
  ui.example.append(new Option('Examples…', ''));
  examples.forEach((ex, i) => ui.example.append(new Option(ex.name, String(i))));
  const linked = decodeState(location.hash);
  const initial =
    linked ??
    loadLast() ??
    (examples[0] && {
      choice: examples[0].choice,
      source: examples[0].source,
      stdin: examples[0].stdin,
    });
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
