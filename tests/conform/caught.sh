#!/bin/sh
# caught.sh CONFORM PROGRAM CANDIDATE OUTCOME [OPTION...]: conform must fail CANDIDATE (status 1),
# report at least one difference whose candidate run ended as OUTCOME (exited, signalled,
# timed-out), and every program it shrank must be at most 5 lines long.
set -u
conform=$1 program=$2 candidate=$3 outcome=$4
shift 4
report=$(mktemp)
trap 'rm -f "$report"' EXIT
"$conform" "$program" "$candidate" --json "$@" > "$report"
status=$?
fail=0
[ "$status" = 1 ] || { echo "conform ended with status $status, not 1"; fail=1; }
# One failure a line: its program's line count and whether it was shrunk.
shrunk=$(grep -c '"shrunk": true' "$report")
[ "$shrunk" -gt 0 ] || { echo "no program was shrunk"; fail=1; }
long=$(grep '"shrunk": true' "$report" | grep -o '"lines": [0-9]*' | awk '$2 > 5' | wc -l)
[ "$long" = 0 ] || { echo "$long shrunk programs are longer than 5 lines"; fail=1; }
grep -q "\"outcome\": \"$outcome\"" "$report" || { echo "no candidate run ended as $outcome"; fail=1; }
if [ "$fail" != 0 ]; then head -c 4000 "$report"; fi
exit $fail
