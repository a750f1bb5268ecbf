#!/usr/bin/env bash
# Every figure of BENCHMARKS.md in one go: builds the Release benchmarks into build-bench (or $BUILD_DIR)
# and runs each program with five repetitions, then the whole-process figures.
# Usage: bench/run-all.sh   (output on stdout; generated inputs are kept in <build>/bench/bench-data)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOBALTIX_BUILD_TESTS=OFF >/dev/null
ninja -C "$build" -j2 >/dev/null
reps=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_min_time=1)
echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores; load: $(cut -d' ' -f1-3 /proc/loadavg)"
for program in setup scan animation; do
  "$build/bench/kobaltix-bench-$program" "${reps[@]}"
done
QT_QPA_PLATFORM=offscreen "$build/bench/kobaltix-bench-window-reveal" "${reps[@]}"
# The 48 MP photo of the set-up benchmark (made on its first run, kept in bench-data): a cold set-up, slides and a
# reveal through the real window, and the main thread's longest stay away from its event loop.
photo=$(ls "${KOBALTIX_BENCH_DATA:-$build/bench/bench-data/}"photo-8000x6000-*-q90.jpg | head -1)
for pace in paced unpaced; do
  QT_QPA_PLATFORM=offscreen "$build/bench/kobaltix-bench-window-passes" 5 "$photo" "$pace"
done
bash "$root/bench/run-process-bench.sh" "$build" 21
