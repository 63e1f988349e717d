// Reads velt's output into steps. Everything a step holds is taken from the printed lines:
// the two tracks after each shunting-yard step, and with --debug the token and routine lines.
// A step is plain data so that the views, the tests and the link code can share it freely.

export const ROUTINES = new Set([
  'VELT',
  'BLOK',
  'PR1',
  'PRIKAZ',
  'CYKLUS',
  'VETVENI',
  'V1',
  'DEFFUNKCE',
  'F1',
  'P1',
  'VOLFUNKCE',
  'F2',
  'P2',
  'VSTUP',
  'VYSTUP',
  'PRIRAZENI',
  'PODMINKA',
  'LOGVYRAZ',
  'LOGVYRAZ_',
  'LV1',
  'LV2',
  'LV2_',
  'AVYRAZ',
  'AVYRAZ_',
  'AV1',
  'AV1_',
  'AV2',
  'AV2_',
  'AV3',
]);

export const TOKEN_TYPES = [
  'cislo',
  'retezec',
  'promenna',
  'klic_slovo',
  'komentar',
  'operator',
  'ukonznak',
  'blok',
  'prirad',
  'carka',
];

// Only operators are ever parked on the siding, so a line made of them (or an empty line)
// followed by another line is a pair of track lines.
const OPERATORS = new Set([
  '+',
  '-',
  '*',
  '/',
  '%',
  '^',
  '!',
  '(',
  ')',
  '=',
  '<',
  '>',
  '<=',
  '>=',
  '<>',
  '&&',
  '||',
]);
const TOKEN_LINE = new RegExp(`^\\[(${TOKEN_TYPES.join('|')})\\] ([^]*)$`);
const VARIABLE_LINE = /^\[(-?\d+)\] ([^:]*): ([^]*)$/;

function wagons(line) {
  // Each wagon's text is followed by one blank.
  if (line === '') return [];
  return line.slice(0, -1).split(' ');
}

function isSidingLine(line) {
  if (line === '') return true;
  if (!line.endsWith(' ')) return false;
  return wagons(line).every((w) => OPERATORS.has(w));
}

function isTrackLine(line) {
  return line === '' || line.endsWith(' ');
}

function splitLines(text) {
  const lines = text.split('\n');
  // A complete output ends with a newline; what follows it is no line.
  if (lines.length && lines[lines.length - 1] === '') lines.pop();
  return lines;
}

// The closing report of an accepted program: one line per variable, their count, "0", and the
// two tracks. Returns null when the lines do not end that way (usage text, an error).
function readReport(lines, from) {
  const n = lines.length;
  if (n - from < 4) return null;
  const count = lines[n - 4];
  if (!/^\d+$/.test(count) || lines[n - 3] !== '0') return null;
  const k = Number(count);
  const first = n - 4 - k;
  if (first < from) return null;
  const variables = [];
  for (let i = first; i < n - 4; i++) {
    const m = VARIABLE_LINE.exec(lines[i]);
    if (!m) return null;
    variables.push({ scope: Number(m[1]), name: m[2], value: m[3] });
  }
  return {
    start: first,
    variables,
    siding: wagons(lines[n - 2]),
    result: wagons(lines[n - 1]),
  };
}

// What one shunting-yard step did, from the tracks before and after it.
function describeMove(before, after) {
  const added = after.result.slice(before.result.length);
  const moved = [];
  // Operators leave the siding from the top, in order, for the end of the result track.
  for (let i = 0; i < added.length && i < before.siding.length; i++) {
    if (added[i] !== before.siding[i]) break;
    moved.push(added[i]);
  }
  let parked = null;
  let attached = null;
  if (
    moved.length === added.length &&
    after.siding.length > 0 &&
    after.siding.length === before.siding.length - moved.length + 1
  ) {
    parked = after.siding[0];
  } else if (added.length > moved.length) {
    attached = added[added.length - 1];
  }
  return { moved, parked, attached };
}

export function readVeltTrace(text) {
  const lines = splitLines(text);
  const tokens = [];
  const steps = [];
  let siding = [];
  let result = [];
  let trail = [];
  let token = null;
  let yardSteps = 0;
  let syntaxOk = false;
  let i = 0;

  let report = null;
  // With --debug the report follows "SYNTAX OK"; without it, the report is recognised from the
  // end of the output.
  const ok = lines.indexOf('SYNTAX OK');
  if (ok >= 0) report = readReport(lines, ok + 1);
  else report = readReport(lines, 0);
  const end = ok >= 0 ? ok : report ? report.start : lines.length;

  const push = (kind, extra) => {
    steps.push({
      index: steps.length,
      kind,
      // The tracks and the trail are replaced, never changed in place, so steps share them.
      siding,
      result,
      token: token ? { ...token } : null,
      tokenIndex: tokens.length - 1,
      routines: trail,
      yardStep: yardSteps,
      ...extra,
    });
  };

  while (i < end) {
    const line = lines[i];
    let m;
    if ((m = TOKEN_LINE.exec(line))) {
      token = { type: m[1], text: m[2], fresh: true };
      tokens.push(token);
      trail = [];
      push('token', { message: line });
      token = { ...token, fresh: false };
      i++;
    } else if (ROUTINES.has(line)) {
      trail = [...trail, line];
      push('routine', { message: line });
      i++;
    } else if (isSidingLine(line) && i + 1 < end && isTrackLine(lines[i + 1])) {
      const before = { siding, result };
      siding = wagons(line);
      result = wagons(lines[i + 1]);
      yardSteps++;
      const move = describeMove(before, { siding, result });
      const saved = token;
      // Without the debug trace the step itself tells which token arrived.
      if (!saved) token = { type: null, text: move.parked ?? move.attached ?? '', fresh: true };
      push('yard', { message: `${line}\n${lines[i + 1]}`, ...move });
      token = saved;
      i += 2;
    } else {
      // Anything else before the report is the run's last message: an error or usage text.
      push('message', { message: line });
      i++;
    }
  }
  if (ok >= 0) {
    syntaxOk = true;
    push('accepted', { message: 'SYNTAX OK' });
  }
  if (report) {
    siding = report.siding;
    result = report.result;
    push('report', { message: 'variable table', variables: report.variables });
  }
  return { steps, tokens, variables: report ? report.variables : null, syntaxOk, yardSteps };
}
