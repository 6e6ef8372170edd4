#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only when one is
# missing), then configures and builds into build/. Sourced by run.sh and test.sh.
set -euo pipefail

ZB_PACKAGES=(cmake ninja-build g++ qt6-base-dev libxcb1-dev libgtest-dev libgmock-dev
             libbenchmark-dev fonts-noto-cjk fonts-liberation2 ngspice locales poppler-utils
             qt6-translations-l10n)

zb_install_missing() {
  local missing=()
  local p
  for p in "${ZB_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}

zb_build() {
  local root="$1"
  shift
  # One configuration (warnings are errors) for running and testing alike, so
  # that switching between ./run.sh and ./test.sh never rebuilds everything.
  # Configure once; again only when the folder was configured otherwise.
  if [ ! -f "$root/build/build.ninja" ] ||
     ! grep -qx "ZB_WERROR:BOOL=ON" "$root/build/CMakeCache.txt" 2>/dev/null; then
    cmake -S "$root" -B "$root/build" -G Ninja -DZB_WERROR=ON >/dev/null
  fi
  # With targets named, only those (and what they need) are built.
  local targets=()
  local t
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build "$root/build" --parallel "$(nproc)" "${targets[@]}"
}
