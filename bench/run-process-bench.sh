#!/usr/bin/env bash
# Whole-process figures: start-up of the real game to its painted title screen (scan done) against a
# minimal Qt 6 Widgets program, on the offscreen platform and under Xvfb, and the peak memory of a set-up
# from a 48 MP JPEG and from 12 and 48 MP PNGs (plain and interlaced), WebPs and HEICs above the idle process.
# Usage: bench/run-process-bench.sh [build folder, default build-bench] [runs, default 21]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-bench}" && pwd)
runs=${2:-21}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The game runs from a copy of its folder (shipped sample pictures in pict/, no settings file yet), so
# nothing in the build folder changes; the start-up probe writes nothing anyway.
cp -r "$build/bin/." "$work/game"
rm -f "$work/game/Kobaltix.ini"
game=$work/game/kobaltix-startup-probe
minimal=$build/bench/kobaltix-minimal-qt-window
process_bench=$build/bench/kobaltix-process-bench
echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores; load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "pictures in the game's folder: $(ls "$work/game/pict" | wc -l)"

echo "== Start-up to the title screen, offscreen (A = kobaltix, B = minimal Qt window)"
QT_QPA_PLATFORM=offscreen "$process_bench" "$runs" -- "$game" -- "$minimal"

echo "== Start-up, offscreen (A = kobaltix, B = minimal Qt window with one Japanese caption and a button)"
QT_QPA_PLATFORM=offscreen "$process_bench" "$runs" -- "$game" -- "$minimal" --caption

if command -v xvfb-run >/dev/null; then
  echo "== Start-up to the title screen, Xvfb (A = kobaltix, B = minimal Qt window)"
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 800x600x24" \
    "$process_bench" "$runs" -- "$game" -- "$minimal"
  # xvfb-run's server resets whenever its last client leaves, so every launch above first waits for the
  # previous one's reset, which flattens the ratio. A desktop's server stays up.
  echo "== Start-up to the title screen, Xvfb that stays up between launches (A = kobaltix, B = minimal Qt window)"
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-noreset -screen 0 800x600x24" \
    "$process_bench" "$runs" -- "$game" -- "$minimal"
fi

# WebP and HEIC at the sizes a phone writes (4032 × 3024, 8064 × 6048), the others at 4000 × 3000 and 8000 × 6000.
for picture in "48 jpeg" "12 png" "48 png" "12 png-adam7" "48 png-adam7" "12 webp" "48 webp" "12 heic" "48 heic"; do
  echo "== Peak memory of a set-up ($picture) above the idle process (5 runs)"
  # shellcheck disable=SC2086  # "megapixels format" are two arguments
  for i in 1 2 3 4 5; do "$build/bench/kobaltix-peak-memory" $picture | awk '/above_idle_kb/ {print $2}'; done |
    sort -n | awk '{v[NR] = $1} END {printf "above_idle_kb median %d (runs: %d)\n", v[int((NR + 1) / 2)], NR}'
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
