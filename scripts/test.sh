#!/usr/bin/env bash
# Installs what is missing, builds Kobaltix, runs every test, runs them again under ASan and UBSan, then fuzzes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

echo "== Check the code's layout"
(cd "$root" && find bench core fuzz render store tests tools ui \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format-14 --dry-run -Werror)

# Tests build unoptimised in their own folders: most of the suite's cost is compiling it, and the game that
# scripts/run.sh builds in build/ stays optimised.
echo "== Build and test"
BUILD_DIR="$root/build-test" bash "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Debug
(cd "$root/build-test" && ctest --output-on-failure -j"$jobs")

echo "== Build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
BUILD_DIR="$root/build-asan" bash "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Debug -DKOBALTIX_SANITIZE=ON \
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
