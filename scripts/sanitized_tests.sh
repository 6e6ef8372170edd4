#!/usr/bin/env bash
# Builds the core libraries and the headless tests with the address and
# undefined-behaviour sanitizers into build-asan/ and runs those tests. Any
# report fails the run: ASan stops at the first error, UBSan does not recover.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/setup.sh"
zb_install_missing
build="$root/build-asan"
if [ ! -f "$build/build.ninja" ]; then
  # Not with warnings as errors: GCC warns falsely of the instrumented code
  # (stringop-overflow in std::vector); the ordinary build keeps the
  # warnings out.
  cmake -S "$root" -B "$build" -G Ninja -DZB_SANITIZE=ON >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)"

XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 0700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
export UBSAN_OPTIONS="print_stacktrace=1"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" "$@"
