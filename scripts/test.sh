#!/usr/bin/env bash
# Installs what is missing, builds Kobaltix, runs every test, runs them again under ASan and UBSan, then fuzzes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh" tests

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

# What the run may not touch: the game's, Qt's and fontconfig's entries in the real home and XDG folders. A
# desktop session writes its own files there meanwhile, so only these names are compared, with their times.
home_entries() {
  local dir
  for dir in "$HOME" "${XDG_CONFIG_HOME:-$HOME/.config}" "${XDG_DATA_HOME:-$HOME/.local/share}" \
    "${XDG_STATE_HOME:-$HOME/.local/state}" "${XDG_CACHE_HOME:-$HOME/.cache}" ${XDG_RUNTIME_DIR:+"$XDG_RUNTIME_DIR"}; do
    [ -d "$dir" ] || continue
    find "$dir" -maxdepth 1 \( -iname 'QtProject*' -o -iname 'kobaltix*' -o -iname 'fontconfig*' \) \
      -exec find {} -printf '%p %s %T@\n' \; 2>/dev/null
  done | sort -u
}
home_before=$(home_entries)
check_home() {
  local after
  after=$(home_entries)
  if [ "$after" != "$home_before" ]; then
    echo "The test run changed the real home folder:" >&2
    diff <(printf '%s\n' "$home_before") <(printf '%s\n' "$after") >&2 || true
    exit 1
  fi
}

echo "== Check the code's layout"
(cd "$root" && find bench core fuzz render store tests tools ui \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format-14 --dry-run -Werror)

# Tests build unoptimised in their own folders: most of the suite's cost is compiling it, and the game that
# scripts/run.sh builds in build/ stays optimised.
# A warning stops the build, so that none is left.
echo "== Build and test"
BUILD_DIR="$root/build-test" bash "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
(cd "$root/build-test" && ctest --output-on-failure -j"$jobs")

echo "== Build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
BUILD_DIR="$root/build-asan" bash "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Debug -DKOBALTIX_SANITIZE=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DKOBALTIX_BUILD_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks inside system libraries (fontconfig, Qt's plugin loader) are theirs, not ours.
export LSAN_OPTIONS=suppressions=$root/scripts/lsan-system.supp:print_suppressions=0
(cd "$root/build-asan" && ctest --output-on-failure -j"$jobs")

echo "== Build and test the threads (preparation worker, set-up threads) with ThreadSanitizer"
# Only the libraries it uses and its own test program: a minute or two, not a second whole build.
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKOBALTIX_TSAN=ON -DKOBALTIX_BUILD_UI=OFF \
  -DKOBALTIX_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build-tsan" --target preparation_tests -- -j"$jobs"
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  bash -c "cd '$root/build-tsan' && ctest --output-on-failure -j$jobs"

echo "== Fuzz every loader briefly on its seed corpus (libFuzzer, clang-14)"
# About a minute per target, two at a time on two cores: enough for a regression of a fixed crash to show.
FUZZ_PARALLEL=$jobs bash "$root/scripts/fuzz.sh" "${KOBALTIX_FUZZ_SECONDS:-60}"

echo "== Check that the real home folder gained nothing"
check_home
