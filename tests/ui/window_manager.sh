#!/usr/bin/env bash
# The window's place under a real window manager (openbox on Xvfb), which frames it with a title bar and
# borders: the real game opens with its outer frame at the stored position, and launches that end without a
# move (by SIGTERM or by the window manager's close) write the same two values back; a move is stored and kept.
# A position on no screen opens the window in the middle of the screen, where it then stays. A drag of the frame
# sets the zoom and the next start opens at it; a maximize does not change the zoom stored.
# Usage: window_manager.sh <bin folder>
# Exits 77 (skipped) when Xvfb, openbox or the X tools are missing; scripts/install-deps.sh installs them.
set -euo pipefail
bin=$1
source "$(dirname "$0")/real_game_support.sh"
require_tools xvfb-run Xvfb openbox xdotool xprop xwininfo
prepare_game_copy "$bin"

cat > "$work/inside.sh" <<'INSIDE'
set -u
work=$1
failed=0
fail() { echo "FAIL: $*"; failed=1; }

source "$REAL_GAME_SUPPORT"
start_openbox

# The outer frame of window $1 as "left top width height": the client's corner less the frame extents.
frame_of() {
  local info extents
  info=$(xwininfo -id "$1" 2>/dev/null) || return 1
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p')
  [ -n "$extents" ] || return 1
  set -- $extents
  local l=$1 r=$2 t=$3 b=$4
  local x y w h
  x=$(sed -n 's/.*Absolute upper-left X: *\(-\{0,1\}[0-9]*\)/\1/p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *\(-\{0,1\}[0-9]*\)/\1/p' <<<"$info")
  w=$(sed -n 's/.*Width: *\([0-9]*\)/\1/p' <<<"$info")
  h=$(sed -n 's/.*Height: *\([0-9]*\)/\1/p' <<<"$info")
  [ $((l + t)) -gt 0 ] || return 1  # not framed yet
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# The stored position as "left top" ("ypos" is the left edge, "xpos" the top edge).
stored() {
  echo "$(sed -n 's/^ypos=//p' "$work/game/Kobaltix.ini") $(sed -n 's/^xpos=//p' "$work/game/Kobaltix.ini")"
}

# One launch: waits for the frame to reach "left top" $1 (or the middle of the screen for "middle"), moves
# the window when $3 gives "x y" for its client area, ends the game by $2 (term: SIGTERM; close: the window
# manager's close, Alt+F4), and checks that it stored where the frame was.
launch() {
  local want=$1 how=$2 move=${3:-} pid w="" frame="" place=""
  cd "$work/game"
  QT_QPA_PLATFORM=xcb ./kobaltix & pid=$!
  SECONDS=0
  while [ "$SECONDS" -lt 40 ] && [ -z "$w" ]; do
    sleep 0.2
    w=$(xdotool search --onlyvisible --pid "$pid" --name 'Zintaru' 2>/dev/null | head -n 1)
  done
  [ -n "$w" ] || { fail "no window"; kill -KILL "$pid"; wait "$pid"; return; }
  # The game moves its frame once it is framed; give it time, then take where it settled.
  SECONDS=0
  while [ "$SECONDS" -lt 20 ]; do
    frame=$(frame_of "$w") || { sleep 0.2; continue; }
    set -- $frame
    place="$1 $2"
    if [ "$want" = middle ]; then want_now="$(((1024 - $3) / 2)) $(((768 - $4) / 2))"; else want_now=$want; fi
    [ "$place" = "$want_now" ] && break
    sleep 0.2
  done
  echo "frame at $place (${frame:-unknown}), expected $want_now"
  [ "$place" = "$want_now" ] || fail "frame at $place, not at $want_now"
  if [ -n "$move" ]; then
    xdotool windowmove --sync "$w" $move 2>/dev/null
    sleep 0.5
    set -- $(frame_of "$w")
    place="$1 $2"
    echo "moved: frame at $place"
  fi
  if [ "$how" = close ]; then
    xdotool windowactivate --sync "$w" 2>/dev/null
    xdotool key --clearmodifiers alt+F4
  else
    kill -TERM "$pid"
  fi
  SECONDS=0
  while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt 30 ]; do sleep 0.2; done
  if kill -0 "$pid" 2>/dev/null; then fail "the game did not end by $how"; kill -KILL "$pid"; fi
  wait "$pid" || fail "the game ended with $?"
  echo "stored $(stored)"
  [ "$(stored)" = "$place" ] || fail "stored $(stored) for a frame at $place"
}

printf '[Position]\nxpos=100\nypos=300\n' > "$work/game/Kobaltix.ini"
launch "300 100" term
launch "300 100" term
launch "300 100" close
# A move by the player is kept, and the next launch opens there.
launch "300 100" term "401 220"
launch "$(stored)" term
# A monitor unplugged: the stored corner lies on no screen.
printf '[Position]\nxpos=-3000\nypos=5000\n' > "$work/game/Kobaltix.ini"
launch middle term
launch "$(stored)" term

# The zoom under the window manager. Starts the game and waits until its window is framed (sets pid and w).
start() {
  w=""
  cd "$work/game"
  QT_QPA_PLATFORM=xcb ./kobaltix & pid=$!
  SECONDS=0
  while [ "$SECONDS" -lt 40 ] && [ -z "$w" ]; do
    sleep 0.2
    w=$(xdotool search --onlyvisible --pid "$pid" --name 'Zintaru' 2>/dev/null | head -n 1)
  done
  [ -n "$w" ] || { fail "no window"; return 1; }
  SECONDS=0
  until frame_of "$w" >/dev/null || [ "$SECONDS" -ge 20 ]; do sleep 0.2; done
}
finish() {
  kill -TERM "$pid"
  wait "$pid" || fail "the game ended with $?"
}
client_size() { xwininfo -id "$w" | sed -n 's/.*Width: *\([0-9]*\)/\1/p; s/.*Height: *\([0-9]*\)/\1/p' | tr '\n' ' '; }
zoom_stored() { sed -n 's/^zoom=//p' "$work/game/Kobaltix.ini"; }
# round(length · zoom / 100), halves up.
zoomed() { echo $((($1 * $2 + 50) / 100)); }

# A drag of the frame to 900 × 650 client pixels: the zoom becomes the largest whose window fits it.
printf '[Position]\nxpos=60\nypos=40\n' > "$work/game/Kobaltix.ini"
if start; then
  xdotool windowsize --sync "$w" 900 650
  # Framed at the new size; a size the game has not yet taken for the player's is taken at the end.
  SECONDS=0
  until [ "$(xwininfo -id "$w" | sed -n 's/.*Width: *//p')" = 900 ] || [ "$SECONDS" -ge 10 ]; do sleep 0.2; done
  finish
fi
z=$(zoom_stored)
echo "dragged to 900 × 650: zoom $z"
[ -n "$z" ] && [ "$z" -gt 100 ] || fail "a drag stored zoom '${z}'"
# The next start opens at that zoom, the window just around the zoomed client area and menu bar.
if start; then
  set -- $(client_size)
  menu=$(($2 - $(zoomed 410 "$z")))
  echo "opened at $1 × $2, the menu bar $menu high"
  [ "$1" = "$(zoomed 534 "$z")" ] || fail "width $1 at $z %, not $(zoomed 534 "$z")"
  [ "$2" -le 650 ] || fail "height $2 at $z % does not fit the dragged 650"
  next=$((z + 1))
  [ "$(zoomed 534 "$next")" -gt 900 ] || [ $(($(zoomed 410 "$next") + menu)) -gt 650 ] ||
    fail "$next % would have fitted 900 × 650 too"
  # The maximize button: the zoom fits the screen, and the file keeps the player's zoom.
  x=$(xwininfo -id "$w" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(xwininfo -id "$w" | sed -n 's/.*Absolute upper-left Y: *//p')
  xdotool mousemove --sync $((x + $1 - 25)) $((y - 10)) click 1
  SECONDS=0
  until xprop -id "$w" _NET_WM_STATE | grep -q MAXIMIZED_HORZ || [ "$SECONDS" -ge 10 ]; do sleep 0.2; done
  xprop -id "$w" _NET_WM_STATE | grep -q MAXIMIZED_HORZ || fail "the window did not maximize"
  SECONDS=0
  until [ "$(xwininfo -id "$w" | sed -n 's/.*Width: *//p')" -gt 900 ] || [ "$SECONDS" -ge 10 ]; do sleep 0.2; done
  set -- $(client_size)
  echo "maximized to $1 × $2"
  [ "$1" -gt 900 ] || fail "maximized to $1 wide"
  finish
fi
[ "$(zoom_stored)" = "$z" ] || fail "a maximize stored zoom $(zoom_stored), not $z"

kill "$wm"
wait "$wm" 2>/dev/null
[ "$failed" = 0 ]
INSIDE

HOME="$work/home" XDG_RUNTIME_DIR="$work/home" xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/inside.sh" "$work"
echo "the frame lies at the stored position under openbox and launches without a move store it unchanged"
