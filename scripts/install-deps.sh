#!/usr/bin/env bash
# Installs whatever the project needs that this Debian machine lacks.
# Idempotent: when every package is present it only checks and returns, with
# neither the network nor root. Without arguments: every package of the list;
# --run: those that building and running the program need (scripts/run.sh);
# other arguments name the only packages wanted now (scripts/check-format.sh
# needs clang-format alone).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/packages.sh"
if [ "${1:-}" = "--run" ]; then
  CELVANE_PACKAGES=("${CELVANE_RUN_PACKAGES[@]}")
elif [ $# -gt 0 ]; then
  CELVANE_PACKAGES=("$@")
fi

# Installed packages and the names they provide (a virtual name in the list
# counts as present once a package providing it is installed).
present="$(dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Provides}\n' 2>/dev/null |
  awk '$1 == "ii" { $1 = ""; print }' | tr ' ,' '\n\n' | sed 's/(.*//; s/:.*//' | sort -u)"

missing=()
for pkg in "${CELVANE_PACKAGES[@]}"; do
  if ! grep -qxF "$pkg" <<<"$present"; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Installing these needs root: run this command as root once, or install sudo." >&2
    exit 1
  fi
  # Through env, since sudo clears the caller's environment.
  apt=(sudo "${apt[@]}")
fi
"${apt[@]}" update -qq
"${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
