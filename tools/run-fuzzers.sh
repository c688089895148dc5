#!/bin/sh
# Runs every libFuzzer target of a fuzz build for a bounded time each and
# fails on the first crash, leak or sanitizer report.
#
#   tools/run-fuzzers.sh <build-dir> [seconds per target, default 60]
#
# The build dir is configured with
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja \
#       -DZELVINO_FUZZ=ON -DZELVINO_SANITIZER=address -DZELVINO_BENCHMARKS=OFF
#   cmake --build build-fuzz --target zelvino_fuzzers
# Seeds come from tests/fuzz/corpus/<target>/ and are never written to; what a
# run finds goes to <build-dir>/fuzz-work/, crash inputs included.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: run-fuzzers.sh <build-dir> [seconds]}
seconds=${2:-60}
work="$build/fuzz-work"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

found=0
for target in bank program settings_xml midimap_xml state; do
    binary="$build/tests/fuzz/fuzz_$target"
    if [ ! -x "$binary" ]; then
        echo "missing fuzz target $binary" >&2
        exit 1
    fi
    mkdir -p "$work/$target/corpus" "$work/$target/artifacts"
    echo "== fuzz_$target for $seconds s"
    "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=20000 \
        -print_final_stats=1 -artifact_prefix="$work/$target/artifacts/" \
        "$work/$target/corpus" "$root/tests/fuzz/corpus/$target" \
        > "$work/$target/log.txt" 2>&1 || found=1
    tail -n 12 "$work/$target/log.txt"
    if [ "$found" -ne 0 ]; then
        echo "fuzz_$target failed; its input is in $work/$target/artifacts/" >&2
        exit 1
    fi
done
echo "== all fuzz targets ran without a finding"
