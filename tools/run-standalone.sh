#!/bin/sh
# Configures and builds the standalone program, then starts it. Arguments are
# passed on to the program. ZELVINO_BUILD_DIR chooses the build folder.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELVINO_BUILD_DIR:-$root/build}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target Zelvino_Mk2_Standalone -j "$(nproc)"
exec "$build/Zelvino_Mk2_artefacts/Release/Standalone/Zelvino Mk2" "$@"
