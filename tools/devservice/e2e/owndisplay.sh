#!/usr/bin/env bash
# Runs a journey on an X server of its own, so that journeys play side by side without sharing a
# display, its focus or its windows. Xvfb takes the first free display number itself
# (-displayfd), so runs started at once, or by another checkout on the machine, never share one.
# ORVA_E2E_WM names a window manager to run on it first, for journeys whose windows must meet
# one as on a viewer's desktop (it moves the keyboard on every click).
# Usage: owndisplay.sh program [argument ...]
set -uo pipefail
folder=$(mktemp -d)
xvfb=
child=
wm=
finish() {
  [ -n "$child" ] && kill "$child" 2>/dev/null && wait "$child" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$folder"
}
trap finish EXIT
trap 'exit 143' TERM INT

Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$folder/display" >"$folder/xvfb.log" 2>&1 &
xvfb=$!
# The number is written once the server takes connections; bounded, as every wait.
for _ in $(seq 200); do
  [ -s "$folder/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
if [ ! -s "$folder/display" ]; then
  echo "owndisplay: Xvfb did not start:" >&2
  cat "$folder/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$folder/display")"
if [ -n "${ORVA_E2E_WM:-}" ]; then
  "$ORVA_E2E_WM" >"$folder/wm.log" 2>&1 &
  wm=$!
  # It takes over the display's root window within moments; the program's first window must
  # find it there.
  sleep 1
fi
"$@" &
child=$!
wait "$child"
status=$?
child=
exit "$status"
