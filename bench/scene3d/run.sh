#!/usr/bin/env bash
# The 3D benchmarks: frames per second of 500 objects moved and turned every frame, drawn
# by OpenGL under Xvfb (Mesa's software renderer), and the cost of one transform statement
# measured without drawing. Usage: bench/scene3d/run.sh [path/to/veltriane]
set -euo pipefail
cd "$(dirname "$0")/../.."
BIN="${1:-build/release/bin/veltriane}"

seconds() { local s e; s=$(date +%s.%N); "$@" >/dev/null; e=$(date +%s.%N); echo "$e - $s" | bc -l; }

t=$(xvfb-run -a -s "-screen 0 640x500x24" env QT_QPA_PLATFORM=xcb bash -c \
    "s=\$(date +%s.%N); \"$BIN\" bench/scene3d/objects500.bas >/dev/null; e=\$(date +%s.%N); echo \"\$e - \$s\" | bc -l")
printf "500 objects, 300 frames under Xvfb: %.2f s, %.1f frames/s\n" "$t" "$(echo "300 / $t" | bc -l)"

export QT_QPA_PLATFORM=offscreen VELTRIANE_UNATTENDED=1
t1=$(seconds "$BIN" bench/scene3d/transforms.bas)
t0=$(seconds "$BIN" bench/scene3d/baseline.bas)
printf "200000 transform statements: %.2f s, baseline %.2f s: %.2f microseconds per statement\n" \
  "$t1" "$t0" "$(echo "($t1 - $t0) * 1000000 / 200000" | bc -l)"
