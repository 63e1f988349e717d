// The golden cases of the three programs: their programs, arguments and real outputs.
import { readFileSync, readdirSync, existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { join } from 'node:path';

export const GOLDEN = fileURLToPath(new URL('../../../tests/golden/', import.meta.url));

// Output bytes as a string with one character per byte, so no byte is lost or merged.
export function goldenCase(program, name) {
  const dir = join(GOLDEN, program, name);
  const read = (f) => (existsSync(join(dir, f)) ? readFileSync(join(dir, f), 'latin1') : null);
  const files = readdirSync(dir);
  const source = files.find((f) => f.endsWith('.velt') || f === 'komando1');
  return {
    dir,
    stdout: read('expected_stdout'),
    status: Number(read('expected_status')),
    args: read('args')?.split('\n').filter(Boolean) ?? [],
    source: source ? read(source) : null,
  };
}

export function goldenCases(program) {
  return readdirSync(join(GOLDEN, program)).filter((n) =>
    existsSync(join(GOLDEN, program, n, 'expected_stdout')),
  );
}
