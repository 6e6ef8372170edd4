#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program with the given arguments.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
source "$root/scripts/setup.sh"
zb_install_missing
zb_build "$root"
exec "$root/build/bin/zolvemberanth" "$@"
