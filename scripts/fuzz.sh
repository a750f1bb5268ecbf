#!/usr/bin/env bash
# Builds the libFuzzer targets into build-fuzz/ and runs each for the given number of seconds on its seed
# corpus. Usage: scripts/fuzz.sh SECONDS [TARGET...]   (targets: jpeg_picture bmp_picture png_picture
# webp_picture heif_picture settings folder_scan)
# FUZZ_PARALLEL=2 runs two targets at a time; FUZZ_RUNS=N stops each target after N executions (SECONDS then
# only caps the time); FUZZ_TIMEOUT (30 s) is the wall-clock time after which one input counts as hanging: raise
# it for long campaigns at nice 19 on a busy machine, where a starved process can wait that long for a core. Inputs found along the way collect in build-fuzz/corpus/<target>;
# a crashing input is written to build-fuzz/artifacts/<target>/ and makes the script fail.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}
shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then targets=(jpeg_picture bmp_picture png_picture webp_picture heif_picture settings folder_scan); fi
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
parallel=${FUZZ_PARALLEL:-1}
runs=()
if [ -n "${FUZZ_RUNS:-}" ]; then runs=(-runs="$FUZZ_RUNS"); fi

CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKOBALTIX_FUZZ=ON -DKOBALTIX_BUILD_UI=OFF -DKOBALTIX_BUILD_TESTS=OFF -DKOBALTIX_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}" -- -j"$(nproc)"

# Larger settings files than pictures: the text reader's cases need room.
max_len() { case $1 in settings) echo 16384 ;; *) echo 8192 ;; esac; }

run_one() {
  local target=$1
  local work=$build/corpus/$target artifacts=$build/artifacts/$target
  mkdir -p "$work" "$artifacts"
  # detect_leaks stays on; a unit slower than FUZZ_TIMEOUT or a process above 2.5 GB counts as a finding.
  local status=0
  local dict=()
  if [ -f "$root/fuzz/$target.dict" ]; then dict=(-dict="$root/fuzz/$target.dict"); fi
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" "${runs[@]}" -timeout="${FUZZ_TIMEOUT:-30}" -rss_limit_mb=2560 \
    -max_len="$(max_len "$target")" "${dict[@]}" -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "$work" "$root/fuzz/corpus/$target" >"$build/fuzz-$target.log" 2>&1 || status=$?
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb|^#[0-9]+ +DONE' "$build/fuzz-$target.log" |
    sed "s/^/$target: /" || true
  if [ $status -ne 0 ]; then
    echo "$target: FAILED (exit $status), see $build/fuzz-$target.log" >&2
    tail -n 40 "$build/fuzz-$target.log" >&2
  fi
  return $status
}

failed=0
pids=()
names=()
for target in "${targets[@]}"; do
  run_one "$target" &
  pids+=($!)
  names+=("$target")
  if [ ${#pids[@]} -ge "$parallel" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
    names=("${names[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit $failed
