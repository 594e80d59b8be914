#!/usr/bin/env bash
# Checks that every C++ source of the tree is formatted by the repository's
# .clang-format; prints the offending lines and fails when one is not.
# Works from the files themselves (a copy without git or .git included):
# every .cpp and .h, leaving out hidden folders and build folders (any folder
# holding a CMakeCache.txt).
# A check that passed records each file's time and size (build/format-checked,
# with clang-format's version and the .clang-format it read); the next check
# reads again only the files that changed since, and all of them when the tool
# or its settings did.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
if ! command -v clang-format >/dev/null 2>&1; then
  "$root/scripts/install-deps.sh" clang-format
fi
record="$root/build/format-checked"
settings="$(clang-format --version) $(cksum <.clang-format)"
files="$(find . -type d \( -name '.?*' -o -exec test -e '{}/CMakeCache.txt' \; \) -prune -o \
  -type f \( -name '*.cpp' -o -name '*.h' \) -printf '%T@ %s %p\n' | LC_ALL=C sort)"
checked=""
if [ -f "$record" ] && [ "$(head -n 1 "$record")" = "$settings" ]; then
  checked="$(tail -n +2 "$record")"
fi
# The files whose time or size is not the one recorded, one a line.
changed="$(LC_ALL=C comm -23 <(printf '%s\n' "$files") <(printf '%s\n' "$checked") |
  sed -n 's/^[^ ]* [^ ]* //p')"
if [ -n "$changed" ]; then
  rm -f "$record"
  printf '%s\n' "$changed" | tr '\n' '\0' |
    xargs -0 -r -n 200 -P "$(nproc)" clang-format --dry-run -Werror
fi
mkdir -p "$root/build"
printf '%s\n%s\n' "$settings" "$files" >"$record.new"
mv "$record.new" "$record"
