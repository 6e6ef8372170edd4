#!/usr/bin/env bash
# Installs what is missing, builds the program (with its companion library and
# data, not the tests), and starts it with the given arguments.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
source "$root/scripts/setup.sh"
zb_install_missing
zb_build "$root" zolvemberanth vorlasset zb_data
exec "$root/build/bin/zolvemberanth" "$@"
