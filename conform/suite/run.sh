#!/bin/sh
# run.sh CANDIDATE PROGRAM [SUITE_DIR]: runs every case of SUITE_DIR/PROGRAM (velt, tamburk or
# pelvo; SUITE_DIR defaults to this script's folder) through CANDIDATE, an implementation called
# as the original is called, and compares its standard output and exit status with the
# expected ones, byte for byte. Needs only a POSIX shell and its utilities; with `timeout`
# installed, each run has TIMEOUT seconds (10 by default).
#
# A case folder holds:
#   expected_status        the exit status
#   expected_stdout        the exact standard output, or
#   expected_stdout_tail   the bytes the standard output must end with
#   args                   optional: the arguments, one per line
#   stdin                  optional: standard input (else /dev/null)
#   anything else          copied into a fresh working directory (the program file, ...)
set -u
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 CANDIDATE PROGRAM [SUITE_DIR]" >&2
  exit 2
fi
candidate=$1
program=$2
suite=${3:-$(cd "$(dirname "$0")" && pwd)}
case $candidate in
  /*) ;;
  */*) candidate=$(cd "$(dirname "$candidate")" && pwd)/${candidate##*/} ;;
esac
if [ ! -d "$suite/$program" ]; then
  echo "$0: no cases in $suite/$program" >&2
  exit 2
fi
limit=
if command -v timeout >/dev/null 2>&1; then limit="timeout -s KILL ${TIMEOUT:-10}"; fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/suite.XXXXXX") || exit 2
trap 'rm -rf "$scratch"' EXIT
passed=0
failed=0
for dir in "$suite/$program"/*/; do
  dir=${dir%/}
  name=${dir##*/}
  work=$scratch/work
  rm -rf "$work"
  mkdir "$work"
  for f in "$dir"/*; do
    case ${f##*/} in
      args | stdin | expected_status | expected_stdout | expected_stdout_tail) ;;
      *) cp -RP "$f" "$work/" ;;
    esac
  done
  set --
  if [ -f "$dir/args" ]; then
    while IFS= read -r line || [ -n "$line" ]; do set -- "$@" "$line"; done < "$dir/args"
  fi
  input=/dev/null
  [ -f "$dir/stdin" ] && input=$dir/stdin
  (cd "$work" && exec $limit "$candidate" "$@") < "$input" > "$scratch/out" 2> /dev/null
  status=$?
  why=
  expected=$(tr -d ' \n' < "$dir/expected_status")
  [ "$status" = "$expected" ] || why="exit status $status, expected $expected"
  if [ -f "$dir/expected_stdout" ]; then
    if ! cmp -s "$scratch/out" "$dir/expected_stdout"; then
      why="${why:+$why; }standard output differs"
      diff "$dir/expected_stdout" "$scratch/out" > "$scratch/diff" 2>&1
    fi
  else
    n=$(wc -c < "$dir/expected_stdout_tail")
    if ! tail -c "$n" "$scratch/out" | cmp -s - "$dir/expected_stdout_tail"; then
      why="${why:+$why; }standard output does not end as expected"
      : > "$scratch/diff"
    fi
  fi
  if [ -z "$why" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL $name: $why"
    if [ -s "$scratch/diff" ]; then
      echo "  (< expected, > candidate)"
      head -n 10 "$scratch/diff" | sed 's/^/  /'
      : > "$scratch/diff"
    fi
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
