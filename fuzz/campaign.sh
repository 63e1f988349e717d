#!/usr/bin/env bash
# A long fuzzing campaign: every target for RUNS executions (default ten million), two at a
# time, from the seed corpus and whatever earlier runs left in TARGET.corpus; then the line
# coverage that the grown corpora reach, measured with llvm-cov on a coverage build.
# The campaign's targets are built with UndefinedBehaviorSanitizer (trapping) and
# LeakSanitizer, about five times faster than with AddressSanitizer, so that ten million runs
# fit in well under an hour; the bounded runs of the tests keep AddressSanitizer.
# Prints per target: executions, seconds, executions per second, edges (cov) and features
# (ft) as libFuzzer counts them, and whether anything was found.
# With JOBS=N, a target runs as N processes on one shared corpus, each RUNS/N executions
# (libFuzzer's -jobs); its figures are their sums. Two processes run at a time in all.
# With SMALL=1 the targets are built with the smallest buffers and chunks (SMALL_BUFFERS), in
# a build directory and with corpora of their own.
# CAMPAIGN_SECONDS caps each target's time (0, the default, runs until RUNS); the timeout of
# one input is FUZZ_TIMEOUT, 10 s by default, since the campaign shares the machine.
# Usage: [JOBS=N] [SMALL=1] [CAMPAIGN_SECONDS=S] fuzz/campaign.sh [RUNS] [TARGET...]
set -eu
cd "$(dirname "$0")/.."
runs=${1:-10000000}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(velt_plain_fuzz velt_debug_fuzz velt_lexer_fuzz tamburk_fuzz pelvo_fuzz
  interp_lexer_fuzz)
scripts/deps build fuzz
build=build/fuzz-campaign
small=OFF
if [ "${SMALL:-0}" = 1 ]; then build=build/fuzz-campaign-small small=ON; fi
cmake -S . -B "$build" -DFUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
  -DFUZZ_SANITIZERS=undefined,leak -DCMAKE_CXX_FLAGS=-fsanitize-trap=undefined \
  -DSMALL_BUFFERS="$small" >/dev/null
cmake --build "$build" -j2 --target "${targets[@]}" >/dev/null
logs=$build/campaign
mkdir -p "$logs/bin"
# The campaign runs copies, so that rebuilding during it changes nothing under its feet.
for t in "${targets[@]}"; do cp "$build/fuzz/$t" "$logs/bin/"; done

jobs=${JOBS:-1}
seconds=${CAMPAIGN_SECONDS:-0}
export FUZZ_TIMEOUT=${FUZZ_TIMEOUT:-10}
root=$PWD
one() {
  local t=$1 start end status=0
  start=$(date +%s)
  if [ "$jobs" -gt 1 ]; then
    # libFuzzer writes each job's log as fuzz-N.log in the working directory.
    rm -rf "$logs/$t.jobs"
    mkdir -p "$logs/$t.jobs"
    (cd "$logs/$t.jobs" && "$root/fuzz/run.sh" "$root/$logs/bin/$t" "$seconds" $((runs / jobs)) \
      -jobs="$jobs" -workers="$jobs") > "$logs/$t.log" 2>&1 || status=$?
    # Every job must have ended well and printed its figures.
    [ "$(grep -c 'exited with exit code 0 ===' "$logs/$t.log")" = "$jobs" ] || status=1
    [ "$(cat "$logs/$t.jobs"/fuzz-*.log | grep -c 'stat::number_of_executed_units')" = "$jobs" ] ||
      status=1
  else
    fuzz/run.sh "$logs/bin/$t" "$seconds" "$runs" > "$logs/$t.log" 2>&1 || status=$?
  fi
  end=$(date +%s)
  echo "$status $((end - start))" > "$logs/$t.result"
}
running=0
for t in "${targets[@]}"; do
  one "$t" &
  running=$((running + jobs))
  while [ $running -ge 2 ]; do wait -n; running=$((running - jobs)); done
done
wait

CORPORA=$logs/bin fuzz/coverage.sh "${targets[@]}" > "$logs/coverage.txt"

printf '%-16s %10s %8s %8s %6s %7s  %s\n' target executions seconds exec/s cov ft result
for t in "${targets[@]}"; do
  read -r status secs < "$logs/$t.result"
  # Sums over the jobs' own logs; edges and features are the largest any job reached.
  if [ "$jobs" -gt 1 ]; then found=("$logs/$t.jobs"/fuzz-*.log); else found=("$logs/$t.log"); fi
  execs=$(cat "${found[@]}" | grep -E 'stat::number_of_executed_units' | awk '{s += $2} END {print s}')
  cov=$(cat "${found[@]}" | grep -E '^#[0-9]+.*DONE' | sed -E 's/.*cov: ([0-9]+).*/\1/' | sort -n | tail -1)
  ft=$(cat "${found[@]}" | grep -E '^#[0-9]+.*DONE' | sed -E 's/.*ft: ([0-9]+).*/\1/' | sort -n | tail -1)
  result=clean
  [ "$status" = 0 ] || result="FOUND SOMETHING (status $status, see $logs/$t.log)"
  printf '%-16s %10s %8s %8s %6s %7s  %s\n' "$t" "${execs:-?}" "$secs" \
    "$(( ${execs:-0} / (secs > 0 ? secs : 1) ))" "${cov:-?}" "${ft:-?}" "$result"
done
cat "$logs/coverage.txt"
