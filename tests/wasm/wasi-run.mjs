// Runs a WebAssembly program as a WASI command under node, the way a shell runs a native one,
// with the program's exit status as node's own.
//   node wasi-run.mjs PROGRAM.wasm [ARG...]
import { runWasi } from './wasi.mjs';

const [file, ...args] = process.argv.slice(2);
if (!file) {
  process.stderr.write('usage: node wasi-run.mjs PROGRAM.wasm [ARG...]\n');
  process.exit(2);
}
process.exitCode = await runWasi(file, args);
