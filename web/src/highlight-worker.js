// The highlighter's worker: runs `steps --tokens` (steps.wasm) on the editor's text, so that the
// lexer of the chosen language itself says where each token is and what kind it is, and answers
// with the tokens kept compactly: their ranges in the text (UTF-16 offsets, as the editor counts)
// in typed arrays, their kinds as indices into a list of the lexer's kind names, and the lexical
// error where the lexer stopped, if it met one. It is a worker of its own: the run worker is busy
// while a program runs and is ended by Stop.
import { loadProgram, runCommand } from './wasi.js';
import { shown } from './steps/text.js';

// Maps the byte offsets of the text's UTF-8 encoding to offsets in the text, for offsets that
// never go back (the lexer's tokens come in order). An offset inside a character's bytes maps
// to the character's start, or its end with `after`.
function charOffsets(text) {
  if (!/[\u0080-\uffff]/.test(text)) return (at) => Math.min(at, text.length);
  let byte = 0;
  let char = 0;
  return (at, after = false) => {
    while (byte < at && char < text.length) {
      const c = text.charCodeAt(char);
      const pair = c >= 0xd800 && c < 0xdc00 && (text.charCodeAt(char + 1) & 0xfc00) === 0xdc00;
      // A lone surrogate is encoded as U+FFFD, three bytes.
      const n = c < 0x80 ? 1 : c < 0x800 ? 2 : pair ? 4 : 3;
      if (byte + n > at && !after) break;
      byte += n;
      char += pair ? 2 : 1;
    }
    return char;
  };
}

// Token lines as `steps` writes them, read without a JSON parse (a 5 MB program has a million
// of them); any other line, or one that does not read so, is parsed as JSON.
const TOKEN = /^\{"event":"token","kind":"(\w+)","type":-?\d+,"start":(\d+),"end":(\d+)[,}]/;

class Tokens {
  constructor() {
    this.count = 0;
    this.from = new Int32Array(4096);
    this.to = new Int32Array(4096);
    this.kind = new Uint8Array(4096);
    this.kinds = [];
  }

  add(kind, from, to) {
    if (this.count === this.from.length) {
      for (const k of ['from', 'to', 'kind']) {
        const bigger = new this[k].constructor(this.count * 2);
        bigger.set(this[k]);
        this[k] = bigger;
      }
    }
    let k = this.kinds.indexOf(kind);
    if (k < 0) k = this.kinds.push(kind) - 1;
    this.from[this.count] = from;
    this.to[this.count] = to;
    this.kind[this.count] = k;
    this.count++;
  }
}

async function tokenise({ id, language, text }) {
  const module = await loadProgram('steps');
  const place = charOffsets(text);
  const tokens = new Tokens();
  let error = null;
  let message = '';
  const decoder = new TextDecoder();
  let rest = '';
  const line = (l) => {
    const m = TOKEN.exec(l);
    const e = m ? null : JSON.parse(l);
    if (m || e.event === 'token') {
      const [kind, start, end] = m ? [m[1], Number(m[2]), Number(m[3])] : [e.kind, e.start, e.end];
      // The end of velt's input is a token with no bytes, which has nothing to show.
      if (end > start) tokens.add(kind, place(start), place(end, true));
    } else if (e.event === 'message') {
      message = shown(e.text).trim();
    } else if (e.event === 'lexical_error') {
      // The token the lexer was reading, up to and with the byte it could not take.
      error = { from: place(e.start), to: place(e.at + 1, true), kind: e.message, message };
    }
  };
  await runCommand(module, ['steps', '--tokens', language, 'program'], {
    files: [['program', new TextEncoder().encode(text)]],
    onOutput: (bytes) => {
      const lines = (rest + decoder.decode(bytes, { stream: true })).split('\n');
      rest = lines.pop();
      for (const l of lines) line(l);
    },
  });
  const { count, from, to, kind, kinds } = tokens;
  const answer = {
    id,
    language,
    count,
    from: from.slice(0, count),
    to: to.slice(0, count),
    kind: kind.slice(0, count),
    kinds,
    error,
  };
  postMessage(answer, [answer.from.buffer, answer.to.buffer, answer.kind.buffer]);
}

self.onmessage = (event) => {
  tokenise(event.data).catch((e) => {
    postMessage({ id: event.data.id, language: event.data.language, failed: String(e) });
  });
};
