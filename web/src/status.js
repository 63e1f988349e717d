// What an exit status means, in words, and where in the program the last message points.

const VELT_STATUS = {
  0: 'program accepted',
  1: 'the file cannot be read, or a token is too long',
  2: 'lexical error',
  3: 'syntax error',
  4: 'shunting-yard error',
};

export function statusInWords(program, status) {
  if (status === null || status === undefined) return 'no exit status';
  if (program === 'velt') return VELT_STATUS[status] ?? 'unexpected status';
  // The interpreter ends every run, complete or not, with status 1.
  return status === 1
    ? 'run ended (every run of the interpreter ends with status 1)'
    : 'unexpected status';
}

// Line (1-based) and, when the message gives one, column (1-based) of the first error message
// in the output, or null. velt counts lines from 1; the interpreter counts them from 0.
export function errorLocation(program, output) {
  if (program === 'velt') {
    const m =
      /^(?:LEX: Spatny symbol na radku|SYNTAX ERROR na radku) (\d+)/m.exec(output) ||
      /^SK ERROR: Chyba vyhybky \(radek (\d+)\)/m.exec(output);
    return m ? { line: Number(m[1]), column: null, message: lineAt(output, m.index) } : null;
  }
  let m = /^Lexikalni chyba na radku (\d+), sloupec (\d+) /m.exec(output);
  if (m) {
    return { line: Number(m[1]) + 1, column: Number(m[2]), message: lineAt(output, m.index) };
  }
  m = /(?:Syntaktickak?l? chyba: na radku|Prilis hluboke vnoreni na radku) (\d+)/.exec(output);
  if (m) return { line: Number(m[1]) + 1, column: null, message: lineAt(output, m.index) };
  return null;
}

function lineAt(text, index) {
  const end = text.indexOf('\n', index);
  return text.slice(index, end < 0 ? text.length : end);
}
