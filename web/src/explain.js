// Why each step happened, in one English sentence, from the event that made the step and the
// little the step builders know around it (the siding before a yard step, the current token,
// the routine open). Nothing here reads printed text: the events say what was done, and the
// sentence gives the rule of the algorithm that made it so.
//
// A sentence is a list of parts: plain strings and { code } for a program's own text, so that
// a view can set tokens apart without parsing the sentence again.
import { shown } from './steps/text.js';

// A tagged template: every interpolated string is program text, every other value plain words.
function say(strings, ...values) {
  const parts = [];
  strings.forEach((s, i) => {
    if (s) parts.push(s);
    if (i < values.length) {
      const v = values[i];
      if (typeof v === 'string') parts.push({ code: v });
      else if (Array.isArray(v)) parts.push(...v);
      else if (v !== null && v !== undefined) parts.push(String(v.words ?? v));
    }
  });
  return parts;
}
const words = (w) => ({ words: w });

// A syntax error: the current token cannot continue what the innermost open routine reads.
const syntaxError = (at, who) =>
  at.routine
    ? say`${at.token ?? ''} cannot come next in what ${at.routine} reads, so ${who} stops with a syntax error`
    : say`the current token cannot come next, so ${who} stops with a syntax error`;

// Program texts one after another, each as code: "`*` `/`".
function codes(list) {
  const parts = [];
  list.forEach((t, i) => {
    if (i) parts.push(' ');
    parts.push({ code: t });
  });
  return parts;
}

// The sentence as plain text, as a screen reader or a test reads it.
export function plainText(parts) {
  return parts.map((p) => (typeof p === 'string' ? p : p.code)).join('');
}

// A production that may read nothing is a tail or an option: it is entered to look at the
// current token, whatever that is.
const mayBeEmpty = (production) => /\|\s*(e|empty)\s*$/.test(production);

function entered(routine, production, token, depth) {
  if (depth === 1)
    return say`the run begins with the start routine ${routine}, which reads the whole program`;
  if (mayBeEmpty(production)) {
    return token === null
      ? say`${routine} is entered to look at the current token: it may read nothing and return at once`
      : say`${routine} is entered to look at ${token}: if ${token} cannot begin what it reads, it reads nothing and returns at once`;
  }
  return token === null
    ? say`this routine is entered because the token can begin what it reads`
    : say`${routine} is entered because ${token} can begin what it reads`;
}

// velt's lexer at a token: the automaton ran from qS through the states of its bytes.
function veltToken(e) {
  const text = shown(e.text);
  const last = e.states.at(-1);
  if (e.cut)
    return say`the input ends inside or right after ${text}, so what was read is the token`;
  return say`the automaton read ${text} and stopped in ${last}, a final state the next byte cannot continue, so the token is a ${e.kind}`;
}

// velt's shunting-yard: `before` is the siding (top first) before the step.
function veltYard(e, before) {
  const token = shown(e.token);
  const moved = e.moved.map(shown);
  if (e.attached) {
    return say`${token} is ${words(e.kind === 'retezec' ? 'a string' : 'a number')}, so it goes straight to the result track`;
  }
  if (!e.parked) {
    return moved.length
      ? say`${token} sends ${codes(moved)} to the result track and never waits on the siding itself`
      : say`${token} never waits on the siding and binds tighter than anything on it, so nothing moves`;
  }
  const top = before[0];
  if (top === undefined) return say`the siding is empty, so ${token} waits on it`;
  if (!moved.length) {
    return say`${token} binds tighter than ${top} on top of the siding, so ${token} waits on top`;
  }
  const after = e.siding.map(shown);
  const stop = after[1];
  return [
    ...say`${token} binds no tighter than ${top} on top of the siding, so ${codes(moved)} ${words(moved.length > 1 ? 'leave' : 'leaves')} for the result track first`,
    ...(stop === undefined
      ? say` until the siding is empty, then ${token} waits on it`
      : say`, up to ${stop}, which binds less tightly, then ${token} waits on top`),
  ];
}

const VELT_MESSAGES = {
  lexical:
    "the byte read cannot go on from the automaton's state, so the lexer stops with a lexical error",
  'too-long': 'the token has grown past the longest text the lexer holds, so it stops',
  yard: 'the token is neither an operator, a number nor a string, so the shunting-yard cannot take it and stops',
  run: 'the command line or the file does not let the run begin',
};

// The sentence for a step of velt; `at` holds what the step builder knew before the event:
// the siding, the current token's text (null before the first) and the innermost routine open.
export function explainVelt(e, at) {
  switch (e.event) {
    case 'token':
      return veltToken(e);
    case 'enter':
      return entered(e.routine, e.production, at.token, e.depth);
    case 'yard':
      return veltYard(e, at.siding);
    case 'message':
      if (e.kind === 'syntax') return syntaxError(at, words('the checker'));
      return [VELT_MESSAGES[e.kind] ?? 'the program stops here with a message'];
    case 'accepted':
      return say`VELT read the whole program and the end of the input came right after it, so the program is accepted`;
    case 'report':
      return say`the program is accepted, so velt prints its variable table and both tracks as the last step left them`;
    default:
      return [];
  }
}

// The interpreter's conversion cases, as the event names them.
function interpConvert(e) {
  const token = shown(e.token);
  const top = shown(e.top ?? '');
  const moved = e.moved.map(shown);
  switch (e.case) {
    case 'operand':
      return say`${token} is an operand, so it goes straight to the result`;
    case 'empty':
      return say`the siding is empty, so ${token} waits on it`;
    case 'pair':
      return say`${token} meets its ${'('} on top of the siding, so both are dropped`;
    case 'after-open':
      return say`${token} meets a ${'('} on top of the siding, which no operator passes, so ${token} waits on top`;
    case 'open':
      return say`${token} always waits on the siding, to mark where the parenthesis began`;
    case 'close':
      return moved.length
        ? say`${token} closes a parenthesis, so ${codes(moved)} above its ${'('} ${words(moved.length > 1 ? 'move' : 'moves')} to the result`
        : say`${token} closes a parenthesis, and nothing waits above its ${'('}`;
    case 'inside':
      return say`a ${'('} waits lower down on the siding, so ${token} waits on top without comparing`;
    case 'higher':
      return say`${token} binds tighter than ${top} on top of the siding, so ${token} waits on top`;
    case 'lower':
      return say`${token} binds no tighter than ${top} on top of the siding, so ${codes(moved)} ${words(moved.length > 1 ? 'move' : 'moves')} to the result first and ${token} waits on top`;
    default:
      return [];
  }
}

// What P chooses by the first token of a statement.
const STATEMENTS = {
  assignment: 'an assignment, read by P1',
  loop: 'a loop, read by P2',
  conditional: 'a conditional, read by P3',
  read: 'a read statement, read by I',
  write: 'a write statement, read by J',
  definition: 'a procedure definition, read by D',
  return: 'a return, read by N',
  call: 'a procedure call, read by V',
};

const INTERP_MESSAGES = {
  'end-of-input':
    'the lexer met the end of the program file, and that ends every run of the interpreter',
  lexical:
    "the character read cannot go on from the automaton's state, so the lexer reports a lexical error",
  nesting: 'the blocks nest deeper than the interpreter allows, so it stops',
  'too-long': 'the token is longer than the interpreter holds, so it stops',
  run: 'the program file cannot be read, so the run cannot begin',
};

// The sentence for a step of the interpreter; `at` holds the current token's text and the
// innermost routine open before the event.
export function explainInterp(e, at) {
  switch (e.event) {
    case 'enter':
      return entered(e.routine, e.production, shown(e.token ?? ''), e.depth);
    case 'statement': {
      const token = shown(e.token);
      const what = STATEMENTS[e.kind];
      if (what) return say`P looks at ${token}, which begins ${words(what)}`;
      if (e.kind === 'empty')
        return say`P finds ${token}, which begins no statement, so the statement is empty`;
      return say`${token} begins no statement, so P reads none`;
    }
    case 'statement_end':
      return say`the ${words(e.kind)} statement has read all its tokens, so it ends`;
    case 'assignment':
      return say`a variable followed by ${'='} makes an assignment to ${shown(e.name)}: its expression's tokens are recorded as they are read`;
    case 'expression':
      return e.recognised
        ? say`the expression grammar read the whole expression, so its recorded tokens can be converted and evaluated`
        : say`the expression was not recognised, so nothing is stored`;
    case 'recorded':
      return say`the ${words(e.list)} has been read, so the tokens recorded on the way are listed`;
    case 'converting':
      return say`the recorded tokens go through the shunting-yard one at a time, to put the ${words(e.list)} in postfix order`;
    case 'convert':
      return interpConvert(e);
    case 'converted': {
      const moved = e.moved.map(shown);
      return moved.length
        ? say`every token has been taken, so ${codes(moved)} left on the siding ${words(moved.length > 1 ? 'move' : 'moves')} to the result`
        : say`every token has been taken and the siding is empty, so the postfix form is complete`;
    }
    case 'evaluate':
      return say`the postfix list is evaluated from left to right on a stack`;
    case 'element': {
      const text = shown(e.text);
      return e.type === 4
        ? say`${text} is an operator, so it takes its operands off the stack`
        : say`${text} is an operand, so its value goes on the stack`;
    }
    case 'stack':
      if (e.action === 'push') {
        return e.result
          ? say`the operation's result ${shown(e.value)} goes back on the stack, for the next operator`
          : say`the operand's value ${shown(e.value)} goes on the stack to wait for its operator`;
      }
      return say`the operator takes its ${words(e.operand === 1 ? 'right' : 'left')} operand ${shown(e.value)} from the top of the stack`;
    case 'operation':
      return e.left === ''
        ? say`its operand is off the stack, so ${shown(e.operator)} is applied to ${shown(e.right)} and gives ${shown(e.result)}`
        : say`both operands are off the stack, so ${shown(e.operator)} is applied: ${shown(e.left)} and ${shown(e.right)} give ${shown(e.result)}`;
    case 'pass':
      return say`the element is done, and the stack holds what the next elements work on`;
    case 'evaluated':
      return say`the list is used up, so the value left on the stack, ${shown(e.value)}, is the value of the whole list`;
    case 'value':
      return say`the expression's value ${shown(e.value)} is what the assignment stores`;
    case 'store':
      if (e.action === 'added') {
        return say`${shown(e.name)} is not in the store yet, so it is added with ${shown(e.value)}`;
      }
      if (e.action === 'changed') {
        return say`${shown(e.name)} is in the store already, so its value becomes ${shown(e.value)}`;
      }
      return e.order === 'newest-first'
        ? say`every look-up of a variable lists the whole store, newest first`
        : say`the trace build lists the store after an assignment, oldest first`;
    case 'lookup':
      return e.found
        ? say`${shown(e.name)} is in the store, so its value ${shown(e.value)} is used`
        : say`${shown(e.name)} was never stored, so its value is the empty text`;
    case 'reading':
      return say`a read statement takes one word from standard input`;
    case 'read':
      return say`the word ${shown(e.word)} from standard input is stored into ${shown(e.name)}`;
    case 'write':
      return say`write looks ${shown(e.name)} up and shows its value ${shown(e.value)}`;
    case 'condition_converted':
      return say`the condition's tokens are in postfix order, ready to be evaluated`;
    case 'condition_value':
      return say`the condition's postfix list evaluates to ${shown(e.value)}`;
    case 'decision':
      return e.runs === 'then'
        ? say`the condition is ${shown(e.value)}, not 0, so the then block runs and an else block is read over`
        : say`the condition is ${shown(e.value)}, so the else block runs and the then block is read over`;
    case 'skipped':
      return say`the ${words(e.part)} block does not run: its tokens are read over up to the end at the depth where it began`;
    case 'conditional_end':
      return say`${'endif'} closes the conditional, and the next token is ${shown(e.token)}`;
    case 'block_end':
      return say`${'end'} closes the block at the depth where it began, and the next token is ${shown(e.token)}`;
    case 'message':
      if (e.kind === 'syntax') return syntaxError(at, words('the run'));
      return [INTERP_MESSAGES[e.kind] ?? 'the program stops here with a message'];
    default:
      return [];
  }
}
