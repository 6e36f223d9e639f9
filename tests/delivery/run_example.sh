#!/usr/bin/env bash
# Runs one example program unattended in a scratch directory, and fails when it stops on an
# error: run_example.sh VELTRIANE PROGRAM.bas [SECONDS].
# A program that ends must end with status 0; one still running after SECONDS (it waits for
# its events, or animates) is stopped there and passes.
set -u
BIN=$(realpath "$1")
PROGRAM=$(realpath "$2")
LIMIT="${3:-8}"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# Examples name their assets from the top of the checkout (examples/assets/...), and write
# their files in the current directory: both happen in the scratch directory.
ln -s "$(cd "$(dirname "$PROGRAM")" && pwd)" "$WORK/examples"
mkdir -m 0700 "$WORK/run"
cd "$WORK"

export VELTRIANE_UNATTENDED=1 SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$WORK/run"
# A program with a 3D view runs on a virtual X display, where its view is drawn with OpenGL
# (Mesa's software renderer); the others on the offscreen platform.
if grep -qiE '^[[:space:]]*SCENE3D[[:space:]]' "$PROGRAM" && command -v xvfb-run >/dev/null 2>&1; then
  export QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1
  timeout -k 5 "$LIMIT" xvfb-run -a -s "-screen 0 800x600x24" "$BIN" "$PROGRAM" </dev/null >"$WORK/out" 2>"$WORK/err"
else
  export QT_QPA_PLATFORM=offscreen
  timeout -k 5 "$LIMIT" "$BIN" "$PROGRAM" </dev/null >"$WORK/out" 2>"$WORK/err"
fi
status=$?

case $status in
  0) echo "$(basename "$PROGRAM"): ended with status 0" ;;
  124) echo "$(basename "$PROGRAM"): still running after ${LIMIT} s without an error, stopped" ;;
  *)
    echo "$(basename "$PROGRAM"): exit status $status"
    echo "--- standard error:"
    tail -n 20 "$WORK/err"
    echo "--- standard output (end):"
    tail -n 10 "$WORK/out"
    exit 1
    ;;
esac
