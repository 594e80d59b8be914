#!/usr/bin/env bash
# Configures a build folder; later calls with the same arguments reuse it
# (incremental builds), other arguments reconfigure it.
# Usage: configure.sh BUILD_DIR BUILD_TYPE [extra cmake args...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$1"; type="$2"; shift 2
args=(-DCMAKE_BUILD_TYPE="$type" "$@")
if command -v ccache >/dev/null 2>&1; then
  # ccache results are shared between checkouts of the project (CI builds a
  # fresh clone elsewhere): paths are hashed relative to the checkout. The
  # sloppiness lets sources that take a precompiled header hit the cache.
  launcher="/usr/bin/env;CCACHE_BASEDIR=$root;CCACHE_NOHASHDIR=1"
  launcher+=";CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;ccache"
  args+=(-DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" -DCMAKE_C_COMPILER_LAUNCHER="$launcher")
fi
stamp="$build/celvane-configure-args"
wanted="$(printf '%s\n' "${args[@]}")"
if [ -f "$build/build.ninja" ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
  exit 0
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "${args[@]}"
printf '%s\n' "$wanted" >"$stamp"
