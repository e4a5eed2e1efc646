#!/usr/bin/env bash
# Installs what is missing, builds the client and the demo service (nothing else: no tests, no
# benchmarks) in build-run/, starts the service and the client against it. The test command's
# build/ is never touched, so neither command makes the other relink. The demo keeps all of its
# data under build-run/demo; the user's own Orva folder is never touched.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# --road direct|cache|proxy: the demo service's switches choose that road of the player's engine
# (straight from the stream's address, through its HLS cache, or through the HLS proxy child).
# Every other argument goes to the client.
road_args=()
if [ "${1:-}" = "--road" ]; then
  case "${2:-}" in
    direct|cache|proxy) road_args=(--road "$2"); shift 2 ;;
    *) printf 'run: --road is direct, cache or proxy\n' >&2; exit 2 ;;
  esac
fi

build=build-run
bin="$root/$build/bin"
demo="$root/$build/demo"
service=(--media-profile demo --media-cache "$demo/media" --auto-qr 3 --auto-pay 5 ${road_args[@]+"${road_args[@]}"})
source scripts/demo.sh

if demo_running; then
  demo_front "$@"
  exit $?
fi

say "packages: checking the Debian packages"
bash scripts/install-deps.sh

mkdir -p "$build"
# Once configured, the build re-runs CMake itself when a CMake file changes; configuring again
# by hand would rewrite the QML compiler's resource lists and relink the program every time.
if [ -f "$build/build.ninja" ]; then
  say "configure: $build/ is configured"
else
  say "configure: $build/ (its messages in $build/configure.log)"
  if ! cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVA_E2E_HOOKS=OFF \
    -DORVA_BUILD_TESTS=OFF -DORVA_BUILD_BENCH=OFF >"$build/configure.log" 2>&1; then
    cat "$build/configure.log" >&2
    rm -f "$build/build.ninja"
    exit 1
  fi
fi

# Ninja counts the steps of just these two programs and what they load.
build_log="$build/build.log"
: >"$build_log"
steps=""
while IFS= read -r line; do
  printf '%s\n' "$line" >>"$build_log"
  if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
    steps="${BASH_REMATCH[1]} of ${BASH_REMATCH[2]}"
    progress "build: step $steps"
  fi
done < <(cmake --build "$build" --parallel "$(nproc)" --target Orva orva-devservice 2>&1 \
           && echo "build: exit 0" || echo "build: exit $?")
if [ "$(tail -n 1 "$build_log")" != "build: exit 0" ]; then
  progress_end "build: failed; its last messages:"
  tail -n 40 "$build_log" >&2
  exit 1
fi
if grep -q '^ninja: no work to do' "$build_log"; then
  progress_end "build: up to date"
elif [ -n "$steps" ]; then
  progress_end "build: done, step $steps"
else
  progress_end "build: up to date"
fi

[ ${#road_args[@]} -gt 0 ] && say "start: the service's switches choose the ${road_args[1]} road"
demo_start "$@"
