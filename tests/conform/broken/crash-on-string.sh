#!/bin/sh
# velt that crashes on a program holding a string.
if grep -q '"' "$1" 2>/dev/null || grep -q '"' "$2" 2>/dev/null; then kill -SEGV $$; fi
exec "$CONFORM_REAL" "$@"
