// The site's WebAssembly programs run as WASI commands inside a worker: each module is fetched
// and compiled once per worker, and each run is a fresh instance with its files and standard
// input in memory.
import { WASI, File, OpenFile, ConsoleStdout, PreopenDirectory } from '@bjorn3/browser_wasi_shim';

const modules = new Map();

// The compiled module of wasm/NAME.wasm; one that failed to load is fetched again next time.
export function loadProgram(name) {
  if (!modules.has(name)) {
    const module = WebAssembly.compileStreaming(
      fetch(new URL(`wasm/${name}.wasm`, self.location.href)),
    );
    module.catch(() => modules.delete(name));
    modules.set(name, module);
  }
  return modules.get(name);
}

// Runs the module with argv, the files ([name, bytes]) in its working directory and stdin as
// its standard input; its standard output goes to onOutput as it is written, its standard
// error nowhere. Returns the exit status; what onOutput throws ends the run and is thrown.
export async function runCommand(module, argv, { files = [], stdin = new Uint8Array(), onOutput }) {
  const dir = new PreopenDirectory(
    '.',
    files.map(([name, bytes]) => [name, new File(bytes)]),
  );
  const wasi = new WASI(
    argv,
    [],
    [new OpenFile(new File(stdin)), new ConsoleStdout(onOutput), new ConsoleStdout(() => {}), dir],
    // The shim logs every call to the console unless told not to.
    { debug: false },
  );
  const instance = await WebAssembly.instantiate(module, {
    wasi_snapshot_preview1: wasi.wasiImport,
  });
  return wasi.start(instance);
}
