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
  // Every import is called through a function of our own. Called straight from the module,
  // node (20) crashed with a segmentation fault at the program's exit, after all its output,
  // once a run had grown its memory to some tens of megabytes: a long expression's tokens.
  const imports = wasi.getImportObject();
  for (const ns of Object.values(imports))
    for (const [name, f] of Object.entries(ns)) ns[name] = (...a) => f(...a);
  const instance = await WebAssembly.instantiate(module, imports);
  // start() returns the status given to exit, and nothing when main returns 0 without it.
  return wasi.start(instance) ?? 0;
}
