#!/usr/bin/env bash
# A WebAssembly program run through node must lose nothing when its standard output is a pipe
# whose reader falls behind: its writes must wait for the reader, as a native program's do.
#   slow_reader.sh VELT_LAUNCHER
set -eu
launcher=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# The tracks are never emptied, so the output grows with the square of the assignments.
{ echo '{'; for i in $(seq 400); do echo "\$a$i\$ := 1 + 2 * 3;"; done; echo '}'; } > prog.velt
"$launcher" prog.velt > direct
"$launcher" prog.velt | { sleep 0.5; cat; } > piped
size=$(wc -c < direct)
[ "$size" -gt 1000000 ] || { echo "$size bytes of output cannot fill a pipe"; exit 1; }
cmp direct piped
