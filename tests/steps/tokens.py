#!/usr/bin/env python3
"""steps --tokens, the lexer alone, against the token events of whole runs: on every golden
case of velt and tamburk, the tokens' kinds and places are those the whole run told, as far as
the run read; a run that stopped at a lexical error stopped where --tokens stops, at the same
place. Then one lexical error of each language in full, arbitrary bytes (every run ends, with
its tokens in order inside the file), and the command lines steps does not take.

    tokens.py STEPS GOLDEN_DIR
"""
import json
import pathlib
import random
import subprocess
import sys
import tempfile

FIELDS = ('kind', 'type', 'start', 'end', 'line', 'column')
# The messages the lexers end a run with.
LEXER_MESSAGES = {'velt': ('lexical', 'too-long'), 'interp': ('lexical',)}


def events(cmd, cwd, stdin=None, which=None):
    with open(stdin, 'rb') if stdin else open('/dev/null', 'rb') as f:
        r = subprocess.run(cmd, cwd=cwd, stdin=f, capture_output=True, timeout=120)
    lines = r.stdout.split(b'\n')
    assert lines[-1] == b'', f'{cmd}: the last line has no end'
    got = [json.loads(line.decode('ascii')) for line in lines[:-1]]
    first = got[0]
    assert first['event'] == 'format' and first['name'] == 'steps' and first['version'] == 1
    if which:
        assert first['program'] == which and first['mode'] == 'tokens', first
        ends = [e for e in got if e['event'] == 'end']
        assert len(ends) == 1 and ends[0]['status'] == r.returncode, cmd
    return got, r.returncode


def of(evs, name):
    return [e for e in evs if e['event'] == name]


def tokens(evs):
    return [tuple(e[f] for f in FIELDS) for e in of(evs, 'token')]


def compare(name, which, whole, alone):
    """The whole run's tokens are the first of the lexer's; where the run ended in the lexer
    (its end of input or error), they are all of them."""
    told, lexed = tokens(whole), tokens(alone)
    assert lexed[: len(told)] == told, f'{name}: tokens differ'
    kinds = [m['kind'] for m in of(whole, 'message')]
    errors = of(alone, 'lexical_error')
    stopped = [k for k in kinds if k in LEXER_MESSAGES[which]]
    if stopped:
        assert len(errors) == 1 and errors[0]['message'] == stopped[0], f'{name}: {errors}'
        assert len(lexed) == len(told), f'{name}: tokens after the error'
        for e in of(whole, 'lexical_error'):
            assert (e['at'], e['start']) == (errors[0]['at'], errors[0]['start']), name
    elif 'end-of-input' in kinds or (which == 'velt' and whole[-1].get('status') == 0):
        assert len(lexed) == len(told) and not errors, f'{name}: the run read every token'
    return len(told), bool(stopped)


def golden(steps, golden_dir):
    checked = errors = 0
    for case in sorted((golden_dir / 'velt').iterdir()):
        if any((case / f).exists() for f in ('setup', 'ulimit', 'stdout')):
            continue
        args = (case / 'args').read_text().splitlines() if (case / 'args').exists() else []
        if not 1 <= len(args) <= 2:  # a command line steps does not take
            continue
        whole, _ = events([steps, 'velt', *args], case)
        if not of(whole, 'file'):  # a usage error: no file was read
            continue
        alone, _ = events([steps, '--tokens', 'velt', args[-1]], case, which='velt')
        _, stopped = compare(f'velt/{case.name}', 'velt', whole, alone)
        checked += 1
        errors += stopped
    for case in sorted((golden_dir / 'tamburk').iterdir()):
        if any((case / f).exists() for f in ('setup', 'ulimit', 'stdout')):
            continue
        stdin = case / 'stdin' if (case / 'stdin').exists() else None
        whole, _ = events([steps, 'tamburk'], case, stdin)
        alone, _ = events([steps, '--tokens', 'interp', 'komando1'], case, which='interp')
        _, stopped = compare(f'tamburk/{case.name}', 'interp', whole, alone)
        checked += 1
        errors += stopped
    assert checked > 100 and errors > 10, (checked, errors)
    print(f'{checked} golden cases compared, {errors} of them stopped by the lexer')


def lexical_errors(steps, work):
    cases = {
        # E6: "&" wants another "&"; the blank after it is the byte with no transition.
        'velt': (
            b'{\n  $a$ := 1 & 2;\n}\n',
            [('blok', 7, 0, 1, 1, 1), ('promenna', 2, 4, 7, 2, 3), ('prirad', 8, 8, 10, 2, 7),
             ('cislo', 0, 11, 12, 2, 10)],
            {'message': 'lexical', 'at': 14, 'start': 13, 'line': 2, 'column': 13},
            2,
        ),
        # "@" begins no token; lines count from 0, as the interpreter's message does.
        'interp': (
            b'begin $a = 1 @ 2 end\n',
            [('slovo', 2, 0, 5, 0, 1), ('promenna', 1, 6, 8, 0, 7), ('prirazeni', 12, 9, 10, 0, 10),
             ('cislo', 9, 11, 12, 0, 12)],
            {'message': 'lexical', 'at': 13, 'start': 13, 'line': 0, 'column': 14},
            1,
        ),
    }
    for which, (source, want, error, status) in cases.items():
        (work / 'p').write_bytes(source)
        got, rc = events([steps, '--tokens', which, 'p'], work, which=which)
        assert tokens(got) == want, f'{which}: {tokens(got)}'
        e = of(got, 'lexical_error')
        assert len(e) == 1 and {k: e[0][k] for k in error} == error, f'{which}: {e}'
        names = [x['event'] for x in got[1:] if x['event'] != 'output']
        assert names[-3:] == ['message', 'lexical_error', 'end'], names
        assert rc == status, f'{which}: status {rc}'
    print('a lexical error of each language told')


PIECES = {
    'velt': ['{', '}', '$a$', ' ', '\n', '"s\\"t"', '12.5', '-', '+3', ':=', '&&', '||', '<>',
             '[[ c ]]', '[> c\n', 'while', 'f(', ')', ';', ',', '#!', '&', ':', '$', '.', '[', '"'],
    'interp': ['begin', 'end', ' ', '\n', '$a', '=', '==', '1.5E+3', 'e1', '"s\\"t"', '#c\n',
               '.[ c ].', '.', ';', '(', ')', '!=', '_x', '$_', '@', '\r', 'E', '"'],
}


def arbitrary(steps, work):
    """Every run ends (within the timeout) with its tokens in order and inside the file."""
    rng = random.Random(7)
    for which, pieces in PIECES.items():
        sources = [bytes(range(256)) * 4, b'"' + b'x' * 70000, b'$' + b'a' * 5000]
        for _ in range(150):
            s = b''
            for _ in range(rng.randrange(60)):
                s += (bytes([rng.randrange(256)]) if rng.randrange(5) == 0
                      else pieces[rng.randrange(len(pieces))].encode())
            sources.append(s)
        for s in sources:
            (work / 'p').write_bytes(s)
            got, rc = events([steps, '--tokens', which, 'p'], work, which=which)
            assert rc in (0, 1, 2), rc
            at = 0
            for t in of(got, 'token'):
                assert at <= t['start'] <= t['end'] <= len(s), (s, t)
                at = t['end']
            for e in of(got, 'lexical_error'):
                assert at <= e['start'] <= e['at'] < len(s), (s, e)
    print('arbitrary bytes tokenised to their end or their first error')


def usage(steps):
    for bad in (['--tokens'], ['--tokens', 'velt'], ['--tokens', 'tamburk', 'p'],
                ['--tokens', 'interp', 'p', 'q']):
        r = subprocess.run([steps, *bad], capture_output=True)
        assert r.returncode == 64 and r.stdout == b'' and r.stderr, f'steps {bad}'


def main():
    steps, golden_dir = sys.argv[1], pathlib.Path(sys.argv[2])
    golden(steps, golden_dir)
    with tempfile.TemporaryDirectory() as work:
        lexical_errors(steps, pathlib.Path(work))
        arbitrary(steps, pathlib.Path(work))
    usage(steps)


if __name__ == '__main__':
    main()
