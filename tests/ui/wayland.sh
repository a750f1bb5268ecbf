#!/usr/bin/env bash
# The game natively on Wayland, under Debian's headless weston and without an X server. The window test of
# ui_tests on Qt's Wayland platform (the window shown, a Free Mode board set up and drawn, moves by the arrow
# keys); then the real game started as a Wayland-only desktop starts it, which maps its window through the
# compositor, keeps the stored position it cannot apply, and writes Kobaltix.ini on SIGTERM; and the real game
# on a desktop that offers an X server beside the Wayland session, which keeps it on X11.
# Usage: wayland.sh <bin folder> <ui_tests>. Exits 77 (skipped) without weston; scripts/install-deps.sh
# installs it.
set -euo pipefail
bin=$1
tests=$2
if ! command -v weston >/dev/null 2>&1; then
  echo "skipped: weston is not installed (scripts/install-deps.sh installs it)"
  exit 77
fi
work=$(mktemp -d)
runtime="$work/runtime"
mkdir -p "$runtime" "$work/home"
chmod 700 "$runtime" "$work/home"
weston_pid=""
cleanup() {
  if [ -n "$weston_pid" ]; then
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
# The Wayland and X11 client libraries' own buffers are not this test's business (as in end_to_end.sh).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:strict_string_checks=0"
# The game's English, whatever the caller's locale.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8 HOME="$work/home" XDG_RUNTIME_DIR="$runtime"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE

failed=0
fail() { echo "FAIL: $*"; failed=1; }

weston --backend=headless-backend.so --socket=kobaltix --idle-time=0 --no-config >"$work/weston.log" 2>&1 &
weston_pid=$!
SECONDS=0
until [ -S "$runtime/kobaltix" ]; do
  if [ "$SECONDS" -ge 30 ] || ! kill -0 "$weston_pid" 2>/dev/null; then
    echo "FAIL: weston did not start"
    cat "$work/weston.log"
    exit 1
  fi
  sleep 0.1
done

# Helpers that the run beside an X server (in its own shell) uses too.
cat >"$work/helpers.sh" <<'HELPERS'
# True once process $1 has handlers for SIGTERM: the game installs them after its windows exist.
catches_term() {
  local mask
  mask=$(sed -n 's/^SigCgt:\t*//p' "/proc/$1/status" 2>/dev/null) || return 1
  [ -n "$mask" ] && (((0x$mask >> 14) & 1))
}
# The Qt platform plugins that process $1 has loaded, one a line.
platforms_of() { grep -o 'libq\(wayland\|xcb\)[^/]*\.so' "/proc/$1/maps" | sort -u; }
HELPERS
# shellcheck source=/dev/null
. "$work/helpers.sh"

# Waits up to 60 seconds for the game $1 to catch SIGTERM and for its log $2 to hold line $3 (a grep pattern).
wait_for_game() {
  SECONDS=0
  while [ "$SECONDS" -lt 60 ]; do
    kill -0 "$1" 2>/dev/null || return 1
    if catches_term "$1" && grep -qE "$3" "$2" 2>/dev/null; then return 0; fi
    sleep 0.2
  done
  return 1
}

# 1. In the test program, on Qt's Wayland platform.
# The test program runs in a home and runtime folder of its own: the socket is named by its full path.
WAYLAND_DISPLAY="$runtime/kobaltix" QT_QPA_PLATFORM=wayland "$tests" --gtest_filter='NativeWayland.*' >"$work/tests.log" 2>&1 ||
  true
if ! grep -q '^\[       OK \] NativeWayland\.' "$work/tests.log"; then
  fail "the window test did not pass on Wayland"
  cat "$work/tests.log"
fi

# 2. The real game where only a Wayland display is offered: Qt's own choice, as a GNOME or KDE session without
# Xwayland makes it.
cp -r "$bin/." "$work/game"
printf '[Position]\nxpos=12\nypos=34\n' >"$work/game/Kobaltix.ini"
cd "$work/game"
# The client's side of the protocol, to see the window mapped: a headless compositor gives no screenshot.
WAYLAND_DISPLAY=kobaltix XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=client ./kobaltix 2>"$work/protocol.log" &
pid=$!
# Its title set on its toplevel, the compositor's configure acknowledged, a buffer of pixels attached.
if wait_for_game "$pid" "$work/protocol.log" 'wl_surface@[0-9]+\.attach\(wl_buffer@' &&
  grep -q 'xdg_toplevel@[0-9]*\.set_title("15 Puzzle Zintaru")' "$work/protocol.log" &&
  grep -q 'xdg_surface@[0-9]*\.ack_configure' "$work/protocol.log"; then
  plugins=$(platforms_of "$pid")
  [ "$plugins" = "libqwayland-generic.so" ] || fail "on Wayland alone the game loaded: $plugins"
else
  fail "the game's window was not mapped on Wayland"
  grep -v '^\[' "$work/protocol.log" | tail -20 || true
fi
kill -TERM "$pid" 2>/dev/null || true
rc=0
wait "$pid" || rc=$?
[ "$rc" = 0 ] || fail "the game on Wayland ended with $rc"
ini="$work/game/Kobaltix.ini"
entries=$(grep -c '=' "$ini" || true)
[ "$entries" = 29 ] || fail "Kobaltix.ini holds $entries entries, not 29"
grep -qx 'xpos=12' "$ini" && grep -qx 'ypos=34' "$ini" || fail "the stored position was not kept: $(head -3 "$ini")"

# 3. The real game on a desktop that offers an X server beside the Wayland session: X11.
if command -v xvfb-run >/dev/null 2>&1; then
  cp -r "$bin/." "$work/both"
  cat >"$work/both.sh" <<'BOTH'
set -u
. "$3"
cd "$1"
WAYLAND_DISPLAY=kobaltix XDG_SESSION_TYPE=wayland ./kobaltix 2>"$2" &
pid=$!
SECONDS=0
while ! catches_term "$pid" && kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt 60 ]; do sleep 0.2; done
platforms_of "$pid"
kill -TERM "$pid" 2>/dev/null
wait "$pid"
BOTH
  plugins=$(xvfb-run -a -s "-screen 0 800x600x24" bash "$work/both.sh" "$work/both" "$work/both.log" "$work/helpers.sh" || true)
  [ "$plugins" = "libqxcb.so" ] || fail "with an X server beside Wayland the game loaded: $plugins"
else
  echo "xvfb-run is not installed: the game beside an X server is not tried"
fi

[ "$failed" = 0 ] && echo "the game ran natively on Wayland (window mapped, board drawn, keys played, settings written on SIGTERM) and on X11 where an X server is offered"
