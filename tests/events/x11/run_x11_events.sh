#!/usr/bin/env bash
# A real veltriane window under a private X server: xdotool clicks a BUTTON and types into an
# EDIT, and their labels print. run_x11_events.sh path/to/veltriane; 77 (skipped) without tools.
set -uo pipefail
X11_TEST="x11 events"
source "$(dirname "$0")/../../support/under_xvfb.sh"

export QT_QPA_PLATFORM=xcb VELTRIANE_UNATTENDED=1
WORK="$(mktemp -d)"
export XDG_RUNTIME_DIR="$WORK"
OUT="$WORK/out" ERR="$WORK/err"
Start_Interpreter "$HERE/click_and_key.bas" "$OUT" "$ERR"

fail() {
  echo "x11 events: $1"
  echo "--- output:"; cat "$OUT"
  echo "--- errors:"; cat "$ERR"
  exit 1
}

# Waits up to $2 seconds (a slow, loaded machine gets its time) for a line of the output.
wait_line() {
  local want="$1" seconds="$2"
  for _ in $(seq 1 $((seconds * 10))); do
    grep -qxF "$want" "$OUT" && return 0
    kill -0 "$PID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

wait_line "ready" 60 || fail "the program did not start"
WINDOW=""
for _ in $(seq 1 100); do
  WINDOW="$(xdotool search --onlyvisible --name '^X11 events$' 2>/dev/null | head -1)"
  [ -n "$WINDOW" ] && break
  sleep 0.1
done
[ -n "$WINDOW" ] || fail "no window titled X11 events"

# The window sits at the top left of a screen without a window manager; the objects are
# where the program placed them.
click() { xdotool mousemove --window "$WINDOW" "$1" "$2" click 1; }

click 70 35
wait_line "clicked 1" 30 || fail "the click on the button did not run its label"

# The edit box gets the focus from a click; on a loaded machine the key may come first,
# and the user clicks and types again.
typed=""
for _ in 1 2 3; do
  click 120 92
  sleep 0.3
  xdotool key k
  if wait_line "key 75 on 2" 10; then typed=1; break; fi
done
[ -n "$typed" ] || fail "the key typed into the edit box did not reach its ON_KEY_DOWN label"

click 70 155
for _ in $(seq 1 300); do
  kill -0 "$PID" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$PID" 2>/dev/null && fail "Quit did not end the interpreter"
wait "$PID"
status=$?
[ "$status" -eq 0 ] || fail "the interpreter ended with status $status"
[ "$(grep -c '^clicked 1$' "$OUT")" -eq 1 ] || fail "one click ran its label more than once"
echo "x11 events: passed"
