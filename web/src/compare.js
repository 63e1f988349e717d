// "Compare with my output": a student pastes what their own implementation printed for the
// same program and input, and sees where it first parts from ours, line by line, side by side.
// The first difference is what matters: everything after it usually differs only because of it.

const CONTEXT = 2; // lines shown before and after the differing line

function lineAt(text, index) {
  const start = text.lastIndexOf('\n', index - 1) + 1;
  let end = text.indexOf('\n', start);
  if (end < 0) end = text.length;
  return { start, end };
}

// Lines of text around line number `line` (1-based), at most CONTEXT on each side.
function around(lines, line) {
  const first = Math.max(1, line - CONTEXT);
  const last = Math.min(lines.length, line + CONTEXT);
  const shown = [];
  for (let n = first; n <= last; n++) shown.push({ number: n, text: lines[n - 1] });
  return shown;
}

function splitLines(text) {
  // A final line end ends the last line; it does not begin an empty one.
  const lines = text.split('\n');
  if (lines.length > 1 && lines[lines.length - 1] === '') lines.pop();
  return lines;
}

// The first place where theirs differs from ours, or null when the two are the same text.
// line and column are 1-based; column counts characters of the line, so a missing or extra
// blank at the end of a line is found where it stands.
export function firstDifference(ours, theirs) {
  if (ours === theirs) return null;
  let i = 0;
  const n = Math.min(ours.length, theirs.length);
  while (i < n && ours[i] === theirs[i]) i++;
  const at = lineAt(i < ours.length ? ours : theirs, i);
  const line = ours.slice(0, i).split('\n').length;
  let kind = 'differs';
  if (i === ours.length) kind = 'longer';
  else if (i === theirs.length) kind = 'shorter';
  return {
    line,
    column: i - at.start + 1,
    kind,
    ours: around(splitLines(ours), line),
    theirs: around(splitLines(theirs), line),
  };
}

// Where a line's text is empty or ends in blanks, the difference may be invisible: blanks at
// the end are shown as middle dots and an empty line says so.
export function visible(text) {
  if (text === undefined) return '(no such line)';
  if (text === '') return '(empty line)';
  return text.replace(/ +$/, (blanks) => '·'.repeat(blanks.length));
}

export function describe(d) {
  if (d === null) return 'Same output, byte for byte.';
  const where = `line ${d.line}, column ${d.column}`;
  if (d.kind === 'longer') return `Your output goes on after ours ends (${where}).`;
  if (d.kind === 'shorter') return `Your output ends before ours does (${where}).`;
  return `First difference at ${where}.`;
}

function column(title, lines, line, caret) {
  const box = document.createElement('div');
  box.className = 'compare-side';
  const heading = document.createElement('h3');
  heading.textContent = title;
  const pre = document.createElement('pre');
  for (const { number, text } of lines) {
    const row = document.createElement('span');
    row.className = number === line ? 'compare-line differs' : 'compare-line';
    row.textContent = `${String(number).padStart(5)}  ${visible(text)}\n`;
    pre.append(row);
    if (number === line && caret) {
      const mark = document.createElement('span');
      mark.className = 'compare-caret';
      mark.setAttribute('aria-hidden', 'true');
      mark.textContent = `${' '.repeat(7 + caret - 1)}^\n`;
      pre.append(mark);
    }
  }
  if (lines.length === 0) pre.textContent = '(no output)';
  box.append(heading, pre);
  return box;
}

// Wires the compare box: ours() gives the output of the last run as text.
export function mountCompare({ input, button, result }, ours) {
  button.addEventListener('click', () => {
    result.textContent = '';
    const text = ours();
    if (text === null) {
      result.textContent = 'Run the program first: the comparison is with its output.';
      return;
    }
    const d = firstDifference(text, input.value);
    const summary = document.createElement('p');
    summary.textContent = describe(d);
    result.append(summary);
    if (d === null) return;
    const sides = document.createElement('div');
    sides.className = 'compare-sides';
    sides.append(
      column('Ours', d.ours, d.line, d.kind === 'longer' ? 0 : d.column),
      column('Yours', d.theirs, d.line, d.kind === 'shorter' ? 0 : d.column),
    );
    result.append(sides);
  });
}
