// Finds, for the steps of a run, the program line their token came from. The traces name
// tokens but not their places, so each token is looked for in the program text after the one
// found before it: a fresh token after the previous token, a token named again at the same place.

function lineStarts(source) {
  const starts = [0];
  for (let i = 0; i < source.length; i++) if (source.charCodeAt(i) === 10) starts.push(i + 1);
  return starts;
}

function lineOf(starts, offset) {
  let lo = 0;
  let hi = starts.length - 1;
  while (lo < hi) {
    const mid = (lo + hi + 1) >> 1;
    if (starts[mid] <= offset) lo = mid;
    else hi = mid - 1;
  }
  return lo + 1;
}

const WORD = /[A-Za-z0-9_$]/;

function find(source, raw, from) {
  const wordStart = WORD.test(raw[0]);
  const wordEnd = WORD.test(raw[raw.length - 1]);
  let at = source.indexOf(raw, from);
  while (at >= 0) {
    const before = at > 0 ? source[at - 1] : '';
    const after = source[at + raw.length] ?? '';
    if (!(wordStart && before && WORD.test(before)) && !(wordEnd && after && WORD.test(after))) {
      return at;
    }
    at = source.indexOf(raw, at + 1);
  }
  return -1;
}

// How velt's tokens are written in a program: variables between dollar signs, strings in quotes.
export function veltRawForm(token) {
  if (token.type === 'promenna') return `$${token.text}$`;
  if (token.type === 'retezec') return `"${token.text}"`;
  return token.text;
}

// The interpreter's token texts are written as they stand.
export function plainRawForm(token) {
  return token.text;
}

// Gives every step a `line` (1-based, or null before the first located token).
export function locateSteps(source, steps, rawForm) {
  const starts = lineStarts(source);
  let lastStart = -1;
  let lastEnd = 0;
  let line = null;
  for (const step of steps) {
    const token = step.token;
    if (token && token.text !== '') {
      const raw = rawForm(token);
      const at = find(source, raw, token.fresh ? lastEnd : Math.max(lastStart, 0));
      if (at >= 0) {
        lastStart = at;
        lastEnd = at + raw.length;
        line = lineOf(starts, at);
      }
    }
    step.line = line;
  }
  return steps;
}
