#!/bin/sh
# Formats every C++ source of the project in place with the style in
# .clang-format. tools/check-format.sh lists what this would change.
set -eu
. "$(dirname "$0")/format-common.sh"
cd "$root"
list_format_files | tr '\n' '\0' | xargs -0 -r -n 16 -P "$(nproc)" "$clang_format" -i --style=file
