// Output arrives in pieces (from the program, then from the worker); this joins them.
export function concat(parts, size) {
  const all = new Uint8Array(size);
  let at = 0;
  for (const p of parts) {
    all.set(p, at);
    at += p.length;
  }
  return all;
}
