#!/usr/bin/env bash
# Compares every screen and dialog of two builds pixel for pixel, in Japanese and in English: the check that a
# change leaves the window at 100 % as it was.
#
# Usage: bash tools/screenshots/compare-builds.sh [--menu-bar-may-differ] OLD NEW [PICTURE]
#   OLD, NEW: the two builds' ui_screenshots programs (<build>/tools/screenshots/ui_screenshots).
#   PICTURE: the folder's one picture (default assets/pict/quilt.bmp); with one picture and the tool's fixed
#   scrambles both builds draw the same boards.
#   --menu-bar-may-differ: a change to the menu itself (a new menu, say) is expected; the main window's rows
#   below its menu bar must still match.
# Prints one line per screen and exits 1 when any screen differs (beyond the menu bar, with the option). The
# reveal's picture is taken at its step 150; a build whose tool took it at a count of event-loop passes instead
# shows another step there.
set -euo pipefail
menu_may_differ=0
if [ "${1:-}" = --menu-bar-may-differ ]; then
  menu_may_differ=1
  shift
fi
[ $# -ge 2 ] || { sed -n '5,13p' "$0"; exit 2; }
old=$(realpath "$1")
new=$(realpath "$2")
root=$(cd "$(dirname "$0")/../.." && pwd)
picture=$(realpath "${3:-$root/assets/pict/quilt.bmp}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/pict"
cp "$picture" "$work/pict/"
# The main window's client area is 410 rows high at 100 %; everything above them is its menu bar.
client_rows=410
differing=0
for locale in ja_JP.UTF-8 C.UTF-8; do
  for build in old new; do
    program=$old
    [ "$build" = new ] && program=$new
    # The same folder name for both: the folder dialog shows it.
    (cd "$work" && LANG=$locale QT_QPA_PLATFORM=offscreen "$program" shots "$work/pict" >/dev/null 2>&1)
    mv "$work/shots" "$work/$build"
  done
  for shot in "$work"/old/*.png; do
    name=$(basename "$shot")
    other=$work/new/$name
    if [ ! -f "$other" ]; then
      echo "$locale $name: missing from the new build"
      differing=1
      continue
    fi
    pixels=$(compare -metric AE "$shot" "$other" null: 2>&1 || true)
    if [ "$pixels" = 0 ]; then
      echo "$locale $name: same"
      continue
    fi
    width=$(identify -format '%w' "$shot")
    height=$(identify -format '%h' "$shot")
    if [ "$menu_may_differ" = 1 ] && [ "$(identify -format '%w' "$other")" = "$width" ] && [ "$height" -gt "$client_rows" ]; then
      convert "$shot" -crop "${width}x${client_rows}+0+$((height - client_rows))" +repage "$work/a.png"
      convert "$other" -crop "${width}x${client_rows}+0+$((height - client_rows))" +repage "$work/b.png"
      if [ "$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)" = 0 ]; then
        echo "$locale $name: same below the menu bar"
        continue
      fi
    fi
    echo "$locale $name: DIFFERS ($pixels pixels)"
    differing=1
  done
  rm -rf "$work/old" "$work/new"
done
exit "$differing"
