#!/usr/bin/env bash
# Builds the program (optimised) and starts it. Arguments go to the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="$root/build/release"
"$root/scripts/configure.sh" "$build" RelWithDebInfo
CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 cmake --build "$build" -j "$(nproc)"
if [ -x "$build/bin/celvane" ]; then
  exec "$build/bin/celvane" "$@"
fi
echo "Built every library; the application itself does not exist yet."
