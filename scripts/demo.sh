# What scripts/run.sh does with a built client and demo service: it starts them, or, while a run
# goes on, only brings that run's window to the front. Sourced, not run; the caller sets
#   bin      the folder of the programs Orva and orva-devservice
#   demo     the demo's own folder: the client's data, the service's state, logs and pid file
#   service  (an array) the service's options besides those of the demo folder
# A test drives these functions on the test build, so that run.sh's decisions are checked
# without building build-run/.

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
    XDG_DATA_HOME="$demo/data" dbus-run-session -- "$bin/Orva" "$@"
  else
    XDG_DATA_HOME="$demo/data" "$bin/Orva" "$@"
  fi
}

# A run that still goes on holds the service's ports. Its service wrote its pid; a pid the system
# gave to another program since means no run.
demo_running() {
  [ -f "$demo/service.pid" ] && [ -x "$bin/Orva" ] || return 1
  running=$(cat "$demo/service.pid" 2>/dev/null || true)
  [[ $running =~ ^[0-9]+$ ]] && kill -0 "$running" 2>/dev/null \
    && tr '\0' ' ' <"/proc/$running/cmdline" 2>/dev/null | grep -q 'orva-devservice'
}

# Only the client starts: a second client hands itself over to the running one, which shows its
# window.
demo_front() {
  say "start: a run still goes on (its demo service is pid $running); its window comes to the front"
  unsandboxed_for_root
  client "$@"
}

# The service, then the client; the service ends with the client.
demo_start() {
  mkdir -p "$demo"
  chmod 700 "$demo"
  local ready="$demo/ready.json" log="$demo/devservice.log"
  rm -f "$ready"

  "$bin/orva-devservice" --seed-userdata "$demo/data/Orva/userdata" --keep-state "$demo/service-state.json" \
    --ready-file "$ready" ${service[@]+"${service[@]}"} >"$log" 2>&1 &
  service_pid=$!
  printf '%s\n' "$service_pid" >"$demo/service.pid"
  trap stop_service EXIT
  trap 'exit 130' INT TERM

  # The first start encodes the demo media (a few minutes on 2 cores); later starts find it made.
  # The service bounds each of its encoding jobs; this bounds the whole wait.
  local started=$SECONDS media="" made
  until [ -f "$ready" ]; do
    if ! kill -0 "$service_pid" 2>/dev/null; then
      progress_end "demo media: the demo service ended:"
      cat "$log" >&2
      return 1
    fi
    if [ $((SECONDS - started)) -ge 1800 ]; then
      progress_end "demo media: the demo service was not ready within 30 minutes; its messages are in $log"
      return 1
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
  local origin tls
  origin=$(grep -o '"origin" *: *"[^"]*"' "$ready" | grep -o 'http[^"]*' || true)
  tls=$(grep -o '"https" *: *[0-9]*' "$ready" | grep -o '[0-9]*$' || true)
  say "start: demo service at $origin (TLS $tls); its log is $log"
  say "start: accounts \"demo\" / \"Demo1234\", member \"vip\" / \"Vip12345\"; the client's log is in $demo/data/Orva/userdata/log/"
  # Not exec: the trap stops the service when the client ends.
  client "$@"
}

# Only the service this run started is stopped, by its pid.
stop_service() {
  if kill -0 "$service_pid" 2>/dev/null; then
    kill -TERM "$service_pid" 2>/dev/null || true
    wait "$service_pid" 2>/dev/null || true
  fi
  rm -f "$demo/service.pid"
}
