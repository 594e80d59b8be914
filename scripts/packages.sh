#!/usr/bin/env bash
# Every Debian package the project needs to build, run and test.
# Sourced by install-deps.sh; one package a line so that diffs stay readable.
CELVANE_PACKAGES=(
  build-essential
  cmake
  ninja-build
  ccache
  pkg-config
  clang
  clang-format
  lld
  libclang-rt-14-dev
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  qt6-base-dev
  qt6-base-dev-tools
  qt6-tools-dev
  libqt6opengl6-dev
  qt6-tools-dev-tools
  qt6-l10n-tools
  qt6-image-formats-plugins
  qt6-svg-dev
  libgl-dev
  xvfb
  xauth
  fonts-dejavu-core
  fonts-urw-base35
  libcgal-dev
  libcairo2-dev
  locales-all
)
