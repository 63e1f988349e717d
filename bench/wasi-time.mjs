// Runs a WebAssembly program as a WASI command under node (as tests/wasm/wasi-run.mjs does)
// and appends to TIME_FILE the seconds from reading the module to the program's exit: the
// cost of one run without node's own start, which a page that keeps node-free workers around
// never pays per run.
//   node wasi-time.mjs TIME_FILE PROGRAM.wasm [ARG...]
import { appendFileSync, readFileSync } from 'node:fs';
import { basename } from 'node:path';
import { WASI } from 'node:wasi';

// The global process only: importing 'node:process' touches process.stdout, which switches a
// piped standard output to non-blocking, and the program's writes then fail with EAGAIN
// whenever the reader falls behind, losing output.

const [timeFile, file, ...args] = process.argv.slice(2);
const start = process.hrtime.bigint();
const wasi = new WASI({
  version: 'preview1',
  args: [basename(file, '.wasm'), ...args],
  env: {},
  preopens: { '.': process.cwd() },
  returnOnExit: true,
});
const module = await WebAssembly.compile(readFileSync(file));
const instance = await WebAssembly.instantiate(module, wasi.getImportObject());
process.exitCode = wasi.start(instance) ?? 0;
appendFileSync(timeFile, `${Number(process.hrtime.bigint() - start) / 1e9}\n`);
