#!/usr/bin/env bash
# One golden case: run PROGRAM in a fresh working directory that holds the case's input files
# and compare its standard output and exit status with the expected ones, byte for byte.
#
# A case directory holds:
#   expected_status         the exit status (required)
#   expected_stdout         the exact standard output, or
#   expected_stdout_tail    bytes the standard output must end with (for huge outputs)
#   args                    optional: the arguments, one per line
#   stdin                   optional: standard input (else /dev/null)
#   setup                   optional: an executable run in the working directory first, to
#                           generate inputs too large to keep in the repository
#   ulimit                  optional: options for ulimit, set for the program alone (a memory
#                           limit, say); skipped (status 77) when GOLDEN_NO_LIMITS is set: the
#                           sanitizers and node need address space of their own
#   stdout                  optional: where standard output goes instead of being compared:
#                           /dev/full, "closed", or "broken-pipe" (a reader that stops after
#                           ten bytes, with SIGPIPE ignored); no expected_stdout then. "closed"
#                           is skipped (status 77) when GOLDEN_NO_CLOSED_STDOUT is set: node
#                           opens /dev/null in place of a closed descriptor
#   expected_stderr         optional: the exact standard error (else it is not compared)
#   anything else           copied into the working directory (a program file, ...)
set -u
prog=$1
case_dir=$(cd "$2" && pwd)

work=$(mktemp -d)
out=$(mktemp)
err=$(mktemp)
trap 'rm -rf "$work" "$out" "$err"' EXIT

# shellcheck source=case.sh
. "$(dirname "$0")/case.sh"
stage_case "$case_dir" "$work"

if [ -f "$case_dir/ulimit" ] && [ -n "${GOLDEN_NO_LIMITS:-}" ]; then
  echo "skipped: resource limits do not apply to this build"
  exit 77
fi
limits=()
[ -f "$case_dir/ulimit" ] && read -r -a limits < "$case_dir/ulimit"

cd "$work" || exit 1
if [ -x "$case_dir/setup" ]; then
  "$case_dir/setup" || { echo "setup failed"; exit 1; }
fi

to=
[ -f "$case_dir/stdout" ] && to=$(tr -d '\n' < "$case_dir/stdout")
if [ "$to" = closed ] && [ -n "${GOLDEN_NO_CLOSED_STDOUT:-}" ]; then
  echo "skipped: this runner gives the program an open standard output"
  exit 77
fi
if [ ${#limits[@]} -gt 0 ]; then
  (ulimit "${limits[@]}" && exec "$prog" "${args[@]}") < "$input" > "$out" 2> "$err"
elif [ "$to" = closed ]; then
  "$prog" "${args[@]}" < "$input" >&- 2> "$err"
elif [ "$to" = broken-pipe ]; then
  (trap '' PIPE; "$prog" "${args[@]}" < "$input" 2> "$err" | head -c 10 > /dev/null
   exit "${PIPESTATUS[0]}")
elif [ -n "$to" ]; then
  "$prog" "${args[@]}" < "$input" > "$to" 2> "$err"
else
  "$prog" "${args[@]}" < "$input" > "$out" 2> "$err"
fi
status=$?

fail=0
expected_status=$(tr -d ' \n' < "$case_dir/expected_status")
if [ "$status" != "$expected_status" ]; then
  echo "exit status $status, expected $expected_status"
  fail=1
fi

if [ -f "$case_dir/expected_stdout" ]; then
  if ! cmp -s "$out" "$case_dir/expected_stdout"; then
    echo "standard output differs (< expected, > actual):"
    diff <(head -c 20000 "$case_dir/expected_stdout") <(head -c 20000 "$out") | head -n 40
    fail=1
  fi
elif [ -f "$case_dir/expected_stdout_tail" ]; then
  n=$(wc -c < "$case_dir/expected_stdout_tail")
  if ! cmp -s <(tail -c "$n" "$out") "$case_dir/expected_stdout_tail"; then
    echo "standard output does not end as expected; its last bytes:"
    tail -c 2000 "$out"
    fail=1
  fi
elif [ -z "$to" ]; then
  echo "case has neither expected_stdout nor expected_stdout_tail"
  fail=1
fi

if [ -f "$case_dir/expected_stderr" ]; then
  if ! cmp -s "$err" "$case_dir/expected_stderr"; then
    echo "standard error differs (< expected, > actual):"
    diff "$case_dir/expected_stderr" "$err" | head -n 20
    fail=1
  fi
elif [ -s "$err" ]; then
  echo "standard error (not compared):"
  head -c 2000 "$err"
fi
exit $fail
