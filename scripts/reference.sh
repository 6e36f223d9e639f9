#!/usr/bin/env bash
# Regenerates the language reference, docs/reference/*.md, from the interpreter's keyword,
# built-in and system-value tables and the hand-written entries of docs/reference/entries/.
# Builds the generator in build/release (or the build directory given as $1) when needed.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build/release}"
if [ ! -f "$BUILD/build.ninja" ] && [ ! -f "$BUILD/Makefile" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$BUILD" --target veltriane-reference >/dev/null
"$BUILD/bin/veltriane-reference" write docs/reference
