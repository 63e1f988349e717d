#!/usr/bin/env bash
# The WebAssembly steps program must tell every golden case's run as the native one does: the
# same JSON Lines byte for byte and the same status, so the page reads what `steps` writes.
# Cases that generate large inputs, set limits or close standard output are left to the
# golden runs.
# Usage: tests/wasm/steps_same.sh NATIVE_STEPS WASM_STEPS PROGRAM CASES_DIR
set -u
native=$1 wasm=$2 program=$3 cases=$4
[ -x "$native" ] || { echo "skipped: no native steps program at $native"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0 compared=0
# shellcheck source=../golden/case.sh
. "$(dirname "$0")/../golden/case.sh"
for case_dir in "$cases"/*/; do
  [ -e "$case_dir/setup" ] || [ -e "$case_dir/ulimit" ] || [ -e "$case_dir/stdout" ] && continue
  rm -rf "$work/run" && mkdir "$work/run"
  stage_case "${case_dir%/}" "$work/run"
  (cd "$work/run" && "$native" "$program" "${args[@]}" < "$input" > "$work/native.jsonl" 2>/dev/null)
  ns=$?
  (cd "$work/run" && "$wasm" "$program" "${args[@]}" < "$input" > "$work/wasm.jsonl" 2>/dev/null)
  ws=$?
  compared=$((compared + 1))
  if [ "$ns" != "$ws" ] || ! cmp -s "$work/native.jsonl" "$work/wasm.jsonl"; then
    echo "$(basename "$case_dir"): native status $ns, wasm status $ws"
    diff "$work/native.jsonl" "$work/wasm.jsonl" | head -5
    failed=$((failed + 1))
  fi
done
echo "$compared cases compared, $failed differ"
[ "$failed" = 0 ] && [ "$compared" -gt 0 ]
