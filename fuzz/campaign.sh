#!/usr/bin/env bash
# A long fuzzing campaign: every target for RUNS executions (default ten million), two at a
# time, from the seed corpus and whatever earlier runs left in TARGET.corpus; then the line
# coverage that the grown corpora reach, measured with llvm-cov on a coverage build.
# The campaign's targets are built with UndefinedBehaviorSanitizer (trapping) and
# LeakSanitizer, about five times faster than with AddressSanitizer, so that ten million runs
# fit in well under an hour; the bounded runs of the tests keep AddressSanitizer.
# Prints per target: executions, seconds, executions per second, edges (cov) and features
# (ft) as libFuzzer counts them, and whether anything was found.
# Usage: fuzz/campaign.sh [RUNS] [TARGET...]
set -eu
cd "$(dirname "$0")/.."
runs=${1:-10000000}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(velt_plain_fuzz velt_debug_fuzz tamburk_fuzz pelvo_fuzz)
scripts/deps
build=build/fuzz-campaign
cmake -S . -B "$build" -DFUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
  -DFUZZ_SANITIZERS=undefined,leak -DCMAKE_CXX_FLAGS=-fsanitize-trap=undefined >/dev/null
cmake --build "$build" -j2 --target "${targets[@]}" >/dev/null
logs=$build/campaign
mkdir -p "$logs/bin"
# The campaign runs copies, so that rebuilding during it changes nothing under its feet.
for t in "${targets[@]}"; do cp "$build/fuzz/$t" "$logs/bin/"; done

one() {
  local t=$1 start end status=0
  start=$(date +%s)
  fuzz/run.sh "$logs/bin/$t" 0 "$runs" > "$logs/$t.log" 2>&1 || status=$?
  end=$(date +%s)
  echo "$status $((end - start))" > "$logs/$t.result"
}
running=0
for t in "${targets[@]}"; do
  one "$t" &
  running=$((running + 1))
  if [ $running -ge 2 ]; then wait -n; running=$((running - 1)); fi
done
wait

CORPORA=$logs/bin fuzz/coverage.sh "${targets[@]}" > "$logs/coverage.txt"

printf '%-16s %10s %8s %8s %6s %7s  %s\n' target executions seconds exec/s cov ft result
for t in "${targets[@]}"; do
  read -r status secs < "$logs/$t.result"
  done_line=$(grep -E '^#[0-9]+.*DONE' "$logs/$t.log" | tail -1)
  execs=$(grep -E 'stat::number_of_executed_units' "$logs/$t.log" | awk '{print $2}')
  cov=$(sed -E 's/.*cov: ([0-9]+).*/\1/' <<< "$done_line")
  ft=$(sed -E 's/.*ft: ([0-9]+).*/\1/' <<< "$done_line")
  result=clean
  [ "$status" = 0 ] || result="FOUND SOMETHING (status $status, see $logs/$t.log)"
  printf '%-16s %10s %8s %8s %6s %7s  %s\n' "$t" "${execs:-?}" "$secs" \
    "$(( ${execs:-0} / (secs > 0 ? secs : 1) ))" "${cov:-?}" "${ft:-?}" "$result"
done
cat "$logs/coverage.txt"
