#!/usr/bin/env bash
# Checks that every C++ source of the tree is formatted by the repository's
# .clang-format; prints the offending lines and fails when one is not.
# Works from the files themselves (a copy without git or .git included):
# every .cpp and .h, leaving out hidden folders and build folders (any folder
# holding a CMakeCache.txt).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
if ! command -v clang-format >/dev/null 2>&1; then
  "$root/scripts/install-deps.sh" clang-format
fi
find . -type d \( -name '.?*' -o -exec test -e '{}/CMakeCache.txt' \; \) -prune -o \
  -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 -r -n 200 -P "$(nproc)" clang-format --dry-run -Werror
