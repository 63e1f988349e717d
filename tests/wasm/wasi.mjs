// One run of a WebAssembly program as a WASI command under node: its arguments, the process's
// standard input, output and error, the working directory preopened (so a relative file name
// such as tamburk's "komando1" or velt's program file is found). Returns the exit status.
// Only the global process is used: importing 'node:process' touches process.stdout, which
// switches a piped standard output to non-blocking, and the program's writes then fail with
// EAGAIN whenever the reader falls behind, losing output.
import { readFileSync } from 'node:fs';
import { basename } from 'node:path';
import { WASI } from 'node:wasi';

export async function runWasi(file, args) {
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
  return wasi.start(instance) ?? 0;
}
