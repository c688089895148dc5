# Shared by format.sh and check-format.sh (sourced, not run): the pinned
# clang-format and the list of files it owns. Sets $root and $clang_format.

root=$(cd "$(dirname "$0")/.." && pwd)

# Formatting differs between clang-format releases: every machine uses 14,
# Debian 12's clang-format-14 (tools/install-deps.sh installs it), or the
# binary that ZELVINO_CLANG_FORMAT names if that is version 14 too.
clang_format=
for candidate in ${ZELVINO_CLANG_FORMAT:-} clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null 2>&1 \
        && "$candidate" --version | grep -q 'version 14\.'; then
        clang_format=$candidate
        break
    fi
done
if [ -z "$clang_format" ]; then
    echo "clang-format 14 not found: run ./tools/install-deps.sh (Debian 12's clang-format-14)" >&2
    exit 2
fi
# A missing or unreadable style would silently fall back to another one.
if ! (cd "$root" && "$clang_format" --style=file --dump-config >/dev/null </dev/null) \
    || [ ! -f "$root/.clang-format" ]; then
    echo "$root/.clang-format is missing or not valid for $clang_format" >&2
    exit 2
fi

# The project's own C and C++ sources, one path a line, relative to $root.
# Left out: the stand-ins for the VST2 SDK's headers (sdk/ and
# tests/hosted/vst2-host-sdk/, laid out as the SDK's) and build folders.
list_format_files() {
    (
        cd "$root"
        if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
            # Tracked files and new ones not yet added, without ignored ones.
            git ls-files --cached --others --exclude-standard
        else
            find . -path ./.git -prune -o -path './build*' -prune -o -path ./out -prune \
                -o -type f -print | sed 's|^\./||'
        fi
    ) | grep -E '\.(c|cc|cpp|cxx|h|hh|hpp|hxx|inl)$' \
      | grep -vE '^(sdk/|tests/hosted/vst2-host-sdk/|build[^/]*/|out/)' \
      | sort -u \
      | while IFS= read -r file; do
            # A tracked file deleted in the work tree is no longer there.
            if [ -f "$root/$file" ]; then printf '%s\n' "$file"; fi
        done
}
