#!/usr/bin/env bash
# Installs whatever the project needs that this Debian machine lacks.
# Idempotent: when every package is present it only checks and returns, with
# neither the network nor root.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/packages.sh"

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
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
