#!/usr/bin/env bash
# The real game under Xvfb on a picture that takes seconds to decode: while its set-up runs, SIGTERM, SIGINT,
# SIGHUP and the menu's "Exit" each end the game with Kobaltix.ini written, without waiting for the decode.
# Usage: huge_picture.sh <bin folder> <kobaltix-test-densest-png>
# Exits 77 (skipped) when Xvfb or the X tools are missing; scripts/install-deps.sh installs them.
set -euo pipefail
bin=$1
densest=$2
source "$(dirname "$0")/real_game_support.sh"
require_tools xvfb-run xdotool
prepare_game_copy "$bin"
rm -f "$work/game/Kobaltix.ini"
rm -rf "$work/game/pict"
mkdir -p "$work/game/pict"
# 10.5 MB that inflate to 10.8 GB: seconds of decoding.
"$densest" "$work/game/pict/huge.png" 60000 60000

cat > "$work/inside.sh" <<'INSIDE'
set -u
work=$1
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# One run: the game on the huge picture, "Stage Mode" clicked, and once its set-up thread runs, the end by $1
# (TERM, INT, HUP: the signal; exit: the menu's "Exit"). Checks that the game ended at once and wrote its settings.
run() {
  local how=$1 pid main geometry height menu ended status entries
  rm -f "$work/game/Kobaltix.ini"
  cd "$work/game"
  QT_QPA_PLATFORM=xcb ./kobaltix & pid=$!
  main=""
  SECONDS=0
  while [ -z "$main" ] && [ "$SECONDS" -lt 40 ]; do
    sleep 0.2
    main=$(xdotool search --onlyvisible --pid "$pid" --name '.' 2>/dev/null | head -n 1)
  done
  [ -n "$main" ] || { fail "$how: no main window"; kill -KILL "$pid"; return; }
  # The client area is 534 × 410 below the menu bar; "Stage Mode" lies at (181, 274), 178 × 25, in it. The scan
  # of one file is done long before the click lands.
  sleep 1
  geometry=$(xdotool getwindowgeometry "$main")
  height=$(sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p' <<<"$geometry")
  menu=$((height - 410))
  xdotool mousemove --window "$main" 270 $((menu + 286)) click 1
  # The set-up thread is seen in /proc while it runs.
  SECONDS=0
  until grep -qs 'kobaltix setup' /proc/"$pid"/task/*/comm; do
    [ "$SECONDS" -lt 20 ] || { fail "$how: no set-up began"; kill -KILL "$pid"; return; }
    sleep 0.1
  done
  case $how in
    TERM | INT | HUP) kill -"$how" "$pid" ;;
    exit)
      xdotool windowfocus --sync "$main" 2>/dev/null || xdotool windowfocus "$main"
      xdotool key --clearmodifiers alt+g
      sleep 0.5
      xdotool key --clearmodifiers x
      ;;
  esac
  # The decode has seconds left; a game that waited for it would still run at this generous deadline.
  ended=0
  for _ in $(seq 1 50); do
    if ! kill -0 "$pid" 2>/dev/null; then ended=1; break; fi
    sleep 0.1
  done
  if [ "$ended" = 0 ]; then
    fail "$how: the game still ran 5 s after the end was asked for"
    kill -KILL "$pid"
  fi
  wait "$pid"
  status=$?
  [ "$status" = 0 ] || fail "$how: the game ended with $status"
  # Written whole: every section, the folder as it was.
  entries=$(grep -c '=' "$work/game/Kobaltix.ini" 2>/dev/null || true)
  for section in Position Folder Rank FreeMode; do
    grep -qx "\[$section\]" "$work/game/Kobaltix.ini" 2>/dev/null || fail "$how: Kobaltix.ini has no [$section]"
  done
  grep -qx "pict=$work/game/pict/" "$work/game/Kobaltix.ini" 2>/dev/null || fail "$how: the folder was not written"
  echo "$how: ended=$ended status=$status entries=$entries"
}

run TERM
run INT
run HUP
run exit
[ "$failed" = 0 ]
INSIDE

HOME="$work/home" XDG_RUNTIME_DIR="$work/home" xvfb-run -a -s "-screen 0 800x600x24" bash "$work/inside.sh" "$work"
