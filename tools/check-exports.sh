#!/bin/sh
# Fails unless a shared object exports exactly the given symbols (its defined
# dynamic symbols, by name).
# Usage: tools/check-exports.sh <shared-object> <symbol>...
set -eu
if [ $# -lt 2 ]; then
    echo "usage: $0 <shared-object> <symbol>..." >&2
    exit 2
fi
binary=$1
shift
actual=$(nm -D --defined-only "$binary" | awk '{ print $NF }' | sort -u)
expected=$(printf '%s\n' "$@" | sort -u)
if [ "$actual" != "$expected" ]; then
    echo "$binary exports:" >&2
    echo "$actual" >&2
    echo "expected only:" >&2
    echo "$expected" >&2
    exit 1
fi
