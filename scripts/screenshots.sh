#!/usr/bin/env bash
# Runs example programs in a window on a virtual X display (Xvfb) and saves pictures of them:
#   scripts/screenshots.sh [program.bas [picture.png]]   one program (default: the form example)
#   scripts/screenshots.sh --gallery                      every program of the examples gallery,
#                                                         pictures in docs/images/
# The interpreter is build/release/bin/veltriane unless VELTRIANE_BIN names another. For one
# program, SCREENSHOT_TITLE is the start of the window title to wait for, SCREENSHOT_SETTLE_S
# the seconds to let it run after that, SCREENSHOT_CROP the part of the screen to keep,
# SCREENSHOT_ACTIONS what to do in the window first (see shoot below).
set -euo pipefail
cd "$(dirname "$0")/.."

BIN="${VELTRIANE_BIN:-build/release/bin/veltriane}"
WAIT_S="${SCREENSHOT_WAIT_S:-15}"

# xdotool plays the user in the gallery and wherever SCREENSHOT_ACTIONS asks for it.
tools=(xvfb-run import xwininfo)
[ "${1:-}" = "--gallery" ] || [ -n "${SCREENSHOT_ACTIONS:-}" ] && tools+=(xdotool)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "screenshots: $tool is missing (bash scripts/install-deps.sh)" >&2; exit 2; }
done
[ -x "$BIN" ] || { echo "screenshots: no interpreter at $BIN (build it first)" >&2; exit 2; }
BIN=$(realpath "$BIN")

# shoot PROGRAM PICTURE TITLE SETTLE_S CROP [ACTIONS]
# Runs PROGRAM in a scratch directory (what it writes stays out of the checkout; examples/
# there points at the checkout's examples, whose assets some programs load), waits until a
# window whose title starts with TITLE exists, lets it run SETTLE_S seconds, does what ACTIONS
# say as a user would (words "click:X,Y" on the screen, "type:TEXT" with "_" for a blank,
# "wait:S"), and keeps CROP of the screen. Without a window manager, the main window is
# 600 x 480 at the top left.
shoot() {
  local program picture scratch
  program=$(realpath "$1")
  picture=$(realpath -m "$2")
  scratch=$(mktemp -d)
  ln -s "$PWD/examples" "$scratch/examples"
  mkdir -p "$(dirname "$picture")"
  (cd "$scratch" && xvfb-run -a -s "-screen 0 800x600x24" bash -c '
    set -u
    unset VELTRIANE_UNATTENDED
    export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap "rm -rf \"$XDG_RUNTIME_DIR\"" EXIT
    "$1" "$2" </dev/null >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 1 $(( $4 * 10 ))); do
      xwininfo -root -tree 2>/dev/null | grep -qF "\"$5" && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    sleep "$6"
    for action in $8; do
      case $action in
        click:*) xy=${action#click:}; xdotool mousemove "${xy%,*}" "${xy#*,}" click 1 ;;
        type:*) text=${action#type:}; xdotool type --delay 30 "${text//_/ }" ;;
        wait:*) sleep "${action#wait:}" ;;
      esac
      sleep 0.3
    done
    status=0
    import -window root -crop "$7" +repage "$3" || status=$?
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    exit $status
  ' screenshots "$BIN" "$program" "$picture" "$WAIT_S" "$3" "$4" "$5" "${6:-}")
  local status=$?
  rm -rf "$scratch"
  [ $status -eq 0 ] && echo "screenshots: $2"
  return $status
}

if [ "${1:-}" != "--gallery" ]; then
  shoot "${1:-examples/form.bas}" "${2:-docs/images/form.png}" \
    "${SCREENSHOT_TITLE:-VELTRIANE form example}" "${SCREENSHOT_SETTLE_S:-1}" "${SCREENSHOT_CROP:-600x480+0+0}" \
    "${SCREENSHOT_ACTIONS:-}"
  exit
fi

# The gallery: one program per subsystem. Columns: program, picture, title start, seconds to
# let it run, part of the screen kept, what the user does before the picture is taken.
GALLERY=(
  "examples/first_window.bas|docs/images/first_window.png|My first window|1|400x130+0+0|click:100,55 type:Ann click:280,55 wait:1"
  "examples/form.bas|docs/images/form.png|VELTRIANE form example|1|600x480+0+0|"
  "examples/events.bas|docs/images/events.png|Events|3|600x200+0+0|click:100,20 type:Hello_events click:47,52 click:47,52 click:137,52 wait:1"
  "examples/lists.bas|docs/images/lists.png|VELTRIANE address book|1|600x480+0+0|"
  "examples/drawing.bas|docs/images/drawing.png|VELTRIANE drawing example|1|600x480+0+0|"
  "examples/sprites.bas|docs/images/sprites.png|VELTRIANE sprites example|4|600x480+0+0|"
  "examples/solar.bas|docs/images/solar.png|VELTRIANE solar system|4|600x480+0+0|"
  "examples/notebook.bas|docs/images/notebook.png|VELTRIANE|2|600x160+0+0|"
  "examples/sound_button.bas|docs/images/sound_button.png|Sound button|1|600x120+0+0|click:80,32 wait:1"
  "examples/dll.bas|docs/images/dll.png|VELTRIANE|1|600x80+0+0|"
  "examples/browser.bas|docs/images/browser.png|Browser example|6|660x520+0+0|"
)
failed=0
for row in "${GALLERY[@]}"; do
  IFS='|' read -r program picture title settle crop actions <<<"$row"
  shoot "$program" "$picture" "$title" "$settle" "$crop" "$actions" || failed=1
done
exit $failed
