#!/usr/bin/env bash
# The real game under Xvfb, driven with xdotool: how soon "Ready" shows after Stage Mode with a 48 MP photo
# prepared on the title screen and with the same photo touched just before (decoded at the click), that a
# picture replaced on the title screen is drawn as it is at the click, and the processor time the idle game
# takes on the title screen and in play.
# A small picture's "Ready" is timed the same way, as the floor of this way of measuring (each look at the
# window is an X screenshot of its own). Screenshots of the boards go to the second argument's folder.
# Usage: bench/run-window-checks.sh [build folder, default build-bench] [screenshot folder, default none]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-bench}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=${2:-$work/shots}
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)
mkdir -p "$work/home" && chmod 700 "$work/home"
echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores; load: $(cut -d' ' -f1-3 /proc/loadavg)"

# Two game folders: the benchmark's 48 MP photo alone (made by kobaltix-peak-memory on its first run, kept in
# bench-data), and one small red picture (cjpeg from a PPM).
"$build/bench/kobaltix-peak-memory" 48 >/dev/null
photo=$(ls "$build"/bench/bench-data/photo-8000x6000-*-q90.jpg | head -1)
for name in photo colour heic; do
  cp -r "$build/bin/." "$work/$name"
  rm -rf "$work/$name/pict" "$work/$name/Kobaltix.ini"
  mkdir "$work/$name/pict"
done
cp "$photo" "$work/photo/pict/photo.jpg"
ppm() {  # path width height r g b
  python3 -c 'import sys; p, w, h, r, g, b = sys.argv[1], *map(int, sys.argv[2:7]); open(p, "wb").write(b"P6\n%d %d\n255\n" % (w, h) + bytes((r, g, b)) * (w * h))' "$@"
}
ppm "$work/red.ppm" 640 480 255 0 0
ppm "$work/blue.ppm" 600 400 0 0 255
cjpeg -quality 95 "$work/red.ppm" >"$work/colour/pict/picture.jpg"
cjpeg -quality 95 "$work/blue.ppm" >"$work/blue.jpg"
cp "$root/fuzz/corpus/heif_picture/small.heic" "$work/heic/pict/small.heic"

cat >"$work/inside.sh" <<'INSIDE'
set -u
work=$1
shots=$2
now_ms() { date +%s%3N; }
# The first visible window of the process, once it has one.
window_of() {
  local w
  for _ in $(seq 200); do
    w=$(xdotool search --onlyvisible --pid "$1" --name '.' 2>/dev/null | head -1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.05
  done
  return 1
}
# Colour of client pixel (x, y) of window w (the menu bar is part of the X window: y counts from its top).
pixel() { import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | sed -n '2s/.*\(#[0-9A-F]\{6\}\).*/\1/p'; }
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Waits until the preparation worker (the process's one thread at nice 19, made at the first preparation) is
# seen asleep three times in a row: the picture is prepared. Under load a thread at nice 19 gets little time,
# so this can take many seconds.
wait_prepared() {
  local t s asleep=0
  for _ in $(seq 900); do
    for t in /proc/"$1"/task/*; do
      read -r -a s <"$t/stat" 2>/dev/null || continue
      if [ "${s[18]}" = 19 ]; then
        if [ "${s[2]}" = S ]; then asleep=$((asleep + 1)); else asleep=0; fi
      fi
    done
    [ "$asleep" -ge 3 ] && return 0
    sleep 0.1
  done
  echo "(not prepared within 90 s)"
}
press_stage_mode() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  # Stage Mode is the first button of the title screen in the keyboard order.
  xdotool key --clearmodifiers space
}
# Waits for "Ready": black pixels of its text in the message's place; prints the milliseconds since $2.
ready_after() {
  local start=$2
  for _ in $(seq 400); do
    if import -window "$1" -crop 186x37+109+164 txt:- 2>/dev/null | grep -q '#000000'; then
      echo $(( $(now_ms) - start )); return 0
    fi
  done
  echo "never"
}

run_photo() {  # $1: prepared, touched (just before the click) or small (the small picture's folder)
  if [ "$1" = small ]; then cd "$work/colour"; else cd "$work/photo"; fi
  QT_QPA_PLATFORM=xcb ./kobaltix & local pid=$!
  local w; w=$(window_of "$pid")
  sleep 1
  wait_prepared "$pid"  # the title screen shows; the worker prepares the picture meanwhile
  if [ "$1" = touched ]; then touch pict/photo.jpg; fi
  local start; start=$(now_ms)
  press_stage_mode "$w"
  echo "$([ "$1" = small ] && echo "640 x 480 picture" || echo "48 MP photo, $1"): Ready after $(ready_after "$w" "$start") ms"
  sleep 3.5
  import -window "$w" "$shots/board-$1.png"
  if [ "$1" = prepared ]; then
    local a b
    a=$(ticks "$pid"); sleep 5; b=$(ticks "$pid")
    echo "idle in play (countdown, then the clock): $(( (b - a) * 1000 / $(getconf CLK_TCK) / 5 )) ms of processor time a second"
  fi
  kill -TERM "$pid"; wait "$pid" || true
}

for round in 1 2 3; do
  run_photo small
  run_photo prepared
  run_photo touched
done

# A picture replaced on the title screen after its preparation: the board shows the new one.
cd "$work/colour"
QT_QPA_PLATFORM=xcb ./kobaltix & pid=$!
w=$(window_of "$pid")
sleep 3
a=$(ticks "$pid"); sleep 5; b=$(ticks "$pid")
echo "idle on the title screen: $(( (b - a) * 1000 / $(getconf CLK_TCK) / 5 )) ms of processor time a second"
cp "$work/blue.jpg" pict/picture.jpg.new && mv pict/picture.jpg.new pict/picture.jpg
press_stage_mode "$w"
sleep 4  # "Ready", 3, 2, 1: the board shows
import -window "$w" "$shots/board-replaced.png"
echo "picture margin left of the tiles after a blue picture replaced the red one: $(pixel "$w" 10 225) (toned blue #311D0E, toned red #664C32)"
kill -TERM "$pid"; wait "$pid" || true

# A HEIC picture: the game loads libheif at its first HEIF picture (on the worker, on the title screen).
cd "$work/heic"
QT_QPA_PLATFORM=xcb ./kobaltix & pid=$!
w=$(window_of "$pid")
sleep 2
echo "libheif loaded on the title screen: $(grep -c libheif "/proc/$pid/maps" || true) mappings"
press_stage_mode "$w"
sleep 4
import -window "$w" "$shots/board-heic.png"
echo "HEIC board: $shots/board-heic.png"
kill -TERM "$pid"; wait "$pid" || true
INSIDE

HOME="$work/home" XDG_RUNTIME_DIR="$work/home" xvfb-run -a -s "-screen 0 800x600x24" bash "$work/inside.sh" "$work" "$shots"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
