#!/usr/bin/env bash
# The real game under Xvfb: a Time Shock game played to its end by the keyboard, a name typed into the name
# entry that opens, and, with the entry still open, SIGTERM or SIGHUP (the terminal closed). The game ends with
# status 0 and Kobaltix.ini holds the result under the typed name. Usage: name_entry_left_open.sh <bin folder>
# Exits 77 (skipped) when Xvfb or the X tools are missing; scripts/install-deps.sh installs them.
set -euo pipefail
bin=$1
source "$(dirname "$0")/real_game_support.sh"
require_tools xvfb-run xdotool xwininfo import convert
prepare_game_copy "$bin"
unset LANGUAGE LC_MESSAGES
export LC_ALL=C.UTF-8 LANG=C.UTF-8

cat > "$work/inside.sh" <<'INSIDE'
set -u
work=$1
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# One game ended by signal $1.
play() {
  local signal=$1 pid main="" geometry x y white="" rc
  rm -f "$work/game/Kobaltix.ini"
  cd "$work/game"
  QT_QPA_PLATFORM=xcb ./kobaltix & pid=$!
  SECONDS=0
  while [ -z "$main" ] && [ "$SECONDS" -lt 40 ]; do
    sleep 0.2
    main=$(xdotool search --all --onlyvisible --pid "$pid" --name 'Zintaru' 2>/dev/null | head -n 1)
  done
  [ -n "$main" ] || { fail "$signal: no window"; kill -KILL "$pid"; wait "$pid"; return; }
  # Without a window manager the window is the client area (534 × 410) under the menu bar.
  eval "$(xdotool getwindowgeometry --shell "$main")"
  local top=$((Y + HEIGHT - 410))
  # The title buttons are enabled once the folder scan is done; then a click on Time Shock Mode (181, 243).
  sleep 1
  xdotool mousemove $((X + 270)) $((top + 255)) click 1
  # Countdown and five seconds of play: then the name entry's white text box (422, 145) shows right of the
  # board, where nothing white is drawn before it.
  SECONDS=0
  while [ -z "$white" ] && [ "$SECONDS" -lt 40 ]; do
    sleep 0.3
    import -window root "$work/shot.png" 2>/dev/null || continue
    white=$(convert "$work/shot.png" -crop "90x20+$((X + 425))+$((top + 145))" +repage txt:- 2>/dev/null |
      grep -m1 '#FFFFFF' | sed 's/^\([0-9]*\),\([0-9]*\):.*/\1 \2/')
  done
  [ -n "$white" ] || { fail "$signal: the name entry never showed"; kill -KILL "$pid"; wait "$pid"; return; }
  xdotool mousemove $((X + 470)) $((top + 155)) click 1
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "Mio $signal"
  sleep 0.5
  kill -"$signal" "$pid"
  SECONDS=0
  while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt 30 ]; do sleep 0.2; done
  if kill -0 "$pid" 2>/dev/null; then fail "$signal: the game did not end"; kill -KILL "$pid"; fi
  wait "$pid"
  rc=$?
  [ "$rc" = 0 ] || fail "$signal: the game ended with $rc"
  grep -qx "name0=Mio $signal" Kobaltix.ini || fail "$signal: the typed name is not in the table: $(cat Kobaltix.ini)"
  grep -qx "score0=1" Kobaltix.ini || fail "$signal: the result is not in the table"
  grep -qx "default=Mio $signal" Kobaltix.ini || fail "$signal: the typed name is not the next default"
}

play TERM
play HUP
[ "$failed" = 0 ]
INSIDE

HOME="$work/home" XDG_RUNTIME_DIR="$work/home" xvfb-run -a -s "-screen 0 800x600x24" bash "$work/inside.sh" "$work"
echo "SIGTERM and SIGHUP with the name entry open record the result under the typed name"
