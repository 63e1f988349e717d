// Serves the built site on 127.0.0.1 only. Prints the address once it listens.
//   node serve.mjs [PORT]   (0 or nothing: any free port)
// A file the build compressed (FILE.br, FILE.gz) is sent compressed when the browser accepts
// it, brotli first; the server itself never compresses.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { join, normalize, extname, dirname, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const dist = join(dirname(fileURLToPath(import.meta.url)), 'dist');
const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.map': 'application/json',
  '.png': 'image/png',
};
const ENCODINGS = [
  ['br', '.br'],
  ['gzip', '.gz'],
];

// The encodings an Accept-Encoding header allows, by name; `q=0` refuses one.
export function accepted(header = '') {
  const names = new Set();
  for (const part of header.split(',')) {
    const [name, ...params] = part
      .toLowerCase()
      .split(';')
      .map((p) => p.trim());
    const q = params.find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) names.add(name);
  }
  return names;
}

async function readBest(file, acceptHeader) {
  const ok = accepted(acceptHeader);
  for (const [name, suffix] of ENCODINGS) {
    if (!ok.has(name) && !ok.has('*')) continue;
    try {
      return { body: await readFile(file + suffix), encoding: name };
    } catch {
      // Not compressed at build time: the next encoding, or the file itself.
    }
  }
  return { body: await readFile(file), encoding: null };
}

export function serve(port = 0) {
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = normalize(join(dist, path.endsWith('/') ? `${path}index.html` : path));
    // An escaped slash makes a `..` that the address's own resolving leaves alone; a sibling
    // folder whose name begins like dist's must not pass either.
    if (!file.startsWith(dist + sep)) {
      res.writeHead(403).end();
      return;
    }
    try {
      const { body, encoding } = await readBest(file, req.headers['accept-encoding']);
      res.writeHead(200, {
        'content-type': TYPES[extname(file)] ?? 'application/octet-stream',
        'cache-control': 'no-store',
        vary: 'accept-encoding',
        ...(encoding ? { 'content-encoding': encoding } : {}),
      });
      res.end(body);
    } catch {
      res.writeHead(404).end('not found');
    }
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const server = await serve(Number(process.argv[2] ?? 0));
  console.log(`http://127.0.0.1:${server.address().port}/`);
}
