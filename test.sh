#!/usr/bin/env bash
# Installs what is missing, builds (warnings are errors), and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
source "$root/scripts/setup.sh"
zb_install_missing
zb_build "$root"

export QT_QPA_PLATFORM=offscreen
XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 0700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

cd "$root/build"
ctest --output-on-failure --parallel "$(nproc)" "$@"
