#!/usr/bin/env bash
# Configures a build folder once; later calls reuse it (incremental builds).
# Usage: configure.sh BUILD_DIR BUILD_TYPE [extra cmake args...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$1"; type="$2"; shift 2
# ccache results are shared between checkouts of the project (CI builds a
# fresh clone elsewhere): hash paths relative to the checkout.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "${launcher[@]}" "$@"
fi
