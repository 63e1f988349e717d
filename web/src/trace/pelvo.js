// Reads pelvo's output into steps. pelvo prints its trace between the program's own output,
// often without line breaks, so the text is cut into events by the messages it is made of; the
// state a step shows (routines, recorded tokens, the two tracks of the conversion, the
// evaluation stack, the store) is what those messages said last.

const ENTRY = /promenny \n nazev:([^]*?) , hodnota: ([^]*?), scope (-?\d+) /y;

// Event patterns, tried in this order at the current position. `list` marks messages after
// which pelvo prints a list of entries that belongs to them.
const PATTERNS = [
  ['enterC', /Jsem v C\(\) - ([^\n]*)\n/y],
  ['enterX1', /Jsem v X1\(\), token: ([^\n]*)\n/y],
  ['enter', /Jsem v (\w+)\(\)\n/y],
  ['leaveB', /B skoncilo token je ([^\n]*)\.\n/y],
  ['leaveC', /C skoncilo, jdu do B\.\n/y],
  ['dispatch', /jdu (zpet|do \w+)\n/y],
  ['assignTo', /promena je ([^]*?) QQQQQQQQQQQQQ/y],
  ['record', /XXXXXXX ([^]*?) {2}XXXXXX/y],
  ['recorded', /Proslo prirazeni\n/y, 'recorded'],
  ['notAssigned', /Nepriradil\n/y],
  ['ifDone', /skoncil vlacek ifu\n/y],
  ['ifValue', /VYPOCITANY IF: ([^\n]*)\n\n\n/y, 'condition'],
  ['conversion', /\n\n\n/y],
  ['convertToken', /Aktualni pom-data:([^]*?)\| \n/y],
  ['emitOperand', /Vkladam cislo\n/y],
  ['pushEmpty', /Prazdna kolej,vkladam operator\n/y],
  ['sidingTop', /V koleji neco je - ([^\n]*)\n/y],
  ['pushOpen', /Vkladam otZavorkuDoSeznamu\n/y],
  ['pushHigher', /pom data ([^\n]*), priorita je vetsi nebo jsme zarazeni\n/y],
  ['pushLower', /pom data ([^\n]*), priorita je mensi rovna\n/y],
  ['unwind', /vyhanim ([^]*?) {2}/y],
  ['moveTop', /jsem v podmince\n/y],
  ['postfix', /\n>vysledek>>/y, 'postfix'],
  ['sidingLeft', /\n>kolej>>/y, 'siding'],
  ['evalStart', /Pred initem - obsah:\n/y, 'postfixFront'],
  ['evalPass', /jsem v cyklu\n/y],
  ['evalElement', /Fce VypoctiPostfix aktPrvek:([^\n]*), typ - (-?\d+)\n/y, 'stack'],
  ['operand1', /op1 prirazen po delete - ([^\n]*)\n/y],
  ['stackEmpty', /Zasobnicek je emty\.\n/y],
  ['operand2', /op2 prirazen po delete - ([^\n]*)\n/y],
  ['operation', /Vysledek: ([^\n]*)\n/y],
  ['pushed', /Vlozeno\n/y, 'stack'],
  ['lookupInEval', /Poznavam promennou ve fci vypoctiPostfix!!!!!!!!\n/y],
  ['evalEnd', /Skoncil cyklus\n/y],
  ['value', /Vysledek postfixu je: ([^\n]*)\n/y],
  ['newVariable', /nova promenna/y],
  ['storeBegin', /pisu promenny \n/y, 'store'],
  ['storeEnd', /dopsal jsem promenny \n/y],
  ['lookup', /Fce POZNEJ_HODNOTU - seznamm OBSAH_PROM:\n/y, 'store'],
  ['notFound', /PROMENNA NENALEZENA!!!\n/y],
  ['skipFrom', /obsah je ([^\n]*), scope je (-?\d+)\n/y],
  ['skipElse', /Cykluju BORMI v casti else, scope je (-?\d+), obsah je ([^\n]*)\n/y],
  ['skip', /Cykluju BORMI, scope je (-?\d+), obsah je ([^\n]*)\n/y],
  ['ifEnd', /KONCIM P3, token je ([^\n]*)\n/y],
  ['read', /\nquondel cte/y],
  [
    'write',
    /\nquondel pise obsah:([^]*?)(?=Jsem v |C skoncilo|B skoncilo|Konec souboru\.|\nLexikalni|Syntaktick|$)/y,
  ],
  ['end', /Konec souboru\.\n/y],
  ['finalStore', /Obsah seznamu: /y, 'store'],
  ['lexError', /\nLexikalni chyba na radku (\d+), sloupec (\d+) \n/y],
  [
    'error',
    /(Syntaktickak? chyba: [^\n]*|Syntaktickal chyba: [^\n]*|Vysledek je prilis dlouhy\.|Prilis hluboke vnoreni na radku [^\n]*|Soubor neexistuje\.|Nedostatek pameti\.)\n/y,
  ],
];

function readEntries(text, pos) {
  const entries = [];
  ENTRY.lastIndex = pos;
  let m;
  while ((m = ENTRY.exec(text))) {
    entries.push({ name: m[1], value: m[2], scope: Number(m[3]) });
    pos = ENTRY.lastIndex;
  }
  return { entries, pos };
}

// Cuts the output into events: { kind, args, list, text }.
export function pelvoEvents(text) {
  const events = [];
  let pos = 0;
  while (pos < text.length) {
    let matched = false;
    for (const [kind, re, list] of PATTERNS) {
      re.lastIndex = pos;
      const m = re.exec(text);
      if (!m || m[0].length === 0) continue;
      const event = { kind, args: m.slice(1), text: m[0] };
      pos = re.lastIndex;
      if (list) {
        const read = readEntries(text, pos);
        event.list = read.entries;
        pos = read.pos;
      }
      events.push(event);
      matched = true;
      break;
    }
    if (matched) continue;
    // A list the trace did not announce (the plain listing of every look-up or condition).
    const read = readEntries(text, pos);
    if (read.entries.length) {
      events.push({ kind: 'list', args: [], list: read.entries, text: '' });
      pos = read.pos;
      continue;
    }
    // Any other line: the top of the siding named by the conversion, or program output.
    const nl = text.indexOf('\n', pos);
    const end = nl < 0 ? text.length : nl + 1;
    events.push({
      kind: 'line',
      args: [text.slice(pos, nl < 0 ? end : nl)],
      text: text.slice(pos, end),
    });
    pos = end;
  }
  return events;
}

// Turns the events into steps: the state after each event that changes something worth seeing.
export function readPelvoTrace(text) {
  const events = pelvoEvents(text);
  const steps = [];
  const s = {
    routines: [],
    blocks: 0,
    token: null,
    recorded: [],
    siding: [],
    result: [],
    stack: [],
    store: [],
    converting: null,
    phase: 'parse',
    value: null,
    pending: false,
    evaluating: false,
  };
  // Some moves of the conversion print nothing: a token that no message placed was parked
  // (above a waiting "(" or after the operators that bind more tightly left), and a ")" took
  // its "(" off the siding. They are settled when the next token is taken.
  const settle = () => {
    if (!s.pending) return;
    s.pending = false;
    if (s.converting === ')') {
      if (s.siding[0] === '(') s.siding = s.siding.slice(1);
    } else {
      s.siding = [s.converting, ...s.siding];
    }
  };
  const push = (event, message) => {
    steps.push({
      index: steps.length,
      kind: event.kind,
      message,
      phase: s.phase,
      // The lists are replaced, never changed in place, so steps can share them.
      routines: s.routines,
      blocks: s.blocks,
      token: s.token ? { ...s.token } : null,
      recorded: s.recorded,
      siding: s.siding,
      result: s.result,
      converting: s.converting,
      stack: s.stack,
      store: s.store,
      value: s.value,
    });
    if (s.token) s.token.fresh = false;
  };
  const seen = (text, fresh) => {
    s.token = { text, fresh };
  };

  for (const e of events) {
    const [a, b] = e.args;
    switch (e.kind) {
      case 'enter':
      case 'enterC':
      case 'enterX1': {
        const name = e.kind === 'enterC' ? 'C' : e.kind === 'enterX1' ? 'X1' : a;
        // A statement starts over the trail of routines; a block is entered once more.
        if (name === 'B') s.blocks++;
        if (name === 'S' || name === 'B' || name === 'C') s.routines = [];
        s.routines = [...s.routines, name];
        s.phase = 'parse';
        if (e.kind !== 'enter') seen(a, false);
        push(e, `entered ${name}()` + (e.kind !== 'enter' ? ` at the token ${a}` : ''));
        break;
      }
      case 'leaveB':
        s.blocks = Math.max(0, s.blocks - 1);
        seen(a, true);
        push(e, `block ended; next token ${a}`);
        break;
      case 'leaveC':
        push(e, 'statement list ended');
        break;
      case 'dispatch':
        push(e, a === 'zpet' ? 'nothing to run for this token' : `statement: ${a.slice(3)}`);
        break;
      case 'assignTo':
        s.recorded = [];
        seen(a, false);
        s.value = null;
        push(e, `assignment to ${a}`);
        break;
      case 'record':
        s.recorded = [...s.recorded, a];
        s.routines = [];
        seen(a, true);
        push(e, `token ${a} recorded`);
        break;
      case 'recorded':
        s.recorded = e.list.map((x) => x.name);
        s.phase = 'parse';
        push(e, 'expression recorded');
        break;
      case 'list':
        // A list no message announced: during an evaluation the stack printed after a pass
        // whose variable was looked up; elsewhere the store, listed at a look-up.
        if (s.evaluating) {
          s.stack = e.list.map((x) => x.name);
          push(e, 'stack after the look-up');
        } else {
          s.store = e.list;
          push(e, 'store listed');
        }
        break;
      case 'notAssigned':
        push(e, 'nothing assigned');
        break;
      case 'conversion':
        s.phase = 'convert';
        s.siding = [];
        s.result = [];
        s.converting = null;
        push(e, 'conversion to postfix starts');
        break;
      case 'convertToken':
        settle();
        s.converting = a;
        s.pending = true;
        push(e, `conversion takes ${a}`);
        break;
      case 'emitOperand':
        s.result = [...s.result, s.converting];
        s.pending = false;
        push(e, `${s.converting} to the result`);
        break;
      case 'pushEmpty':
      case 'pushOpen':
      case 'pushHigher':
        s.siding = [s.converting, ...s.siding];
        s.pending = false;
        push(e, `${s.converting} parked on the siding`);
        break;
      case 'sidingTop':
        push(e, `siding holds ${a} on top`);
        break;
      case 'pushLower':
        push(e, `${a} binds less tightly: operators leave the siding`);
        break;
      case 'unwind':
      case 'moveTop': {
        const [top, ...rest] = s.siding;
        s.siding = rest;
        if (top !== undefined) s.result = [...s.result, top];
        push(e, `${top} from the siding to the result`);
        break;
      }
      case 'line':
        // The text of the siding's top, printed before each test of the priority loop.
        push(e, a === '' ? 'empty line' : a);
        break;
      case 'postfix':
        s.pending = false;
        s.result = e.list.map((x) => x.name);
        s.siding = [];
        push(e, 'postfix form complete');
        break;
      case 'sidingLeft':
        push(e, 'siding empty');
        break;
      case 'ifDone':
        push(e, 'condition converted');
        break;
      case 'evalStart':
        s.evaluating = true;
        s.phase = 'evaluate';
        s.stack = [];
        push(e, 'evaluation starts');
        break;
      case 'evalPass':
        break;
      case 'evalElement':
        // An operand is pushed and the stack printed; an operator's operands follow.
        if (e.list.length) s.stack = e.list.map((x) => x.name);
        push(e, `evaluation takes ${a}`);
        break;
      case 'operand1':
      case 'operand2':
        s.stack = s.stack.slice(1);
        push(e, `${e.kind === 'operand1' ? 'right' : 'left'} operand ${a} taken off the stack`);
        break;
      case 'stackEmpty':
        break;
      case 'operation':
        push(e, `result ${a}`);
        break;
      case 'pushed':
        s.stack = e.list.map((x) => x.name);
        push(e, 'result pushed');
        break;
      case 'lookupInEval':
        push(e, 'variable looked up');
        break;
      case 'evalEnd':
        s.evaluating = false;
        push(e, 'evaluation done');
        break;
      case 'value':
        s.value = a;
        push(e, `value ${a}`);
        break;
      case 'ifValue':
        // The listing of the condition's tokens follows the value.
        s.value = a;
        s.recorded = e.list.map((x) => x.name);
        push(e, `condition value ${a}`);
        break;
      case 'newVariable':
        push(e, 'new variable');
        break;
      case 'storeBegin':
      case 'lookup':
      case 'finalStore': {
        // pisu promenny lists oldest first; look-ups and the final listing newest first.
        let list = e.list;
        if (s.evaluating && e.kind === 'lookup') {
          // The stack is printed right after the store, with nothing between: its entries
          // carry scope -1, which no variable of the store has.
          let cut = list.length;
          while (cut > 0 && list[cut - 1].scope === -1) cut--;
          if (cut < list.length) s.stack = list.slice(cut).map((x) => x.name);
          list = list.slice(0, cut);
        }
        s.store = e.kind === 'storeBegin' ? list.slice().reverse() : list;
        if (!s.evaluating) s.phase = 'store';
        push(e, e.kind === 'lookup' ? 'look-up lists the store' : 'store');
        break;
      }
      case 'storeEnd':
      case 'notFound':
        push(e, e.kind === 'notFound' ? 'variable not found' : 'stored');
        break;
      case 'skipFrom':
      case 'skipElse':
      case 'skip': {
        const tok = e.kind === 'skipFrom' ? a : b;
        seen(tok, e.kind !== 'skipFrom');
        s.phase = 'skip';
        push(e, `block not taken: passing over ${tok}`);
        break;
      }
      case 'ifEnd':
        seen(a, true);
        s.phase = 'parse';
        push(e, `conditional done; next token ${a}`);
        break;
      case 'read':
        push(e, 'read a word from standard input');
        break;
      case 'write':
        push(e, `write shows ${a}`);
        break;
      case 'end':
        push(e, 'Konec souboru.');
        break;
      case 'lexError':
        push(e, `lexical error on line ${a}, column ${b}`);
        break;
      case 'error':
        push(e, a);
        break;
      default:
        push(e, e.text);
    }
  }
  return { steps, events };
}
