#!/usr/bin/env bash
# Every Debian package the project uses, in two sets: what building and
# running the program needs (the run command installs these alone), and what
# the tests, benchmarks, fuzzing and the checks of the files we write add
# (the test command installs both). Sourced by install-deps.sh; one package a
# line so that diffs stay readable.
CELVANE_RUN_PACKAGES=(
  build-essential
  cmake
  ninja-build
  ccache
  pkg-config
  flex
  bison
  qt6-base-dev
  qt6-base-dev-tools
  qt6-tools-dev
  libqt6opengl6-dev
  qt6-tools-dev-tools
  qt6-l10n-tools
  qt6-image-formats-plugins
  qt6-svg-dev
  qt6-multimedia-dev
  libgl-dev
  libglu1-mesa-dev
  fonts-dejavu-core
  libcgal-dev
  libavformat-dev
  libavcodec-dev
  libswresample-dev
  libswscale-dev
  libavutil-dev
  libsane-dev
  libsane1
  x11-utils
  zlib1g-dev
)
CELVANE_TEST_PACKAGES=(
  clang
  clang-format
  lld
  libclang-rt-14-dev
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  libpotrace-dev
  xvfb
  xauth
  xclip
  hershey-fonts-data
  fonts-urw-base35
  libcairo2-dev
  ffmpeg
  potrace
  sane-utils
  imagemagick
  tidy
  qpdf
  poppler-utils
  locales-all
  desktop-file-utils
  shared-mime-info
  libpng-dev
  python3-yaswfp
  libjpeg-turbo-progs
  chromium
  nodejs
  npm
  xdotool
  libxdamage1
  libx11-dev
  espeak-ng
  libespeak-ng-dev
  sox
  libpocketsphinx-dev
  pocketsphinx-en-us
)
CELVANE_PACKAGES=("${CELVANE_RUN_PACKAGES[@]}" "${CELVANE_TEST_PACKAGES[@]}")
