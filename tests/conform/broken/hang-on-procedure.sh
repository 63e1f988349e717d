#!/bin/sh
# pelvo that never ends on a program holding a procedure definition.
if grep -q procedura komando1; then
  while :; do sleep 1; done
fi
exec "$CONFORM_REAL" "$@"
