#!/usr/bin/env bash
# Checks that every C++ source of the tree is formatted by the repository's
# .clang-format; prints the offending lines and fails when one is not.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run -Werror
