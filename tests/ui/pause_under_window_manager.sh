#!/usr/bin/env bash
# The pause of the real game under a real window manager (openbox on Xvfb), in a Stage Mode game on a picture
# made here: minimized during the stage, the clock stops and the board is hidden until, the window restored, a
# press on the board resumes it; a window of another program taking the focus pauses it the same way; the press
# that resumes moves no tile, though the same press a moment later slides one. Usage: pause_under_window_manager.sh
# <bin folder>. Exits 77 (skipped) when Xvfb, openbox or the X tools are missing; scripts/install-deps.sh installs them.
set -euo pipefail
bin=$1
source "$(dirname "$0")/real_game_support.sh"
require_tools xvfb-run Xvfb openbox xdotool xprop xwininfo xmessage import convert
prepare_game_copy "$bin"
rm -f "$work/game/Kobaltix.ini"
rm -rf "$work/game/pict"
mkdir -p "$work/game/pict"
# A square picture fills the whole board, so the empty square's neighbours all lie on tiles; no pixel is black,
# so the empty square is the only black on the board.
convert -size 400x400 gradient:'#E04020'-'#2060E0' "$work/game/pict/gradient.png"
unset LANGUAGE LC_MESSAGES
export LC_ALL=C.UTF-8 LANG=C.UTF-8

cat > "$work/inside.sh" <<'INSIDE'
set -u
work=$1
failed=0
fail() { echo "FAIL: $*"; failed=1; }
stop() { echo "FAIL: $*"; kill -KILL "$pid" 2>/dev/null; exit 1; }

source "$REAL_GAME_SUPPORT"
start_openbox

cd "$work/game"
QT_QPA_PLATFORM=xcb ./kobaltix & pid=$!
w=""
SECONDS=0
while [ -z "$w" ] && [ "$SECONDS" -lt 40 ]; do
  sleep 0.2
  w=$(xdotool search --onlyvisible --pid "$pid" --name 'Zintaru' 2>/dev/null | head -n 1)
done
[ -n "$w" ] || stop "no window"
# The client area is 534 × 410 below the menu bar; its corner on the screen, once openbox has framed it.
SECONDS=0
until xprop -id "$w" _NET_FRAME_EXTENTS 2>/dev/null | grep -q ' = ' || [ "$SECONDS" -ge 20 ]; do sleep 0.2; done
sleep 0.5
info=$(xwininfo -id "$w")
left=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
width=$(sed -n 's/.*Width: *//p' <<<"$info")
top=$(($(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info") + $(sed -n 's/.*Height: *//p' <<<"$info") - 410))
[ "$width" = 534 ] || stop "the window opened $width wide, not at the designed 534"

# One look at the screen: the fingerprint of the client rectangle "width height x y".
shot() { import -window root "$work/shot.png" 2>/dev/null || return 1; }
region() { convert "$work/shot.png" -crop "$1x$2+$((left + $3))+$((top + $4))" +repage rgb:- | md5sum | cut -d' ' -f1; }
clock() { region 60 18 462 63; }      # the clock's minutes, seconds and tenths
minutes() { region 42 18 462 63; }    # without the tenths
board() { region 400 400 2 8; }       # the whole board, the Message label over it included
# The board hidden: its upper part, above the Message label, is one colour, the window's own (right of the board).
# Waits up to 20 seconds for the board to show the arrangement $1 again (a slid tile never slides back alone).
board_back_to() {
  SECONDS=0
  until shot && [ "$(board)" = "$1" ]; do
    [ "$SECONDS" -lt 20 ] || return 1
    sleep 0.2
  done
}
board_hidden() {
  local colours background
  colours=$(convert "$work/shot.png" -crop "400x130+$((left + 2))+$((top + 8))" +repage -unique-colors txt:- | grep -c '^[0-9]')
  background=$(convert "$work/shot.png" -crop "1x1+$((left + 408))+$((top + 200))" +repage txt:- | grep -o '#[0-9A-F]\{6\}' | head -n 1)
  [ "$colours" = 1 ] && convert "$work/shot.png" -crop "1x1+$((left + 100))+$((top + 50))" +repage txt:- | grep -q "$background"
}
# "Pause" in the design's red in the Message label.
pause_shown() {
  convert "$work/shot.png" -crop "232x40+$((left + 86))+$((top + 144))" +repage txt:- | grep -q '#FF0000'
}
# Waits up to 20 seconds for the clock to show a value other than $1.
clock_moves_from() {
  SECONDS=0
  while [ "$SECONDS" -lt 20 ]; do
    shot && [ "$(clock)" != "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
# Waits up to 20 seconds for the pause: "Pause" shown and the board hidden; then the clock holds for a second.
paused() {
  local held
  SECONDS=0
  until shot && pause_shown && board_hidden; do
    [ "$SECONDS" -lt 20 ] || { fail "$1: no pause shown (board hidden: $(board_hidden && echo yes || echo no))"; return 1; }
    sleep 0.2
  done
  held=$(clock)
  sleep 1
  shot
  [ "$(clock)" = "$held" ] || { fail "$1: the clock ran while paused"; return 1; }
  board_hidden || { fail "$1: the board showed while paused"; return 1; }
}
press() { xdotool mousemove --sync $((left + $1)) $((top + $2)) click 1; }

# "Stage Mode" at (181, 274), 178 × 25, once the folder scan has enabled it; then the countdown and play.
sleep 1
press 270 286
SECONDS=0
until shot && ! board_hidden && [ "$(convert "$work/shot.png" -crop "400x400+$((left + 2))+$((top + 8))" +repage txt:- | grep -c '#000000')" -gt 1000 ]; do
  [ "$SECONDS" -lt 40 ] || stop "the stage's board never showed"
  sleep 0.2
done
running=$(clock)
clock_moves_from "$running" || stop "the clock did not run in play"

# The empty square (black) and a neighbour on the board: a press there slides a tile when the game runs.
read -r bw bh bx by < <(convert "$work/shot.png" -crop "400x400+$((left + 2))+$((top + 8))" +repage \
  -fill white +opaque '#000000' -negate -trim -format '%w %h %X %Y\n' info: | tr -d '+')
cx=$((2 + bx + bw / 2)) cy=$((8 + by + bh / 2))
if [ $((cx + bw)) -lt 402 ]; then nx=$((cx + bw)); else nx=$((cx - bw)); fi
ny=$cy
echo "empty square ${bw}×${bh} at ($bx, $by) on the board; the press lands at ($nx, $ny)"

# (a) Minimized just after the seconds changed: the clock, restored, still shows those seconds, and holds.
shot
seconds=$(minutes)
until shot && [ "$(minutes)" != "$seconds" ]; do sleep 0.02; done
seconds=$(minutes)
before=$(board)
xdotool windowminimize "$w"
SECONDS=0
until xprop -id "$w" WM_STATE 2>/dev/null | grep -q 'Iconic' || [ "$SECONDS" -ge 20 ]; do sleep 0.2; done
xprop -id "$w" WM_STATE | grep -q Iconic || fail "the window was not minimized"
sleep 2
xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowactivate "$w"
if paused minimized; then
  [ "$(minutes)" = "$seconds" ] || fail "minimized: the clock ran on while the window was minimized"
  held=$(clock)
  press "$nx" "$ny"
  clock_moves_from "$held" || fail "minimized: the press on the board did not resume the clock"
  board_back_to "$before" || fail "minimized: the board changed across the pause"
fi

# (b) A window of another program takes the focus.
shot
before=$(board)
xmessage -geometry +0+0 "another program" >/dev/null 2>&1 & other=$!
paused "another program's window" && held=$(clock)
kill "$other"
wait "$other" 2>/dev/null
xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowactivate "$w"
shot
[ "$(clock)" = "$held" ] || fail "the game resumed when its window was active again, before any press"
press "$nx" "$ny"
clock_moves_from "$held" || fail "focus: the press on the board did not resume the clock"
board_back_to "$before" || fail "focus: the press that resumed moved a tile"

# (c) The same press, the game running: a tile slides, so the press above was one that would have moved it.
press "$nx" "$ny"
SECONDS=0
until shot && [ "$(board)" != "$before" ]; do
  [ "$SECONDS" -lt 20 ] || { fail "a press at ($nx, $ny) moved no tile while the game ran"; break; }
  sleep 0.2
done

kill -TERM "$pid"
wait "$pid" || fail "the game ended with $?"
kill "$wm"
wait "$wm" 2>/dev/null
[ "$failed" = 0 ]
INSIDE

HOME="$work/home" XDG_RUNTIME_DIR="$work/home" xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/inside.sh" "$work"
echo "minimized or left for another program's window, the game pauses its clock and hides the board until a press"
