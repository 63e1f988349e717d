// Runs a WebAssembly program as a WASI command under node (as tests/wasm/wasi-run.mjs does)
// and appends to TIME_FILE the seconds from reading the module to the program's exit: the
// cost of one run without node's own start, which a page that keeps node-free workers around
// never pays per run.
//   node wasi-time.mjs TIME_FILE PROGRAM.wasm [ARG...]
import { appendFileSync } from 'node:fs';
import { runWasi } from '../tests/wasm/wasi.mjs';

const [timeFile, file, ...args] = process.argv.slice(2);
const start = process.hrtime.bigint();
process.exitCode = await runWasi(file, args);
appendFileSync(timeFile, `${Number(process.hrtime.bigint() - start) / 1e9}\n`);
