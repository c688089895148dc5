#!/bin/sh
# Builds and runs every test: the normal build, then AddressSanitizer with
# UndefinedBehaviorSanitizer, then ThreadSanitizer. GUI tests need a display,
# so ctest runs under xvfb-run. Fails on the first failing step; the format
# check comes first, so that a file that is not formatted fails at once.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${ZELVINO_BUILD_ROOT:-$root/build}
jobs=$(nproc)

configure_and_build() {
    dir=$1; shift
    cmake -S "$root" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$jobs"
}

run_tests() {
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$1" --output-on-failure -j "$jobs" --timeout 900
}

echo "== code format"
"$root/tools/check-format.sh"

echo "== release build and tests"
configure_and_build "$out/release" -DCMAKE_BUILD_TYPE=Release -DZELVINO_TOOLS=ON -DZELVINO_WARNINGS_AS_ERRORS=ON
run_tests "$out/release"
if [ -x "$root/tools/run-benchmarks.sh" ]; then
    # Some benchmarks open windows: they run on the virtual display too.
    xvfb-run -a -s "-screen 0 1280x1024x24" "$root/tools/run-benchmarks.sh" "$out/release" --smoke
fi

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
configure_and_build "$out/asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVINO_SANITIZER=address -DZELVINO_BENCHMARKS=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_tests "$out/asan"

echo "== ThreadSanitizer"
configure_and_build "$out/tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVINO_SANITIZER=thread -DZELVINO_BENCHMARKS=OFF
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 run_tests "$out/tsan"

echo "== libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer)"
CC=clang CXX=clang++ cmake -S "$root" -B "$out/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZELVINO_FUZZ=ON -DZELVINO_SANITIZER=address -DZELVINO_BENCHMARKS=OFF
cmake --build "$out/fuzz" -j "$jobs" --target zelvino_fuzzers
"$root/tools/run-fuzzers.sh" "$out/fuzz" "${ZELVINO_FUZZ_SECONDS:-60}"

echo "== all tests passed"
