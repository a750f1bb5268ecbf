#!/usr/bin/env bash
# A second copy of the real game on the same settings file, under a real window manager (openbox on Xvfb):
# the first copy, minimised, comes back to the screen and the second ends by itself with status 0; when the
# first cannot answer (stopped), the second says in a box under the application title that the game is
# already running, and ends with status 0 once the player closes it. A copy that is ending (its window closed,
# the box of a failed save still up) no longer answers: its window stays closed, and a copy started then says
# that the game is running. Usage: second_copy.sh <bin folder>
# Exits 77 (skipped) when Xvfb, openbox or the X tools are missing; scripts/install-deps.sh installs them.
set -euo pipefail
bin=$1
source "$(dirname "$0")/real_game_support.sh"
require_tools xvfb-run Xvfb openbox xdotool xprop
prepare_game_copy "$bin"
rm -f "$work/game/Kobaltix.ini"
cp -r "$work/game" "$work/locked"
# A folder in the settings file's place: the save at the end fails and shows its box.
mkdir "$work/locked/Kobaltix.ini"
mkdir -p "$work/run" && chmod 700 "$work/run"
# English captions: the box is looked for by the application title.
unset LANGUAGE LC_MESSAGES
export LC_ALL=C.UTF-8 LANG=C.UTF-8

cat > "$work/inside.sh" <<'INSIDE'
set -u
work=$1
title="15 Puzzle Zintaru"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

source "$REAL_GAME_SUPPORT"
start_openbox

# Waits up to 40 seconds for a visible window of process $1 titled $title; prints its id.
window_of() {
  local w
  SECONDS=0
  while [ "$SECONDS" -lt 40 ]; do
    w=$(xdotool search --all --onlyvisible --pid "$1" --name "$title" 2>/dev/null | head -n 1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.2
  done
  return 1
}

# The ICCCM state of window $1: Normal or Iconic.
state_of() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: *//p'; }

# Waits up to 30 seconds for process $1 to end; sets rc to its exit status, or to "running".
end_of() {
  SECONDS=0
  while kill -0 "$1" 2>/dev/null && [ "$SECONDS" -lt 30 ]; do sleep 0.2; done
  if kill -0 "$1" 2>/dev/null; then rc=running; return; fi
  wait "$1"
  rc=$?
}

cd "$work/game"
QT_QPA_PLATFORM=xcb ./kobaltix & first=$!
main=$(window_of "$first") || { echo "FAIL: no main window"; kill -KILL "$first"; exit 1; }

# 1. Minimised, the first copy comes back when a second starts.
xdotool windowminimize --sync "$main" 2>/dev/null || xdotool windowminimize "$main"
SECONDS=0
while [ "$(state_of "$main")" != Iconic ] && [ "$SECONDS" -lt 20 ]; do sleep 0.2; done
[ "$(state_of "$main")" = Iconic ] || fail "the window could not be minimised (state $(state_of "$main"))"
QT_QPA_PLATFORM=xcb ./kobaltix & second=$!
end_of "$second"
[ "$rc" = 0 ] || fail "the second copy ended with $rc"
SECONDS=0
while [ "$(state_of "$main")" != Normal ] && [ "$SECONDS" -lt 20 ]; do sleep 0.2; done
[ "$(state_of "$main")" = Normal ] || fail "the first copy stayed minimised (state $(state_of "$main"))"
echo "after the second copy: first window $(state_of "$main"), active window $(xdotool getactivewindow 2>/dev/null) (main $main)"
[ ! -e Kobaltix.ini ] || fail "the second copy wrote the settings file"

# 2. A first copy that cannot answer: the second says so in a box, and ends once it is closed.
kill -STOP "$first"
QT_QPA_PLATFORM=xcb ./kobaltix & second=$!
if box=$(window_of "$second"); then
  echo "box shown by the second copy: $(xprop -id "$box" _NET_WM_NAME 2>/dev/null)"
  xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus "$box"
  xdotool key --clearmodifiers Return
else
  fail "the second copy showed no box"
fi
end_of "$second"
[ "$rc" = 0 ] || fail "the second copy ended with $rc after its box"
kill -CONT "$first"

kill -TERM "$first"
end_of "$first"
[ "$rc" = 0 ] || fail "the first copy ended with $rc"
[ -f Kobaltix.ini ] || fail "the first copy did not write the settings file"

# 3. A copy that is ending answers no more: its closed window stays closed.
cd "$work/locked"
QT_QPA_PLATFORM=xcb ./kobaltix & first=$!
main=$(window_of "$first") || fail "no main window in the locked folder"
kill -TERM "$first"
SECONDS=0
failbox=""
while [ -z "$failbox" ] && [ "$SECONDS" -lt 40 ]; do
  sleep 0.2
  failbox=$(xdotool search --all --onlyvisible --pid "$first" --name "$title" 2>/dev/null | grep -vx "${main:-none}" | head -n 1)
done
[ -n "$failbox" ] || fail "no box for the failed save"
QT_QPA_PLATFORM=xcb ./kobaltix & second=$!
if box=$(window_of "$second"); then
  echo "box shown by a copy started while the first was ending: $(xprop -id "$box" _NET_WM_NAME 2>/dev/null)"
  xdotool search --all --onlyvisible --pid "$first" --name "$title" 2>/dev/null | grep -qx "${main:-none}" &&
    fail "the ending copy showed its closed window again"
  xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus "$box"
  xdotool key --clearmodifiers Return
else
  fail "the copy started while the first was ending showed no box"
fi
end_of "$second"
[ "$rc" = 0 ] || fail "the copy started while the first was ending ended with $rc"
xdotool windowactivate --sync "$failbox" 2>/dev/null || xdotool windowfocus "$failbox"
xdotool key --clearmodifiers Return
end_of "$first"
[ "$rc" = 0 ] || fail "the copy with the failed save ended with $rc"
kill "$wm"
wait "$wm" 2>/dev/null
[ "$failed" = 0 ]
INSIDE

HOME="$work/home" XDG_RUNTIME_DIR="$work/run" xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/inside.sh" "$work"
echo "a second copy brings the first back from its minimised state, or says in a box that the game is running"
