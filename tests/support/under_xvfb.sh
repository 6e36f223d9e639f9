# The start of a test script that drives a real window: sourced (with no arguments) by a
# script run as `script.sh path/to/veltriane ...`. Sets BIN and HERE, exits 77 (skipped) when
# xvfb-run or xdotool is missing, and runs the script again on a private X server.
# The caller sets X11_TEST to the name its messages carry.
BIN="$1"
HERE="$(cd "$(dirname "$0")" && pwd)"
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "$X11_TEST: $tool missing: skipped"; exit 77; }
done

if [ -z "${VEL_UNDER_XVFB:-}" ]; then
  export VEL_UNDER_XVFB=1
  unset DISPLAY WAYLAND_DISPLAY
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$0" "$@"
fi

# Starts the interpreter on PROGRAM in the background, its standard output to OUT and its
# errors to ERR (the same file when they are the same name), and sets PID; when the script
# exits the interpreter is stopped and WORK, the caller's scratch folder, removed.
Start_Interpreter() {
  if [ "$2" = "$3" ]; then
    "$BIN" "$1" >"$2" 2>&1 &
  else
    "$BIN" "$1" >"$2" 2>"$3" &
  fi
  PID=$!
  trap 'kill "$PID" 2>/dev/null; wait "$PID" 2>/dev/null; rm -rf "$WORK"' EXIT
}
