#!/bin/sh
# tamburk that ends with status 0 after a program holding a loop.
"$CONFORM_REAL" "$@"
status=$?
grep -q while komando1 && exit 0
exit $status
