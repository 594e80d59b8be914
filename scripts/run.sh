#!/usr/bin/env bash
# Builds the program (optimised, without tests, benchmarks or fuzz targets)
# and starts it. Arguments go to the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="$root/build/release"
"$root/scripts/configure.sh" "$build" RelWithDebInfo -DCELVANE_BUILD_TESTS=OFF
cmake --build "$build" -j "${CELVANE_JOBS:-$(nproc)}"
if [ -x "$build/bin/celvane" ]; then
  exec "$build/bin/celvane" "$@"
fi
echo "Built every library; the application itself does not exist yet."
