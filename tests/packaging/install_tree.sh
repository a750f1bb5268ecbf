#!/usr/bin/env bash
# Installs the build into a staging folder and checks the tree, the launcher and the AppStream data; then runs
# the installed game from another folder with a fresh home, ends it with SIGTERM and finds its settings there.
# Usage: install_tree.sh <cmake> <build folder> <app id> <sample picture folder>
set -euo pipefail
cmake=$1
build=$2
id=$3
samples=$4
work=$(mktemp -d)
trap 'if [ -n "${pid:-}" ]; then kill -KILL "$pid" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

stage=$work/stage
DESTDIR=$stage "$cmake" --install "$build" --prefix /usr >/dev/null
usr=$stage/usr

# Every file the install should hold, and nothing else.
expected=(
  bin/kobaltix
  games/kobaltix
  share/kobaltix/help/help.htm
  "share/applications/$id.desktop"
  "share/metainfo/$id.metainfo.xml"
  share/man/man6/kobaltix.6.gz
  share/doc/kobaltix/copyright
  share/doc/kobaltix/changelog.gz
)
for size in 16 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png"); done
# The languages besides Japanese, each with a help page, a launcher and an AppStream entry of its own.
languages=(en de es fr it ko pl pt_BR ru zh_CN zh_TW)
for language in "${languages[@]}"; do expected+=("share/kobaltix/help/help-$language.htm"); done
for picture in "$samples"/*; do expected+=("share/kobaltix/pict/$(basename "$picture")"); done
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$usr" && find . ! -type d | sed 's|^\./||' | sort) ||
  fail "the installed files differ from the expected list (< expected, > installed)"
find "$stage" ! -path "$usr" ! -path "$usr/*" ! -path "$stage" -print | grep -q . && fail "files outside the prefix"
[ -x "$usr/bin/kobaltix" ] || fail "kobaltix is not executable"
[ "$(readlink "$usr/games/kobaltix")" = ../bin/kobaltix ] || fail "games/kobaltix does not lead to bin/kobaltix"
for size in 16 32 48 64 128 256; do
  got=$(identify -format '%wx%h' "$usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
  [ "$got" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $got"
done
gzip -t "$usr/share/man/man6/kobaltix.6.gz" "$usr/share/doc/kobaltix/changelog.gz"
desktop-file-validate "$usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml"
# The launcher and the AppStream entry name the game in English, and speak every other language of the game.
grep -qx 'Name=15 Puzzle Zintaru' "$usr/share/applications/$id.desktop" || fail "the launcher's Name is not English"
grep -qx 'Name\[ja\]=15パズル Zintaru' "$usr/share/applications/$id.desktop" || fail "the launcher has no Name[ja]"
for language in ja "${languages[@]:1}"; do
  for key in Name GenericName Comment Keywords; do
    grep -q "^$key\[$language\]=." "$usr/share/applications/$id.desktop" || fail "the launcher has no $key[$language]"
  done
  for tag in name summary p li; do
    grep -q "<$tag xml:lang=\"$language\">" "$usr/share/metainfo/$id.metainfo.xml" ||
      fail "no <$tag> in $language in the AppStream entry"
  done
done

# The installed game, started from elsewhere with an empty home, through the link in games/: the game must
# find its data from its real folder, bin/. Under AddressSanitizer the X11, D-Bus and
# font libraries keep a few buffers until exit; the widget tests check our own code for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
home=$work/home
mkdir -p "$home" "$work/elsewhere"
chmod 700 "$home"
cd "$work/elsewhere"
env -u XDG_CONFIG_HOME HOME="$home" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen "$usr/games/kobaltix" &
pid=$!
# The window and its first folder scan are done once SIGTERM is caught (its handler comes right after).
caught=0
for _ in $(seq 600); do
  status=$(cat "/proc/$pid/status" 2>/dev/null) || fail "the game ended before it was ready"
  mask=$(awk '/^SigCgt:/ { print $2 }' <<<"$status")
  if (( (16#$mask >> 14) & 1 )); then caught=1; break; fi
  sleep 0.1
done
[ "$caught" = 1 ] || fail "the game did not get ready within a minute"
kill -TERM "$pid"
rc=0
wait "$pid" || rc=$?
pid=
[ "$rc" = 0 ] || fail "the game ended with status $rc after SIGTERM"

ini=$home/.config/kobaltix/Kobaltix.ini
[ -f "$ini" ] || fail "no settings file in $home/.config/kobaltix/"
[ "$(stat -c %a "$home/.config/kobaltix")" = 700 ] || fail "the settings folder is not private"
entries=$(grep -c '=' "$ini")
[ "$entries" = 29 ] || fail "the settings file holds $entries entries, not 29"
grep -qx "pict=$usr/share/kobaltix/pict/" "$ini" || { cat "$ini"; fail "the picture folder is not the installed one"; }
[ "$(ls -A "$usr/bin")" = kobaltix ] || fail "something was written beside the executable: $(ls -A "$usr/bin")"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "something was written into the current folder"
echo "installed tree complete and valid; the installed game kept its settings in \$HOME/.config/kobaltix/"
