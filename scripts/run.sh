#!/usr/bin/env bash
# Installs what is missing, builds, starts the local demo service and the client against it.
# The demo keeps all of its data under build/demo; the user's own Orva folder is never touched.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh
# The test command shares this build and turns the end-to-end test hook on; the client a user
# runs never carries it.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVA_E2E_HOOKS=OFF
cmake --build build --parallel "$(nproc)"

demo="$root/build/demo"
mkdir -p "$demo"
chmod 700 "$demo"
ready="$demo/ready.json"
log="$demo/devservice.log"
rm -f "$ready"

build/bin/orva-devservice --media-profile demo --media-cache "$demo/media" \
  --seed-userdata "$demo/data/Orva/userdata" --ready-file "$ready" --auto-qr 3 --auto-pay 5 \
  >"$log" 2>&1 &
service_pid=$!
# Only the emulator this script started is stopped, by its pid.
stop_service() {
  if kill -0 "$service_pid" 2>/dev/null; then
    kill -TERM "$service_pid" 2>/dev/null || true
    wait "$service_pid" 2>/dev/null || true
  fi
}
trap stop_service EXIT
trap 'exit 130' INT TERM

echo "run: starting the demo service; its first start prepares the demo media (a few minutes on 2 cores)."
waited=0
until [ -f "$ready" ]; do
  if ! kill -0 "$service_pid" 2>/dev/null; then
    echo "run: the demo service ended:" >&2
    cat "$log" >&2
    exit 1
  fi
  if [ "$waited" -ge 600 ]; then
    echo "run: the demo service was not ready within 10 minutes; its messages are in $log" >&2
    exit 1
  fi
  sleep 1
  waited=$((waited + 1))
done

echo "run: demo service at http://127.0.0.1:18080 (TLS 18443); its log is $log"
echo "run: accounts \"demo\" / \"Demo1234\", member \"vip\" / \"Vip12345\""

if [ -x build/bin/Orva ]; then
  # Not exec: the trap stops the service when the client ends.
  XDG_DATA_HOME="$demo/data" build/bin/Orva "$@"
else
  echo "run: the client program is not part of the tree yet; the demo service keeps running until Ctrl+C."
  wait "$service_pid"
fi
