// Runs one program per request as a WASI command: a fresh WebAssembly instance each time, its
// files and standard input in memory, its exit status taken from its exit. Output is passed on
// in chunks as it comes, and the run is cut off when it passes the cap.
import { WASI, File, OpenFile, ConsoleStdout, PreopenDirectory } from '@bjorn3/browser_wasi_shim';
import { concat } from './bytes.js';

const modules = new Map();

function load(program) {
  if (!modules.has(program)) {
    modules.set(
      program,
      WebAssembly.compileStreaming(fetch(new URL(`wasm/${program}.wasm`, self.location.href))),
    );
  }
  return modules.get(program);
}

class OutputCapped extends Error {}

async function run({ id, program, args, files, stdin, cap }) {
  const module = await load(program);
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
  const stdout = new ConsoleStdout((bytes) => {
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
  });
  const stderr = new ConsoleStdout(() => {});
  const dir = new PreopenDirectory(
    '.',
    files.map(([name, bytes]) => [name, new File(bytes)]),
  );
  const wasi = new WASI(
    [program, ...args],
    [],
    [new OpenFile(new File(stdin)), stdout, stderr, dir],
    // The shim logs every call to the console unless told not to.
    { debug: false },
  );
  const instance = await WebAssembly.instantiate(module, {
    wasi_snapshot_preview1: wasi.wasiImport,
  });
  let status = null;
  let error = null;
  try {
    status = wasi.start(instance);
  } catch (e) {
    if (!(e instanceof OutputCapped)) error = String(e?.message ?? e);
  }
  flush();
  postMessage({ id, type: 'done', status, cut, total, error });
}

self.onmessage = (event) => {
  run(event.data).catch((e) => {
    postMessage({ id: event.data.id, type: 'done', status: null, cut: false, error: String(e) });
  });
};
