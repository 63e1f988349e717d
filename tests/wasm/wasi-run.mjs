// Runs a WebAssembly program as a WASI command under node, the way a shell runs a native one:
// the same arguments, standard input, output and error, the working directory preopened (so a
// relative file name such as tamburk's "komando1" or velt's program file is found) and the
// program's exit status as node's own.
//   node wasi-run.mjs PROGRAM.wasm [ARG...]
import { readFileSync } from 'node:fs';
import { basename } from 'node:path';
import { WASI } from 'node:wasi';

// The global process only: importing 'node:process' touches process.stdout, which switches a
// piped standard output to non-blocking, and the program's writes then fail with EAGAIN
// whenever the reader falls behind, losing output.

const [file, ...args] = process.argv.slice(2);
if (!file) {
  process.stderr.write('usage: node wasi-run.mjs PROGRAM.wasm [ARG...]\n');
  process.exit(2);
}
const wasi = new WASI({
  version: 'preview1',
  args: [basename(file, '.wasm'), ...args],
  env: {},
  preopens: { '.': process.cwd() },
  returnOnExit: true,
});
const module = await WebAssembly.compile(readFileSync(file));
const instance = await WebAssembly.instantiate(module, wasi.getImportObject());
// start() returns the status given to exit, and nothing when main returns 0 without it.
process.exitCode = wasi.start(instance) ?? 0;
