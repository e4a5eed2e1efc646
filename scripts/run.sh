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
demo="$root/$build/demo"
service_pid_file="$demo/service.pid"
say() { printf 'run: %s\n' "$*"; }
# One line that a terminal shows updated in place; elsewhere only its last state is printed.
progress() {
  if [ -t 1 ]; then printf '\rrun: %s\033[K' "$*"; fi
}
progress_end() {
  if [ -t 1 ]; then printf '\r\033[K'; fi
  say "$*"
}

unsandboxed_for_root() {
  if [ "$(id -u)" -eq 0 ] && [[ " ${QTWEBENGINE_CHROMIUM_FLAGS:-} " != *" --no-sandbox "* ]]; then
    # The web engine's sandbox does not start for root, and the program refuses to run without it.
    export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:+$QTWEBENGINE_CHROMIUM_FLAGS }--no-sandbox"
    say "start: running as root, so the web engine's sandbox is switched off for this run (QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox)"
  fi
}
# Without a session bus, the libraries would start one for the display (dbus-launch and its
# dbus-daemon) that outlives the client; the client gets a bus of its own that ends with it.
client() {
  if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null 2>&1; then
    XDG_DATA_HOME="$demo/data" dbus-run-session -- "$root/$build/bin/Orva" "$@"
  else
    XDG_DATA_HOME="$demo/data" "$root/$build/bin/Orva" "$@"
  fi
}

# A run that still goes on holds the service's ports: its client is brought to the front (a second
# client hands itself over to the running one) and nothing else is started.
if [ -f "$service_pid_file" ] && [ -x "$build/bin/Orva" ]; then
  running=$(cat "$service_pid_file" 2>/dev/null || true)
  if [[ $running =~ ^[0-9]+$ ]] && kill -0 "$running" 2>/dev/null \
     && tr '\0' ' ' <"/proc/$running/cmdline" 2>/dev/null | grep -q 'orva-devservice'; then
    say "start: a run still goes on (its demo service is pid $running); its window comes to the front"
    unsandboxed_for_root
    client "$@"
    exit $?
  fi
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

mkdir -p "$demo"
chmod 700 "$demo"
ready="$demo/ready.json"
log="$demo/devservice.log"
rm -f "$ready"

"$build/bin/orva-devservice" --media-profile demo --media-cache "$demo/media" \
  --seed-userdata "$demo/data/Orva/userdata" --keep-state "$demo/service-state.json" \
  --ready-file "$ready" --auto-qr 3 --auto-pay 5 ${road_args[@]+"${road_args[@]}"} \
  >"$log" 2>&1 &
service_pid=$!
printf '%s\n' "$service_pid" >"$service_pid_file"
# Only the emulator this script started is stopped, by its pid.
stop_service() {
  if kill -0 "$service_pid" 2>/dev/null; then
    kill -TERM "$service_pid" 2>/dev/null || true
    wait "$service_pid" 2>/dev/null || true
  fi
  rm -f "$service_pid_file"
}
trap stop_service EXIT
trap 'exit 130' INT TERM

# The first start encodes the demo media (a few minutes on 2 cores); later starts find it made.
# The service bounds each of its encoding jobs; this bounds the whole wait.
started=$SECONDS
media=""
until [ -f "$ready" ]; do
  if ! kill -0 "$service_pid" 2>/dev/null; then
    progress_end "demo media: the demo service ended:"
    cat "$log" >&2
    exit 1
  fi
  if [ $((SECONDS - started)) -ge 1800 ]; then
    progress_end "demo media: the demo service was not ready within 30 minutes; its messages are in $log"
    exit 1
  fi
  made=$(grep -o 'media: [0-9]* of [0-9]*' "$log" | tail -n 1 || true)
  if [ -n "$made" ]; then
    media=${made#media: }
    progress "demo media: made $media"
  fi
  sleep 0.5
done
progress_end "demo media: ready${media:+ (made $media this time)}"

unsandboxed_for_root
say "start: demo service at http://127.0.0.1:18080 (TLS 18443); its log is $log"
[ ${#road_args[@]} -gt 0 ] && say "start: the service's switches choose the ${road_args[1]} road"
say "start: accounts \"demo\" / \"Demo1234\", member \"vip\" / \"Vip12345\"; the client's log is in $demo/data/Orva/userdata/log/"
# Not exec: the trap stops the service when the client ends.
client "$@"
