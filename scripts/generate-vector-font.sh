#!/usr/bin/env bash
# Regenerates lib/Canvas/font/VS_FontGlyphs.cpp, the glyph tables of the
# built-in vector fonts, from Debian-packaged fonts (hershey-fonts-data,
# fonts-dejavu-core). The generated table is committed: the build does not
# need the fonts.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
g++ -std=c++20 -O1 -fPIC $(pkg-config --cflags Qt6Gui) "$root/scripts/vector-font/VS_FontGenerator.cpp" \
  -o "$work/generate" $(pkg-config --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/generate" \
  /usr/share/hershey-fonts/futural.jhf \
  /usr/share/hershey-fonts/markers.jhf \
  /usr/share/hershey-fonts/symbolic.jhf \
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
  >"$work/VS_FontGlyphs.cpp"
mv "$work/VS_FontGlyphs.cpp" "$root/lib/Canvas/font/VS_FontGlyphs.cpp"
