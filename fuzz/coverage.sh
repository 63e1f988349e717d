#!/usr/bin/env bash
# Line coverage of the programs' sources reached by the fuzz targets' grown corpora
# (CORPORA/TARGET.corpus, by default in build/fuzz/fuzz), measured with llvm-cov on a coverage
# build of the targets (with SMALL=1, on the smallest buffers and chunks).
# Usage: [CORPORA=DIR] [SMALL=1] fuzz/coverage.sh TARGET...
set -eu
cd "$(dirname "$0")/.."
cov=build/fuzz-cov
small=OFF
if [ "${SMALL:-0}" = 1 ]; then cov=build/fuzz-cov-small small=ON; fi
cmake -S . -B "$cov" -DFUZZ=ON -DFUZZ_COVERAGE=ON -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSMALL_BUFFERS="$small" >/dev/null
cmake --build "$cov" -j2 --target "$@" >/dev/null
for t in "$@"; do
  rm -f "$cov/$t.profraw"
  LLVM_PROFILE_FILE="$cov/$t.profraw" "$cov/fuzz/$t" -runs=0 "${CORPORA:-build/fuzz/fuzz}/$t.corpus" \
    >/dev/null 2>&1
  llvm-profdata merge -sparse "$cov/$t.profraw" -o "$cov/$t.profdata"
  case $t in velt_*) sources=checker ;; *) sources=interp ;; esac
  echo "== $t: lines of $sources/ and common/ run by its corpus"
  llvm-cov report "$cov/fuzz/$t" -instr-profile="$cov/$t.profdata" \
    "$sources" common | tail -1 | awk '{printf "   regions %s, functions %s, lines %s (%s of %s lines not run)\n", $4, $7, $10, $9, $8}'
done
