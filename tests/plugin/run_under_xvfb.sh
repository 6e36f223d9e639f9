#!/usr/bin/env bash
# Runs a test program on a private X server of its own (a free display number is chosen), with
# the X11 platform whatever the caller's environment says.
set -euo pipefail
export QT_QPA_PLATFORM=xcb
unset DISPLAY WAYLAND_DISPLAY
exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" "$@"
