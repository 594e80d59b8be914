#!/bin/sh
# Installs the npm packages of the Ruffle check (package-lock.json) into the
# folder given, unless the same ones are there already. Without the npm
# registry the install fails, and only the cases that play movies in Ruffle
# can fail for it: this setup passes, and leaves npm's words in
# npm-failure.txt for those cases to report.
# Usage: install-ruffle.sh FOLDER [NPM]
set -u
npm="${2:-npm}"
cd "$1" || exit 1
rm -f npm-failure.txt
if [ -d node_modules/@ruffle-rs/ruffle ] && cmp -s package-lock.json node_modules/.celvane-lock; then
  exit 0
fi
if timeout 480 "$npm" ci --ignore-scripts --no-audit --no-fund >npm-install.log 2>&1; then
  cp package-lock.json node_modules/.celvane-lock
  exit 0
fi
{
  echo "npm could not install Ruffle's packages into $PWD (is the npm registry reachable?):"
  tail -n 15 npm-install.log
} >npm-failure.txt
cat npm-failure.txt
echo "The Ruffle cases will fail for this; the other checks need no npm."
exit 0
