#!/bin/sh
# tamburk that prints a whole arithmetic result without its six decimals.
"$CONFORM_REAL" "$@" > out
status=$?
sed 's/\([0-9]\)\.000000/\1/g' out
exit $status
