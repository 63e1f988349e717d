#!/usr/bin/env bash
# Runs one fuzz target from the seed corpus for a bounded time (or number of runs) and fails
# on any crash, leak, timeout or broken check. The corpus it grows is kept next to the target
# (TARGET.corpus), so a later run starts from what earlier runs found.
# A run on a loaded machine may take far longer than alone: FUZZ_TIMEOUT (seconds) raises the
# limit past which one input counts as a hang. FUZZ_MAX_LEN bounds the inputs' length instead
# of the target's own bound, so that a campaign can spend its time on many short inputs.
# Usage: [FUZZ_TIMEOUT=S] [FUZZ_MAX_LEN=N] fuzz/run.sh TARGET SECONDS [RUNS] [extra libFuzzer options...]
set -eu
target=$1
seconds=$2
runs=${3:--1}
shift $(( $# >= 3 ? 3 : 2 ))
here=$(cd "$(dirname "$0")" && pwd)
name=$(basename "$target")
# velt's output grows with the square of its program (both tracks after every step), so its
# inputs stay at 1 KB; the interpreters' may be long enough to cross a read block and need
# more than one chunk of every kind.
case $name in
  velt_*) kind=velt max_len=1024 timeout=1 ;;
  *) kind=interp max_len=65536 timeout=5 ;;
esac
timeout=${FUZZ_TIMEOUT:-$timeout}
max_len=${FUZZ_MAX_LEN:-$max_len}
corpus=$target.corpus
seeds=$target.seeds
rm -rf "$seeds"
"$here/corpus.sh" "$kind" "$seeds"
mkdir -p "$corpus"
artifacts=$(dirname "$target")/findings/
mkdir -p "$artifacts"
exec "$target" "$corpus" "$seeds" -dict="$here/$kind.dict" -max_len="$max_len" -timeout="$timeout" \
  -rss_limit_mb=2048 -max_total_time="$seconds" -runs="$runs" -print_final_stats=1 \
  -artifact_prefix="$artifacts" "$@"
