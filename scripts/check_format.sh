#!/usr/bin/env bash
# Fails when a source file of the program, its tests, benchmarks or tools
# differs from what clang-format makes of it (.clang-format at the root).
# With file names, checks only those.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/setup.sh"
zb_install_missing clang-format
cd "$root"
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- src tests bench tools | grep -E '\.(h|cpp)$')
fi
# One clang-format per batch, on every core; each differing file is named
# (with its first differing lines) by clang-format itself.
printf '%s\0' "${files[@]}" |
  xargs -0 -n 40 -P "$(nproc)" clang-format --dry-run -Werror --ferror-limit=3
