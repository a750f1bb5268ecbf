# What the scripts that run the real game under Xvfb share; sourced by them, and inside the X server by the
# script each writes for it (through $REAL_GAME_SUPPORT).

# Exits 77 (skipped), saying which, when one of the tools is missing.
require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "skipped: $tool is not installed (scripts/install-deps.sh installs it)"
      exit 77
    fi
  done
}

# A temporary $work, removed at the end, with a copy of the game folder $1 in $work/game and a home in
# $work/home. The X11 client libraries' own buffers and atom names are not these tests' business.
prepare_game_copy() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp -r "$1/." "$work/game"
  mkdir -p "$work/home" && chmod 700 "$work/home"
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:strict_string_checks=0"
  REAL_GAME_SUPPORT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/real_game_support.sh"
  export REAL_GAME_SUPPORT
}

# Inside the X server: openbox started ($wm its process) and managing windows, or the script ends failed.
start_openbox() {
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  SECONDS=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    [ "$SECONDS" -lt 20 ] || { echo "FAIL: openbox did not start"; exit 1; }
    sleep 0.2
  done
}
