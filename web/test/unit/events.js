// The events the step readers are tested on: the native `steps` program run on the golden
// cases (build/release, or NATIVE_DIR), read as the page's worker reads them.
import { spawnSync } from 'node:child_process';
import { readFileSync, existsSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { goldenCase } from './golden.js';

const root = fileURLToPath(new URL('../../../', import.meta.url));
const STEPS = join(process.env.NATIVE_DIR ?? join(root, 'build', 'release'), 'steps', 'steps');

// { events (without the output lines), output (one character per byte) } of a golden case;
// null for a case that needs more than its files (a setup, a limit, a special standard output).
export function goldenEvents(program, name) {
  const c = goldenCase(program, name);
  if (['setup', 'ulimit', 'stdout'].some((f) => existsSync(join(c.dir, f)))) return null;
  const stdin = existsSync(join(c.dir, 'stdin')) ? readFileSync(join(c.dir, 'stdin')) : '';
  const r = spawnSync(STEPS, [program, ...c.args], {
    cwd: c.dir,
    input: stdin,
    maxBuffer: 1 << 30,
    encoding: 'latin1',
  });
  if (r.error) throw r.error;
  const all = r.stdout
    .split('\n')
    .filter(Boolean)
    .map((l) => JSON.parse(l));
  return {
    ...c,
    events: all.filter((e) => e.event !== 'output'),
    output: all
      .filter((e) => e.event === 'output')
      .map((e) => e.text)
      .join(''),
  };
}
