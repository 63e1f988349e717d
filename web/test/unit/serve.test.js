// The server sends what the build compressed, as the browser's Accept-Encoding allows, and
// nothing outside the site. Needs the built site (scripts/web-build).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { readFileSync } from 'node:fs';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { serve, accepted } from '../../serve.mjs';

function get(port, path, encoding) {
  return new Promise((resolve, reject) => {
    const headers = encoding === undefined ? {} : { 'accept-encoding': encoding };
    request({ host: '127.0.0.1', port, path, headers }, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => resolve({ res, body: Buffer.concat(parts) }));
    })
      .on('error', reject)
      .end();
  });
}

test('Accept-Encoding: names, weights and refusals', () => {
  const cases = [
    ['', []],
    ['gzip, deflate, br', ['gzip', 'deflate', 'br']],
    ['br;q=0, gzip;q=0.5', ['gzip']],
    ['BR ; q=1.0 ,identity', ['br', 'identity']],
    ['*', ['*']],
  ];
  for (const [header, names] of cases) assert.deepEqual([...accepted(header)].sort(), names.sort());
});

test('each file comes as the browser accepts it, and decodes to the built file', async () => {
  const server = await serve(0);
  const { port } = server.address();
  try {
    const raw = readFileSync(new URL('../../dist/main.js', import.meta.url));
    const decode = { br: brotliDecompressSync, gzip: gunzipSync, none: (b) => b };
    for (const [header, encoding] of [
      ['gzip, deflate, br, zstd', 'br'],
      ['gzip', 'gzip'],
      ['br;q=0, gzip', 'gzip'],
      ['identity', 'none'],
      [undefined, 'none'],
    ]) {
      const { res, body } = await get(port, '/main.js', header);
      assert.equal(res.statusCode, 200);
      assert.equal(res.headers['content-encoding'] ?? 'none', encoding, String(header));
      assert.equal(res.headers.vary, 'accept-encoding');
      assert.ok(decode[encoding](body).equals(raw), `${header}: the same bytes`);
    }
    assert.equal(
      (await get(port, '/', 'br')).res.headers['content-type'],
      'text/html; charset=utf-8',
    );
    assert.equal((await get(port, '/nothing.js', 'br')).res.statusCode, 404);
    // Outside the site, through an escaped slash, also into a folder named like the site's.
    for (const path of ['/..%2fpackage.json', '/..%2fdist-other%2fx.js'])
      assert.equal((await get(port, path)).res.statusCode, 403, path);
  } finally {
    await new Promise((r) => server.close(r));
  }
});
