#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang in build-fuzz/ and runs each for a few
# seconds from the seed corpus, so that a crash the readers' changes bring in fails the run.
# Usage: scripts/fuzz.sh [seconds per harness, 10 by default] [harness ...]
#        scripts/fuzz.sh --build-only   (the harnesses built, none run)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build_only=0
if [ "${1:-}" = "--build-only" ]; then
  build_only=1
  shift
fi
seconds=${1:-10}

targets=(fuzz_hlsplaylist fuzz_playlistsyntax fuzz_hlscache fuzz_hlsproxy fuzz_tsdownlist
         fuzz_netlinkframe fuzz_serverconfig fuzz_httpanswer fuzz_httpaddress fuzz_comjson)
if [ $# -gt 1 ]; then targets=("${@:2}"); fi
declare -A corpus=(
  [fuzz_hlsplaylist]=playlists [fuzz_playlistsyntax]=addresses [fuzz_hlscache]=playlists
  [fuzz_hlsproxy]=playlists [fuzz_tsdownlist]=playlists [fuzz_httpanswer]=httpanswers
  [fuzz_httpaddress]=httpaddresses [fuzz_comjson]=answers)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVA_FUZZ=ON \
  -DORVA_BUILD_TESTS=OFF -DORVA_BUILD_BENCH=OFF -DORVA_LINE_TABLES_ONLY=ON >/dev/null
cmake --build build-fuzz --parallel "${ORVA_JOBS:-$(nproc)}" --target "${targets[@]}"
[ "$build_only" = 0 ] || exit 0

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Qt's own one-time allocations outlive a run; a leak of ours is not what these runs look for.
export ASAN_OPTIONS=detect_leaks=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One harness's run; its log and its end status stay in the run's folder for the report below.
fuzz_one() {
  local target=$1 seeds=()
  # New inputs go to a folder of the run; the seeds in the tree stay as they are.
  mkdir -p "$work/$target"
  if [ -n "${corpus[$target]:-}" ]; then seeds=("fuzz/corpus/${corpus[$target]}"); fi
  local status=0
  timeout --kill-after=10 $((seconds + 60)) "build-fuzz/bin/$target" -max_total_time="$seconds" \
    -timeout=5 -rss_limit_mb=2048 -print_final_stats=0 -artifact_prefix="$work/$target-" \
    "$work/$target" "${seeds[@]}" >"$work/$target.log" 2>&1 || status=$?
  echo "$status" >"$work/$target.status"
}
# Each harness is one thread: they run side by side, a few at a time (each may take up to its
# memory limit), so the run costs about its seconds per harness divided by that number.
side_by_side=${ORVA_JOBS:-$(nproc)}
if [ "$side_by_side" -gt 4 ]; then side_by_side=4; fi
echo "fuzz: ${#targets[@]} harnesses for ${seconds}s each, $side_by_side at a time"
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$side_by_side" ]; do wait -n || true; done
  fuzz_one "$target" &
done
wait
failed=0
for target in "${targets[@]}"; do
  if [ "$(cat "$work/$target.status")" = 0 ]; then
    echo "fuzz: $target: $(tail -n 1 "$work/$target.log")"
    continue
  fi
  failed=1
  tail -n 60 "$work/$target.log"
  for artifact in "$work/$target"-*; do
    [ -e "$artifact" ] && echo "fuzz: $target failed on $(basename "$artifact"):" && base64 "$artifact" | head -c 4000
  done
  echo "fuzz: $target FAILED"
done
[ "$failed" = 0 ] || exit 1
echo "fuzz: every harness ran ${seconds}s without a fault"
