// The events write every byte as one code point (0 to 255), so that their offsets count bytes;
// the page shows texts as UTF-8 and its editor counts UTF-16 units. These convert between them.

const ASCII = /^[^\x80-\uffff]*$/;

// A text of the events as the page shows it.
export function shown(text) {
  if (ASCII.test(text)) return text;
  const bytes = Uint8Array.from(text, (c) => c.charCodeAt(0));
  return new TextDecoder().decode(bytes);
}

// Maps a byte offset of the UTF-8 encoding of `text` to the offset in `text` itself. An offset
// inside a character's bytes maps to the character's start.
export function byteOffsets(text) {
  if (ASCII.test(text)) return (at) => Math.max(0, Math.min(at, text.length));
  const bytes = new TextEncoder().encode(text);
  const toChar = new Uint32Array(bytes.length + 1);
  let b = 0;
  for (let i = 0; i < text.length; i++) {
    const c = text.codePointAt(i);
    const n = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    for (let k = 0; k < n; k++) toChar[b + k] = i;
    b += n;
    if (c >= 0x10000) i++;
  }
  toChar[bytes.length] = text.length;
  return (at) => toChar[Math.max(0, Math.min(at, bytes.length))];
}

// A token event as a step keeps it: its texts as shown, its place, the automaton's states.
export function tokenOf(e) {
  return {
    type: e.kind,
    text: shown(e.text),
    start: e.start,
    end: e.end,
    line: e.line,
    column: e.column,
    states: e.states ?? [],
    statesCut: !!e.states_cut,
  };
}
