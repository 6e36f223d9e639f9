#!/usr/bin/env bash
# Chooses menu entries of a running program as a user would, on a private X server: one with
# the mouse, one with Alt and the underlined letters, then Quit. Prints one line per step that
# the program answered ("mouse", "keyboard", "quit <status>") and saves a picture of the
# window with its File menu open. menu_clicks.sh <veltriane> <program.bas> <picture.png>
set -u
BIN="$1"
PROGRAM="$2"
PICTURE="$3"

for tool in xvfb-run xdotool xwininfo import; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 2; }
done

xvfb-run -a -s "-screen 0 640x500x24" bash -c '
  set -u
  unset VELTRIANE_UNATTENDED
  export QT_QPA_PLATFORM=xcb
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap "rm -rf \"$XDG_RUNTIME_DIR\"" EXIT
  "$1" "$2" >/dev/null 2>&1 &
  pid=$!

  # Waits up to $2 tenths of a second for a window titled $1; prints its id.
  window_titled() {
    for _ in $(seq 1 "$2"); do
      id=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$1\"" | awk "{print \$1}" | head -n 1)
      [ -n "$id" ] && { echo "$id"; return 0; }
      kill -0 "$pid" 2>/dev/null || return 1
      sleep 0.1
    done
    return 1
  }

  # The program has built its menu once its window shows this title (a loaded machine may
  # take long to start it).
  win=$(window_titled "menu test" 300) || { echo "no window"; exit 1; }
  sleep 0.5

  # The mouse: File in the menu bar, then its first entry just below. A click that came too
  # early is tried again after the open menu is closed.
  for attempt in 1 2 3 4 5; do
    xdotool mousemove 20 10 click 1
    sleep 0.7
    [ "$attempt" = 1 ] && import -window root -crop 600x480+0+0 +repage "$3"
    xdotool mousemove 50 29 click 1
    if window_titled "chosen by mouse" 50 >/dev/null; then echo mouse; break; fi
    xdotool key Escape
    sleep 0.3
  done

  # The keyboard: Alt+F opens File, K chooses its entry "&Keyboard".
  for attempt in 1 2 3 4 5; do
    xdotool windowfocus "$win" 2>/dev/null
    sleep 0.2
    xdotool key alt+f
    sleep 0.5
    xdotool key k
    if window_titled "chosen by keyboard" 50 >/dev/null; then echo keyboard; break; fi
    xdotool key Escape
    sleep 0.3
  done

  # Quit ends the interpreter.
  xdotool windowfocus "$win" 2>/dev/null
  sleep 0.2
  xdotool key alt+f
  sleep 0.5
  xdotool key q
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "still running"
    kill "$pid"
  fi
  wait "$pid"
  echo "quit $?"
' menu_clicks "$BIN" "$PROGRAM" "$PICTURE"
