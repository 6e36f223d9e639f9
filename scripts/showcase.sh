#!/usr/bin/env bash
# Installs what is needed, builds VELTRIANE and runs the showcase program: in a window when
# there is a display, unattended (output on the terminal) when there is none.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$(nproc)"

PROGRAM="${1:-examples/showcase.bas}"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/bin/veltriane "$PROGRAM"
else
  echo "(no display: running unattended)"
  QT_QPA_PLATFORM=offscreen VELTRIANE_UNATTENDED=1 exec build/release/bin/veltriane "$PROGRAM"
fi
