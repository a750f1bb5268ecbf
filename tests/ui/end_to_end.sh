#!/usr/bin/env bash
# End-to-end run under Xvfb: the real game starts from a copy of its folder, shows the title screen, and
# writes Kobaltix.ini when it gets SIGTERM. Usage: end_to_end.sh <bin folder> [screenshot.png]
set -euo pipefail
bin=$1
shot=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$bin/." "$work/game"
rm -f "$work/game/Kobaltix.ini"
# Under AddressSanitizer the X11 and D-Bus client libraries keep a few buffers until exit, and libxkbcommon
# strndup()s bounded, unterminated atom names, which strict string checks report. Checking our own code is
# the widget tests' job; this run checks start-up and the orderly end on a real X server.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:strict_string_checks=0"
mkdir -p "$work/home" && chmod 700 "$work/home"

# Inside the X server: start the game, wait for the title logo's red blocks, screenshot, SIGTERM, wait.
cat > "$work/inside.sh" <<'INSIDE'
set -u
cd "$1/game"
# The real X server of xvfb-run, not the offscreen platform the other tests use.
QT_QPA_PLATFORM=xcb ./kobaltix & pid=$!
found=0
SECONDS=0
while [ "$SECONDS" -lt 40 ]; do
  sleep 0.3
  import -window root "$1/shot.png" 2>/dev/null || continue
  # The title logo's second line is drawn in (208, 24, 24).
  if convert "$1/shot.png" -crop 534x460+0+0 txt:- 2>/dev/null | grep -q '#D01818'; then found=1; break; fi
done
kill -TERM "$pid"
wait "$pid"
rc=$?
echo "found=$found rc=$rc"
[ "$found" = 1 ] && [ "$rc" = 0 ]
INSIDE

HOME="$work/home" XDG_RUNTIME_DIR="$work/home" xvfb-run -a -s "-screen 0 800x600x24" bash "$work/inside.sh" "$work"
if [ -n "$shot" ]; then cp "$work/shot.png" "$shot"; fi

ini="$work/game/Kobaltix.ini"
[ -f "$ini" ] || { echo "Kobaltix.ini was not written"; exit 1; }
entries=$(grep -c '=' "$ini")
[ "$entries" = 24 ] || { echo "Kobaltix.ini holds $entries entries, not 24"; cat "$ini"; exit 1; }
grep -qx "pict=$work/game/pict/" "$ini" || { echo "unexpected picture folder"; cat "$ini"; exit 1; }
echo "title screen shown; Kobaltix.ini written with 24 entries"
