// Builds the static site into dist/: the bundled page and worker, the examples, and the
// WebAssembly programs from the given build directory.
//   node build.mjs [WASM_BUILD_DIR]   (default ../build/wasm)
import { build } from 'esbuild';
import {
  copyFileSync,
  mkdirSync,
  readFileSync,
  readdirSync,
  rmSync,
  writeFileSync,
  existsSync,
} from 'node:fs';
import { join, dirname } from 'node:path';
import { spawnSync } from 'node:child_process';
import { brotliCompressSync, gzipSync, constants } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..');
const wasmDir = process.argv[2] ?? join(root, 'build', 'wasm');
const dist = join(here, 'dist');
// Afresh each time: a compressed copy of a file that is gone would still be served.
rmSync(dist, { recursive: true, force: true });
mkdirSync(join(dist, 'wasm'), { recursive: true });

await build({
  entryPoints: {
    main: join(here, 'src/main.js'),
    worker: join(here, 'src/worker.js'),
    'highlight-worker': join(here, 'src/highlight-worker.js'),
  },
  bundle: true,
  format: 'esm',
  target: 'es2022',
  minify: true,
  sourcemap: true,
  outdir: dist,
  logLevel: 'warning',
});
for (const f of ['index.html', 'style.css']) copyFileSync(join(here, 'src', f), join(dist, f));

for (const [program, sub] of [
  ['velt', 'checker'],
  ['tamburk', 'interp'],
  ['pelvo', 'interp'],
  ['steps', 'steps'],
]) {
  const from = join(wasmDir, sub, `${program}.wasm`);
  if (!existsSync(from)) throw new Error(`missing ${from}: build the wasm preset first`);
  copyFileSync(from, join(dist, 'wasm', `${program}.wasm`));
}

// The grammar and the lexers' automata, as the programs' own tables tell them (steps
// --tables, run here through node's WASI): the page draws them, it never copies them.
const tables = {};
for (const which of ['velt', 'interp']) {
  const r = spawnSync(
    process.execPath,
    [
      '--no-warnings',
      join(root, 'tests', 'wasm', 'wasi-run.mjs'),
      join(dist, 'wasm', 'steps.wasm'),
      '--tables',
      which,
    ],
    { encoding: 'latin1', maxBuffer: 1 << 26 },
  );
  if (r.status !== 0) throw new Error(`steps --tables ${which} failed: ${r.stderr}`);
  tables[which] = JSON.parse(r.stdout);
}
writeFileSync(join(dist, 'tables.json'), JSON.stringify(tables));

// The examples of both languages, as the page offers them.
const examples = [];
const exDir = join(root, 'examples');
for (const f of readdirSync(exDir)
  .filter((n) => n.endsWith('.velt'))
  .sort()) {
  const source = readFileSync(join(exDir, f), 'utf8');
  examples.push({ name: `velt: ${f}`, choice: 'velt', source, stdin: '', file: `examples/${f}` });
  examples.push({
    name: `velt --debug: ${f}`,
    choice: 'velt --debug',
    source,
    stdin: '',
    file: `examples/${f}`,
  });
}
const interp = join(exDir, 'interp');
if (existsSync(join(interp, 'komando1'))) {
  const source = readFileSync(join(interp, 'komando1'), 'utf8');
  const stdin = existsSync(join(interp, 'input'))
    ? readFileSync(join(interp, 'input'), 'utf8')
    : '';
  for (const choice of ['tamburk', 'pelvo']) {
    examples.push({
      name: `${choice}: interp/komando1`,
      choice,
      source,
      stdin,
      file: 'examples/interp/komando1',
    });
  }
}
writeFileSync(join(dist, 'examples.json'), JSON.stringify(examples));

// Every file the page fetches, also compressed with brotli and gzip once here, so that the
// server only chooses (serve.mjs) and the first load stays small over the wire. The source
// maps are fetched only by a developer's tools.
function precompress(dir) {
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) {
      precompress(path);
      continue;
    }
    if (!/\.(html|css|js|json|wasm)$/.test(entry.name)) continue;
    const body = readFileSync(path);
    const brotli = brotliCompressSync(body, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
        [constants.BROTLI_PARAM_SIZE_HINT]: body.length,
      },
    });
    writeFileSync(`${path}.br`, brotli);
    writeFileSync(`${path}.gz`, gzipSync(body, { level: 9 }));
  }
}
precompress(dist);
console.log(`site built in ${dist}`);
