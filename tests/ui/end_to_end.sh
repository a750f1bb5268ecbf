#!/usr/bin/env bash
# End-to-end run under Xvfb: the real game starts from a copy of its folder in the locale LANG names, shows
# the title screen, opens its three dialogs through the menu's access keys, whose titles the X server must
# hold exactly as captioned in that locale's language, and writes Kobaltix.ini when it gets SIGTERM. A second
# run, whose settings file cannot be written, shows the error box under the application title at the end.
# Usage: end_to_end.sh <bin folder> <LANG value> <ja|en: the language it should speak> [screenshot.png]
set -euo pipefail
bin=$1
locale=$2
language=$3
shot=${4:-}
# The game's language comes from LANG alone: nothing of the caller's locale overrides it. The tools read
# the titles in C.UTF-8, which every system has, so that they print them as UTF-8.
unset LANGUAGE LC_MESSAGES
export LC_ALL=C.UTF-8
case $language in
  ja) titles=("15パズル Zintaru" "フォルダ選択" "ハイスコア" "バージョン情報") ;;
  en) titles=("15 Puzzle Zintaru" "Choose Folder" "High Scores" "About") ;;
  *) echo "unknown language $language"; exit 2 ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$bin/." "$work/game"
rm -f "$work/game/Kobaltix.ini"
cp -r "$work/game" "$work/locked"
# A folder in the settings file's place: every write of it fails.
mkdir "$work/locked/Kobaltix.ini"
# Under AddressSanitizer the X11 and D-Bus client libraries keep a few buffers until exit, and libxkbcommon
# strndup()s bounded, unterminated atom names, which strict string checks report. Checking our own code is
# the widget tests' job; this run checks start-up and the orderly end on a real X server.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:strict_string_checks=0"
mkdir -p "$work/home" && chmod 700 "$work/home"

# Inside the X server (no window manager, so the titles are exactly what the game sets).
cat > "$work/inside.sh" <<'INSIDE'
set -u
work=$1
shift
# The game's locale; the main window's, the folder dialog's, the high-score dialog's and the version dialog's
# titles.
locale=$1 main_title=$2 folder_title=$3 ranking_title=$4 version_title=$5
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# The titles of the game's visible windows, one a line, as the X server holds them (_NET_WM_NAME).
titles() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$1" --name '.' 2>/dev/null); do
    xprop -id "$w" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'
  done | sort -u
}

# Waits up to $3 seconds (40 when not given) for a visible window of the game titled $2; prints its id.
window_titled() {
  local w
  SECONDS=0
  while [ "$SECONDS" -lt "${3:-40}" ]; do
    for w in $(xdotool search --onlyvisible --pid "$1" --name '.' 2>/dev/null); do
      if xprop -id "$w" _NET_WM_NAME 2>/dev/null | grep -qF "= \"$2\""; then echo "$w"; return 0; fi
    done
    sleep 0.3
  done
  return 1
}

# Presses keys in the main window.
keys_to_main() {
  xdotool windowfocus --sync "$main" 2>/dev/null || xdotool windowfocus "$main"
  xdotool key --clearmodifiers "$@"
}

# Run 1: title screen, the dialogs' titles, SIGTERM writes the settings.
cd "$work/game"
# The real X server of xvfb-run, not the offscreen platform the other tests use.
env -u LC_ALL LANG="$locale" QT_QPA_PLATFORM=xcb ./kobaltix & pid=$!
found=0
SECONDS=0
while [ "$SECONDS" -lt 40 ]; do
  sleep 0.3
  import -window root "$work/shot.png" 2>/dev/null || continue
  # The title logo's second line is drawn in (208, 24, 24).
  if convert "$work/shot.png" -crop 534x460+0+0 txt:- 2>/dev/null | grep -q '#D01818'; then found=1; break; fi
done
[ "$found" = 1 ] || fail "title screen not shown"
main=$(window_titled "$pid" "$main_title") || fail "no main window titled $main_title"
if [ -n "${main:-}" ]; then
  # The same access keys in every language: 設定(&C) / &Choose Folder…, ハイスコア(&R) / High Sco&res,
  # ヘルプ(&H) → バージョン情報(&A) / &Help → &About.
  keys_to_main alt+c
  window_titled "$pid" "$folder_title" >/dev/null || fail "folder dialog not shown"
  keys_to_main alt+r
  window_titled "$pid" "$ranking_title" >/dev/null || fail "high-score dialog not shown"
  # The menu opens in its own time: on a busy machine the "a" may come before it, so try again.
  shown=0
  for attempt in 1 2 3 4; do
    keys_to_main alt+h
    sleep 0.5
    xdotool key --clearmodifiers a
    if window_titled "$pid" "$version_title" 10 >/dev/null; then shown=1; break; fi
    xdotool key --clearmodifiers Escape
  done
  [ "$shown" = 1 ] || fail "version dialog not shown"
  expected=$(printf '%s\n' "$main_title" "$folder_title" "$ranking_title" "$version_title" | sort -u)
  seen=$(titles "$pid")
  [ "$seen" = "$expected" ] || fail "window titles are:
$seen"
fi
kill -TERM "$pid"
wait "$pid"
rc=$?
[ "$rc" = 0 ] || fail "run 1 ended with $rc"

# Run 2: the settings cannot be written; the error box bears the application title, and OK ends the game.
cd "$work/locked"
env -u LC_ALL LANG="$locale" QT_QPA_PLATFORM=xcb ./kobaltix & pid=$!
main=$(window_titled "$pid" "$main_title") || fail "run 2: no main window"
kill -TERM "$pid"
# The main window closes; the one window then left is the box.
box=""
SECONDS=0
while [ "$SECONDS" -lt 40 ] && [ -z "$box" ]; do
  sleep 0.3
  for w in $(xdotool search --onlyvisible --pid "$pid" --name '.' 2>/dev/null); do
    [ "$w" != "${main:-}" ] && box=$w
  done
  kill -0 "$pid" 2>/dev/null || break
done
if [ -n "$box" ]; then
  boxtitle=$(xprop -id "$box" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
  [ "$boxtitle" = "$main_title" ] || fail "error box titled \"$boxtitle\""
  xdotool windowfocus --sync "$box" 2>/dev/null || xdotool windowfocus "$box"
  xdotool key --clearmodifiers Return
else
  fail "run 2: no error box"
fi
wait "$pid"
rc=$?
[ "$rc" = 0 ] || fail "run 2 ended with $rc"
echo "found=$found failed=$failed"
[ "$failed" = 0 ]
INSIDE

HOME="$work/home" XDG_RUNTIME_DIR="$work/home" xvfb-run -a -s "-screen 0 800x600x24" bash "$work/inside.sh" "$work" "$locale" "${titles[@]}"
if [ -n "$shot" ]; then cp "$work/shot.png" "$shot"; fi

ini="$work/game/Kobaltix.ini"
[ -f "$ini" ] || { echo "Kobaltix.ini was not written"; exit 1; }
entries=$(grep -c '=' "$ini")
[ "$entries" = 29 ] || { echo "Kobaltix.ini holds $entries entries, not 29"; cat "$ini"; exit 1; }
grep -qx "pict=$work/game/pict/" "$ini" || { echo "unexpected picture folder"; cat "$ini"; exit 1; }
echo "title screen and dialogs shown with their own titles; Kobaltix.ini written with 29 entries; error box shown"
