#!/usr/bin/env bash
# File dialogs answered by a user on a private X server: xdotool types a name into an OPEN_DIALOG
# and a SAVE_DIALOG, then cancels a dialog with Escape, and the program's answers are checked
# byte for byte. test_dialog_x11.sh path/to/veltriane; 77 (skipped) without the X tools.
# With DIALOG_X11_SHOT=file.png set, a picture of the first dialog is saved there.
set -uo pipefail
X11_TEST="x11 dialogs"
source "$(dirname "$0")/../support/under_xvfb.sh"

# Real dialogs: unattended mode would answer "_" without showing them.
unset VELTRIANE_UNATTENDED
export QT_QPA_PLATFORM=xcb
WORK="$(cd "$(mktemp -d)" && pwd -P)"
export XDG_RUNTIME_DIR="$WORK"
# The directory the dialogs open in has an accented name; the filter "*.txt" hides other.dat.
DIR="$WORK/Données"
mkdir -p "$DIR"
: >"$DIR/notes.txt"
: >"$DIR/résumé.txt"
: >"$DIR/other.dat"
ANSWERS="$WORK/answers.txt"
sed -e "s|@DIR@|$DIR|g" -e "s|@OUT@|$ANSWERS|g" "$HERE/test_dialog_x11.bas" >"$WORK/dialogs.bas"

LOG="$WORK/log"
Start_Interpreter "$WORK/dialogs.bas" "$LOG" "$LOG"

fail() {
  echo "x11 dialogs: $1"
  echo "--- windows:"; xwininfo -root -tree 2>/dev/null | grep -F '"' | grep -v "has no name"
  echo "--- answers so far:"; od -c "$ANSWERS" 2>/dev/null
  echo "--- interpreter output:"; cat "$LOG"
  exit 1
}

# Waits up to $2 seconds for a visible window whose title matches $1; prints its id.
window_titled() {
  local id
  for _ in $(seq 1 $(($2 * 10))); do
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$PID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Answers the dialog titled $1 as a user: types the name $2 (none when empty) into its name
# field and presses the key $3, until the main window's caption becomes $4 (with $4 empty:
# until the interpreter has ended). A key that reached the dialog before it could take it (a
# loaded machine) is sent again: the name field is emptied first, so a name is never typed twice.
answered() {
  if [ -z "$1" ]; then
    for _ in $(seq 1 $(($2 * 10))); do
      kill -0 "$PID" 2>/dev/null || return 0
      sleep 0.1
    done
    return 1
  fi
  window_titled "^$1\$" "$2" >/dev/null
}
answer() {
  local title="$1" name="$2" key="$3" next="$4" dialog
  for attempt in 1 2 3; do
    answered "$next" 1 && return 0
    dialog="$(window_titled "^$title\$" 60)" || fail "no dialog titled $title"
    sleep 1
    xdotool windowfocus "$dialog" 2>/dev/null
    sleep 0.3
    if [ -n "$name" ]; then
      xdotool key ctrl+a BackSpace
      xdotool type --delay 60 "$name"
      sleep 0.5
      if [ "$attempt" = 1 ] && [ -n "${DIALOG_X11_SHOT:-}" ] && [ -z "${shot_taken:-}" ]; then
        import -window root "$DIALOG_X11_SHOT" && shot_taken=1
      fi
    fi
    xdotool key "$key"
    answered "$next" 30 && return 0
  done
  fail "the dialog titled $title did not take the answer $key${name:+ to $name}"
}

window_titled '^dialog test$' 60 >/dev/null || fail "the program did not start"
answer "Open" "résumé.txt" Return "opened"
answer "Save As" "carnet.grd" Return "saved"
# Cancelled: the program writes "_" and ends with TERMINATE.
answer "Open" "" Escape ""
wait "$PID"
status=$?
[ "$status" -eq 0 ] || fail "the interpreter ended with status $status"

# The chosen names come back as program text (Windows-1252: é is the byte E9), each line
# written with CR LF; the timer's label ran after the first dialog; a cancelled dialog gives "_".
EXPECTED="$WORK/expected.txt"
printf '%s/Donn\xe9es/r\xe9sum\xe9.txt\r\nticked 1\r\n%s/Donn\xe9es/carnet.grd\r\n_\r\n' "$WORK" "$WORK" >"$EXPECTED"
if ! cmp -s "$EXPECTED" "$ANSWERS"; then
  echo "--- expected:"; od -c "$EXPECTED"
  fail "the program's answers differ"
fi
[ ! -e "$DIR/carnet.grd" ] || fail "the save dialog created the file it named"
echo "x11 dialogs: passed"
