#!/bin/sh
# Lists the C++ sources that are not formatted as .clang-format says and fails
# if there is any, naming the command that formats them. Changes nothing.
set -eu
. "$(dirname "$0")/format-common.sh"
cd "$root"
unformatted=$(list_format_files | tr '\n' '\0' \
    | xargs -0 -r -n 1 -P "$(nproc)" sh -c \
        '"$0" --style=file "$1" | cmp -s - "$1" || printf "%s\n" "$1"' "$clang_format" \
    | sort)
if [ -n "$unformatted" ]; then
    echo "Not formatted as .clang-format says:" >&2
    printf '%s\n' "$unformatted" | sed 's/^/  /' >&2
    echo "Fix with: ./tools/format.sh" >&2
    exit 1
fi
echo "All $(list_format_files | wc -l) C++ sources are formatted."
