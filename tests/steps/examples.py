#!/usr/bin/env python3
"""steps on every example: valid JSON Lines, the format's line first, every event with its
output offset, the program's own output and exit status carried unchanged, and 64 for a
command line steps does not take.

    examples.py STEPS VELT TAMBURK PELVO EXAMPLES_DIR
"""
import json
import pathlib
import subprocess
import sys


def run(cmd, cwd=None, stdin=None):
    with open(stdin, 'rb') if stdin else open('/dev/null', 'rb') as f:
        return subprocess.run(cmd, cwd=cwd, stdin=f, capture_output=True)


def check(name, steps_run, plain_run):
    lines = steps_run.stdout.split(b'\n')
    assert lines[-1] == b'', f'{name}: the last line has no end'
    events = [json.loads(line.decode('ascii')) for line in lines[:-1]]
    first = events[0]
    assert first['event'] == 'format' and first['name'] == 'steps' and first['version'] == 1, name
    output = ''
    for e in events[1:]:
        if e['event'] == 'output':
            assert e['at'] == len(output), f'{name}: output out of order'
            output += e['text']
        else:
            assert isinstance(e['out'], int), f'{name}: {e}'
    assert events[-1]['event'] in ('end', 'output'), name
    ends = [e for e in events if e['event'] == 'end']
    assert len(ends) == 1 and ends[0]['status'] == plain_run.returncode, name
    # One code point a byte: the text decoded is the program's bytes.
    assert output.encode('latin-1') == plain_run.stdout, f'{name}: output differs'
    assert steps_run.returncode == plain_run.returncode, f'{name}: exit status differs'
    return len(events)


def main():
    steps, velt, tamburk, pelvo, examples = sys.argv[1:6]
    examples = pathlib.Path(examples)
    checked = 0
    for program in sorted(examples.glob('*.velt')):
        for debug in ([], ['--debug']):
            n = check(f'{program.name} {debug}', run([steps, 'velt', *debug, str(program)]),
                      run([velt, *debug, str(program)]))
            checked += 1
            print(f'velt {" ".join(debug)} {program.name}: {n} events')
    interp = examples / 'interp'
    for name, plain in (('tamburk', tamburk), ('pelvo', pelvo)):
        n = check(name, run([steps, name], cwd=interp, stdin=interp / 'input'),
                  run([plain], cwd=interp, stdin=interp / 'input'))
        checked += 1
        print(f'{name} interp/komando1: {n} events')
    for bad in ([], ['python'], ['tamburk', 'x'], ['velt'], ['velt', 'a', 'b', 'c']):
        r = run([steps, *bad])
        assert r.returncode == 64 and r.stdout == b'' and r.stderr, f'steps {bad}'
    print(f'{checked} runs checked')


if __name__ == '__main__':
    main()
