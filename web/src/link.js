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

export function saveLast(state) {
  try {
    localStorage.setItem(STORAGE_KEY, JSON.stringify(state));
  } catch {
    // Storage may be full or switched off; the page works without it.
  }
}

export function loadLast() {
  try {
    const state = JSON.parse(localStorage.getItem(STORAGE_KEY));
    return state && typeof state.source === 'string' ? state : null;
  } catch {
    return null;
  }
}
