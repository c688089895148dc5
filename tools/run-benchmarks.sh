#!/bin/sh
# Runs every benchmark program of a build folder.
# Usage: tools/run-benchmarks.sh <build-dir> [--smoke]
# --smoke runs each benchmark only briefly, to prove that they run.
set -eu
if [ $# -lt 1 ]; then
    echo "usage: $0 <build-dir> [--smoke]" >&2
    exit 2
fi
build=$1
extra=
if [ "${2:-}" = "--smoke" ]; then
    extra=--benchmark_min_time=0.01
fi
found=0
for program in "$build"/bench/zelvino_*_benchmark; do
    [ -x "$program" ] || continue
    found=1
    echo "== $(basename "$program")"
    "$program" $extra
done
if [ "$found" -eq 0 ]; then
    echo "no benchmark programs in $build/bench" >&2
    exit 1
fi
