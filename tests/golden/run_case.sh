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
#                           limit, say); skipped (status 77) under the sanitizers, which need
#                           address space of their own
#   anything else           copied into the working directory (a program file, ...)
set -u
prog=$1
case_dir=$(cd "$2" && pwd)

work=$(mktemp -d)
out=$(mktemp)
trap 'rm -rf "$work" "$out"' EXIT

for f in "$case_dir"/* ; do
  [ -e "$f" ] || continue
  case $(basename "$f") in
    args|stdin|setup|ulimit|expected_status|expected_stdout|expected_stdout_tail) ;;
    *) cp -R "$f" "$work/" ;;
  esac
done

args=()
[ -f "$case_dir/args" ] && mapfile -t args < "$case_dir/args"
input=/dev/null
[ -f "$case_dir/stdin" ] && input=$case_dir/stdin

if [ -f "$case_dir/ulimit" ] && [ -n "${SANITIZED:-}" ]; then
  echo "skipped: resource limits do not apply under the sanitizers"
  exit 77
fi
limits=()
[ -f "$case_dir/ulimit" ] && read -r -a limits < "$case_dir/ulimit"

cd "$work" || exit 1
if [ -x "$case_dir/setup" ]; then
  "$case_dir/setup" || { echo "setup failed"; exit 1; }
fi

if [ ${#limits[@]} -gt 0 ]; then
  (ulimit "${limits[@]}" && exec "$prog" "${args[@]}") < "$input" > "$out"
else
  "$prog" "${args[@]}" < "$input" > "$out"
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
else
  echo "case has neither expected_stdout nor expected_stdout_tail"
  fail=1
fi
exit $fail
