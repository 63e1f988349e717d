#!/bin/sh
# velt that loses the first line of its variable table.
"$CONFORM_REAL" "$@" > out
status=$?
awk '!lost && /^\[[0-9]+\] / { lost = 1; next } { print }' out
exit $status
