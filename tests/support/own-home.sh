#!/usr/bin/env bash
# Runs a test command inside its own temporary home: HOME and the XDG folders, removed afterwards.
set -euo pipefail
root=$(mktemp -d "${TMPDIR:-/tmp}/kobaltix-test-home-XXXXXX")
trap 'chmod -R u+rwx "$root" 2>/dev/null; rm -rf "$root"' EXIT
mkdir -p "$root/home/.config" "$root/home/.local/share" "$root/home/.local/state" "$root/home/.cache" "$root/runtime"
chmod 700 "$root/runtime"
export HOME="$root/home" XDG_CONFIG_HOME="$root/home/.config" XDG_DATA_HOME="$root/home/.local/share"
export XDG_STATE_HOME="$root/home/.local/state" XDG_CACHE_HOME="$root/home/.cache" XDG_RUNTIME_DIR="$root/runtime"
# Not exec: the trap removes the tree once the command has ended.
status=0
"$@" || status=$?
exit "$status"
