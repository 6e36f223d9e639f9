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
