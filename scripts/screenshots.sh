#!/usr/bin/env bash
# Runs an example program in a window on a virtual X display (Xvfb) and saves a picture of
# the main window as a PNG: scripts/screenshots.sh [program.bas [picture.png]].
# The interpreter is build/release/bin/veltriane unless VELTRIANE_BIN names another.
set -euo pipefail
cd "$(dirname "$0")/.."

PROGRAM="${1:-examples/form.bas}"
PICTURE="${2:-docs/images/form.png}"
BIN="${VELTRIANE_BIN:-build/release/bin/veltriane}"
WAIT_S="${SCREENSHOT_WAIT_S:-15}"
# The program has built its form once its main window shows this title.
TITLE="${SCREENSHOT_TITLE:-VELTRIANE form example}"

for tool in xvfb-run import xwininfo; do
  command -v "$tool" >/dev/null || { echo "screenshots: $tool is missing (bash scripts/install-deps.sh)" >&2; exit 2; }
done
[ -x "$BIN" ] || { echo "screenshots: no interpreter at $BIN (build it first)" >&2; exit 2; }

# The main window is 600 x 480 at the top left of a screen without a window manager.
xvfb-run -a -s "-screen 0 640x500x24" bash -c '
  set -u
  unset VELTRIANE_UNATTENDED
  export QT_QPA_PLATFORM=xcb
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap "rm -rf \"$XDG_RUNTIME_DIR\"" EXIT
  "$1" "$2" &
  pid=$!
  for _ in $(seq 1 $(( $4 * 10 ))); do
    xwininfo -root -tree 2>/dev/null | grep -qF "\"$5\"" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  sleep 1
  status=0
  import -window root -crop 600x480+0+0 +repage "$3" || status=$?
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  exit $status
' screenshots "$BIN" "$PROGRAM" "$PICTURE" "$WAIT_S" "$TITLE"
echo "screenshots: $PICTURE"
