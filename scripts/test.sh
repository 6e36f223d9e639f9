#!/usr/bin/env bash
# Installs what is needed, builds VELTRIANE twice (optimised, and with AddressSanitizer +
# UndefinedBehaviorSanitizer) and runs the whole test suite on both builds.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

JOBS=$(nproc)
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/veltriane-ccache}"

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$JOBS"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEL_SANITIZE=ON >/dev/null
cmake --build build/sanitize -j "$JOBS"

export QT_QPA_PLATFORM=offscreen
export VELTRIANE_UNATTENDED=1
export LC_ALL=C.UTF-8

echo "== tests (optimised build)"
ctest --test-dir build/release --output-on-failure -j "$JOBS"

echo "== tests (sanitizer build)"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build/sanitize --output-on-failure -j "$JOBS"
