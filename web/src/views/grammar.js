// The grammar beside the steps: every production, one per routine, as the programs' own table
// lists them (tables.json, written by the build from steps --tables). The production of the
// innermost routine open is the one being read; the routines open above it are the path to
// it from the start routine, as the tree of the descent shows them.
import { el } from './common.js';

export function grammarPanel(productions, tree, snap) {
  if (!productions?.length) return document.createDocumentFragment();
  const path = tree
    .path(snap.open)
    .slice(1)
    .map((id) => tree.nodes[id].routine);
  const reading = path.at(-1);
  const onPath = new Set(path);
  const list = el('ol', { class: 'productions' });
  for (const p of productions) {
    const cls = p.routine === reading ? 'reading' : onPath.has(p.routine) ? 'on-path' : '';
    const item = el('li', { 'data-routine': p.routine }, el('code', { text: p.production }));
    if (cls) item.className = cls;
    if (cls === 'reading') item.setAttribute('aria-current', 'step');
    list.append(item);
  }
  // A tail routine nests once a round: a run of it shows once, with its count.
  const shownPath = [];
  for (const r of path) {
    const last = shownPath.at(-1);
    if (last?.routine === r) last.n++;
    else shownPath.push({ routine: r, n: 1 });
  }
  return el(
    'section',
    { class: 'grammar' },
    el('h3', { text: 'Grammar (the production being read is marked)' }),
    el(
      'p',
      { class: 'grammar-path' },
      el('strong', { text: 'Path: ' }),
      path.length
        ? shownPath.map((p) => (p.n > 1 ? `${p.routine} ×${p.n}` : p.routine)).join(' › ')
        : 'no routine open',
    ),
    list,
  );
}
