#!/usr/bin/env bash
# Times the 2D benchmarks: bench/graphics2d/run.sh [veltriane]. The sprite program runs with
# its window shown on a virtual display (Xvfb); the line and flood programs run offscreen.
set -euo pipefail
BIN="$(realpath "${1:-$(dirname "$0")/../../build/release/bin/veltriane}")"
cd "$(dirname "$0")"
now() { date +%s.%N; }
timed() {  # seconds one run takes
  local start end
  start=$(now)
  "$@" >/dev/null
  end=$(now)
  echo "$end - $start" | bc
}
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
offscreen() { QT_QPA_PLATFORM=offscreen VELTRIANE_UNATTENDED=1 "$BIN" "$1"; }
base=$(timed offscreen empty.bas)
lines=$(timed offscreen lines.bas)
flood=$(timed offscreen flood.bas)
echo "start and end alone: ${base} s"
echo "2D_LINE:  $(echo "100000 / ($lines - $base)" | bc) lines/s (1000-pixel lines on 1000 x 1000)"
echo "2D_FLOOD: $(echo "scale=1; 200 / ($flood - $base)" | bc) fills/s (1 million pixels each)"
sprites=$(xvfb-run -a -s "-screen 0 800x600x24" bash -c "
  unset VELTRIANE_UNATTENDED
  export QT_QPA_PLATFORM=xcb
  s=\$(date +%s.%N); '$BIN' empty.bas; m=\$(date +%s.%N); '$BIN' sprites200.bas; e=\$(date +%s.%N)
  echo \"\$s \$m \$e\"")
read -r s m e <<<"$sprites"
echo "200 sprites: $(echo "scale=1; 600 / (($e - $m) - ($m - $s))" | bc) frames of moves/s (window shown under Xvfb; painted at most every few ms)"
