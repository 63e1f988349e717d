// Runs one program per request as a WASI command: a fresh WebAssembly instance each time, its
// files and standard input in memory, its exit status taken from its exit. Output is passed on
// in chunks as it comes, and the run is cut off when it passes the cap.
//
// A request with `events` runs the program under `steps` instead, which writes what the program
// does as JSON Lines. The lines are read here, so that the page receives the events as objects
// and never parses megabytes of text on its own thread; the program's output among them is left
// out, as the page has it from the plain run. The events go in small batches, each of which the
// page turns into steps in a short task of its own. The run is cut off once the events pass the
// output offset the page steps through (`events.until`) or their count passes `events.max`, and
// the page is told which (`cutBy`).
import { concat } from './bytes.js';
import { loadProgram, runCommand } from './wasi.js';

class OutputCapped extends Error {}

// A batch ends at this many events or this many bytes of their lines, whichever comes first:
// the page's time to receive a batch and build its steps grows with both.
const BATCH = 500;
const BATCH_BYTES = 64 * 1024;
const LEXER_STATES = 32;

// The JSON Lines of `steps`, read as they come: complete lines are parsed, batches posted.
function eventReader(id, { until, max }) {
  const decoder = new TextDecoder();
  let rest = '';
  let batch = [];
  let batchBytes = 0;
  let count = 0;
  let cutBy = null;
  const post = () => {
    if (batch.length) postMessage({ id, type: 'events', events: batch });
    batch = [];
    batchBytes = 0;
  };
  const write = (bytes) => {
    const text = rest + decoder.decode(bytes, { stream: true });
    const lines = text.split('\n');
    rest = lines.pop();
    for (const line of lines) {
      const e = JSON.parse(line);
      if (e.event === 'output') continue;
      // The lexer view shows the first states of a token; a long string keeps up to 256.
      if (e.states?.length > LEXER_STATES) {
        e.states = e.states.slice(0, LEXER_STATES);
        e.states_cut = true;
      }
      if (e.event === 'format' && (e.name !== 'steps' || e.version !== 1)) {
        throw new Error(`events in an unknown format: ${line}`);
      }
      // An event past the limit belongs to output the page does not step through.
      if ((e.out !== undefined && e.out > until) || count >= max) {
        cutBy = count >= max ? 'count' : 'output';
        post();
        throw new OutputCapped();
      }
      batch.push(e);
      batchBytes += line.length;
      count++;
      if (batch.length >= BATCH || batchBytes >= BATCH_BYTES) post();
    }
  };
  return { write, post, cutBy: () => cutBy };
}

async function run({ id, program, args, files, stdin, cap, events }) {
  const reader = events ? eventReader(id, events) : null;
  if (reader) {
    args = [program, ...args];
    program = 'steps';
  }
  const module = await loadProgram(program);
  let total = 0;
  let pending = [];
  let pendingSize = 0;
  let lastFlush = 0;
  let cut = false;
  const flush = () => {
    if (!pendingSize) return;
    const chunk = concat(pending, pendingSize);
    pending = [];
    pendingSize = 0;
    lastFlush = performance.now();
    postMessage({ id, type: 'output', chunk }, [chunk.buffer]);
  };
  const onOutput = (bytes) => {
    if (reader) {
      reader.write(bytes);
      return;
    }
    let b = bytes;
    if (total + b.length > cap) {
      b = b.subarray(0, cap - total);
      cut = true;
    }
    total += b.length;
    pending.push(b.slice());
    pendingSize += b.length;
    // The first bytes go at once; later ones in batches, so the page is not flooded.
    if (lastFlush === 0 || performance.now() - lastFlush > 50 || pendingSize > 1 << 20) flush();
    if (cut) throw new OutputCapped();
  };
  let status = null;
  let error = null;
  try {
    status = await runCommand(module, [program, ...args], { files, stdin, onOutput });
  } catch (e) {
    if (!(e instanceof OutputCapped)) error = String(e?.message ?? e);
  }
  flush();
  reader?.post();
  const cutBy = reader?.cutBy() ?? null;
  postMessage({ id, type: 'done', status, cut: cut || !!cutBy, cutBy, total, error });
}

self.onmessage = (event) => {
  run(event.data).catch((e) => {
    postMessage({ id: event.data.id, type: 'done', status: null, cut: false, error: String(e) });
  });
};
