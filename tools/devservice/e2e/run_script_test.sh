#!/usr/bin/env bash
# scripts/run.sh's start on the test build (scripts/demo.sh, which run.sh sources after its build
# step): a second start while a run goes on brings the running window to the front and starts no
# second service, and nothing the run started (its service, the client's session bus, the web
# engine's helpers) outlives the client. The first service takes free ports; the second start is
# given the same ones, as run.sh's fixed ports would be. Every wait is bounded.
# Usage (on an X display of its own, without a session bus): run_script_test.sh SOURCE BIN MEDIA
set -uo pipefail
source_dir=$1
bin=$2
media=$3
folder=$(mktemp -d)
demo="$folder/demo"
# Unique on the machine: another checkout may run this test at the same time.
first="first-$$-${folder##*/}"
second="second-$$-${folder##*/}"
status=0
first_job=

fail() {
  printf 'run_script_test: %s\n' "$*" >&2
  status=1
}
# The pids whose environment holds the mark: a run's processes, also those that left its process
# group (a dbus-launch daemon forks itself away).
marked() {
  grep -lsxz "ORVA_RUN_MARK=$1" /proc/[0-9]*/environ | sed 's|^/proc/||; s|/environ$||'
}
describe() {
  local pid
  for pid in "$@"; do
    printf '  %s: %s\n' "$pid" "$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
  done
}
# Waits up to $1 seconds until the run of mark $2 has no process left.
ended() {
  local until=$((SECONDS + $1))
  while [ -n "$(marked "$2")" ]; do
    [ "$SECONDS" -ge "$until" ] && return 1
    sleep 0.2
  done
}
finish() {
  local pid
  [ -n "$first_job" ] && kill "$first_job" 2>/dev/null
  for pid in $(marked "$first") $(marked "$second"); do
    kill -KILL "$pid" 2>/dev/null
  done
  [ -n "$first_job" ] && wait "$first_job" 2>/dev/null
  rm -rf "$folder"
}
trap finish EXIT

# One start as run.sh makes it once its build is done; the service's further options follow.
start() {
  local mark=$1
  shift
  ORVA_RUN_MARK=$mark env -u DBUS_SESSION_BUS_ADDRESS bash -c '
    source "$1/scripts/demo.sh"
    bin=$2 demo=$3
    service=(--media-profile tiny --media-cache "$4" "${@:5}")
    if demo_running; then
      demo_front
      exit $?
    fi
    demo_start' start "$source_dir" "$bin" "$demo" "$media" "$@" >"$folder/$mark.log" 2>&1
}

start "$first" --http-port 0 --https-port 0 &
first_job=$!
show="$demo/data/Orva/userdata/Orva.show"
for _ in $(seq 600); do
  [ -S "$show" ] && break
  kill -0 "$first_job" 2>/dev/null || break
  sleep 0.2
done
if [ ! -S "$show" ]; then
  fail "the first start's client did not come up within 120 s; its messages:"
  cat "$folder/$first.log" >&2
  exit 1
fi

service_pid=""
client_pid=""
for pid in $(marked "$first"); do
  parent=$(cut -d' ' -f4 "/proc/$pid/stat" 2>/dev/null)
  case "$(readlink "/proc/$pid/exe")" in
    */orva-devservice) service_pid=$pid ;;
    # The client's HLS proxy child is the same program.
    "$bin/Orva") [ "$(readlink "/proc/$parent/exe")" = "$bin/Orva" ] || client_pid=$pid ;;
  esac
done
[ -n "$service_pid" ] && [ -n "$client_pid" ] || { fail "the first run has no service or client"; describe $(marked "$first") >&2; exit 1; }
# Without a bus of its own, a desktop's libraries start one for the display that outlives it.
tr '\0' '\n' <"/proc/$client_pid/environ" | grep -q '^DBUS_SESSION_BUS_ADDRESS=' \
  || fail "the client runs without a session bus of its own"

ports=$(tr -d ' \n' <"$demo/ready.json")
http=$(grep -o '"http":[0-9]*' <<<"$ports" | cut -d: -f2)
https=$(grep -o '"https":[0-9]*' <<<"$ports" | cut -d: -f2)
start "$second" --http-port "$http" --https-port "$https" &
second_job=$!
for _ in $(seq 300); do
  kill -0 "$second_job" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$second_job" 2>/dev/null; then
  fail "the second start did not end within 60 s"
elif ! wait "$second_job"; then
  fail "the second start failed:"
  cat "$folder/$second.log" >&2
fi
asked=no
for _ in $(seq 50); do
  grep -qs 'a second start asks for the window' "$folder/$first.log" && { asked=yes; break; }
  sleep 0.2
done
[ "$asked" = yes ] || fail "the running client was not asked for its window"
kill -0 "$service_pid" 2>/dev/null || fail "the first run's service ended with the second start"
[ "$(cat "$demo/service.pid" 2>/dev/null)" = "$service_pid" ] || fail "the pid file no longer names the running service"
ended 15 "$second" || { fail "the second start left processes:"; describe $(marked "$second") >&2; }

# The client ends as a user closes it; its run stops the service, and nothing of it is left.
kill -TERM "$client_pid"
for _ in $(seq 150); do
  kill -0 "$first_job" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$first_job" 2>/dev/null && fail "the first run did not end within 30 s of its client"
if ! ended 15 "$first"; then
  fail "processes of the run outlive its client:"
  describe $(marked "$first") >&2
fi
exit "$status"
