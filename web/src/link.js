// What is on screen, kept in the address's fragment (so a link reproduces it) and the last
// program in the browser's local storage.

export const CHOICES = ['velt', 'velt --debug', 'tamburk', 'pelvo'];
const STORAGE_KEY = 'playground:last';

function toBase64Url(text) {
  const bytes = new TextEncoder().encode(text);
  let bin = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    bin += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  }
  return btoa(bin).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(text) {
  const bin = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  const bytes = Uint8Array.from(bin, (c) => c.charCodeAt(0));
  return new TextDecoder().decode(bytes);
}

export function encodeState({ choice, source, stdin }) {
  const params = new URLSearchParams();
  params.set('run', choice);
  params.set('program', toBase64Url(source));
  if (stdin) params.set('input', toBase64Url(stdin));
  return params.toString();
}

// Returns null when the fragment holds no program.
export function decodeState(fragment) {
  const params = new URLSearchParams(fragment.replace(/^#/, ''));
  if (!params.has('program')) return null;
  try {
    const choice = CHOICES.includes(params.get('run')) ? params.get('run') : 'velt';
    return {
      choice,
      source: fromBase64Url(params.get('program')),
      stdin: params.has('input') ? fromBase64Url(params.get('input')) : '',
    };
  } catch {
    return null;
  }
}

// Chromium opens an address of up to 2 MB, other browsers less: a longer link would not load,
// so the page refuses to make one and offers a file instead.
export const LINK_LIMIT = 500000;
// Local storage holds some 5 million characters per site, shared with whatever else is kept.
export const STORE_LIMIT = 1024 * 1024;

// Keeps the program for the next visit; `from` is the address's fragment at the time, which
// tells a reload of that very address that this is newer than what the address holds.
// Returns whether it was kept. A program that cannot be kept leaves a note of its length in
// its place, so that a reload says so rather than bringing back an older program.
export function saveLast(state, from = '') {
  if (state.source.length + state.stdin.length <= STORE_LIMIT) {
    try {
      localStorage.setItem(STORAGE_KEY, JSON.stringify({ ...state, from }));
      return true;
    } catch {
      // Full, or switched off: said below.
    }
  }
  try {
    localStorage.removeItem(STORAGE_KEY);
    localStorage.setItem(STORAGE_KEY, JSON.stringify({ lost: state.source.length }));
  } catch {
    // Storage switched off altogether: nothing older is left to come back either.
  }
  return false;
}

// What the last visit kept: { state, from }, or { lost: length } for a program that could not
// be kept, or null.
export function loadLast() {
  try {
    const kept = JSON.parse(localStorage.getItem(STORAGE_KEY));
    if (kept && typeof kept.source === 'string') {
      const { from = '', ...state } = kept;
      return { state: { stdin: '', ...state }, from };
    }
    if (kept && Number.isSafeInteger(kept.lost)) return { lost: kept.lost };
    return null;
  } catch {
    return null;
  }
}
