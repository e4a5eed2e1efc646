#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless through CTest.
# Usage: scripts/test.sh [--long | --loaded] [--sanitize | --tsan]
#   (build folder: build/, build-sanitize/ or build-tsan/)
#   --long: on the plain build, only the whole-programme runs (CTest label "long": each cell of the
#   road matrix watched for a minute, the slow network over its whole stretch), which the default
#   run leaves out; run it before a change to the play road lands.
#   --loaded: the default run on a machine kept busy (a spinning thread on every core the run may
#   use, TestKit's orva-busyload), as a shared CI machine is; every test must hold so too.
#   The address and undefined-behaviour sanitizer run (leak check at every test program's
#   exit) is also chosen by ORVA_SANITIZE=1 bash scripts/test.sh. CI runs the plain build;
#   the sanitizer runs are for developers, under the same display as the plain one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh

build=build
long=0
loaded=0
if [ "${1:-}" = "--long" ]; then
  long=1
  shift
elif [ "${1:-}" = "--loaded" ]; then
  loaded=1
  shift
fi
# The end-to-end player cases drive the program through its test hook. Line tables are all the
# debug information the tests' stacks need, and they keep the build within CI's time, as does
# leaving out the benchmarks, which no test runs (`cmake --build build --target benchmarks`).
flags=(-DORVA_E2E_HOOKS=ON -DORVA_LINE_TABLES_ONLY=ON -DORVA_BENCH_IN_ALL=OFF)
if [ "${1:-}" = "--sanitize" ] || [ "${ORVA_SANITIZE:-0}" = "1" ]; then
  build=build-sanitize
  flags+=(-DORVA_SANITIZE=ON)
elif [ "${1:-}" = "--tsan" ]; then
  build=build-tsan
  flags+=(-DORVA_SANITIZE_THREAD=ON)
else
  # The plain build is the one CI judges: a warning of our own code fails it, and an index out
  # of range or a front() of an empty container aborts where it happens.
  flags+=(-DORVA_WERROR=ON -DORVA_GLIBCXX_ASSERTIONS=ON)
fi
# ORVA_JOBS caps the build's and the tests' parallel jobs on a shared machine (all cores by default).
jobs=${ORVA_JOBS:-$(nproc)}
# Most of the test time is pictures played in real time, not work: a playing journey takes about
# a third of a core, and on two cores six test jobs leave two fifths of the processor idle. So on a
# machine of fewer than four cores the tests run three jobs a core.
test_jobs=$jobs
if [ "$jobs" -lt 4 ]; then test_jobs=$((jobs * 3)); fi
# A full disk shows as scattered compiler and linker errors; the figure up front names the cause.
df -h . | sed 's/^/disk: /'

# Ninja starts a program's own files while the libraries it links are still being built (Make
# waits for each whole library first), which keeps every core of a small machine busy. CMake
# takes it for a new build folder (this one, the fuzz run's); one made before keeps its own.
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}"
cmake --build "$build" --parallel "$jobs"

export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu"
status=0
side_pid=
load_pid=
trap '[ -z "$side_pid" ] || kill -- -"$side_pid" 2>/dev/null || true; [ -z "$load_pid" ] || kill "$load_pid" 2>/dev/null || true' EXIT
if [ "$long" = 1 ]; then
  labels=(-L long)
else
  labels=(-LE long)
  # The lint and the fuzz harnesses' build are processor work, while the tests mostly wait for
  # pictures that play in real time: they run beside the tests at the lowest priority (in a
  # process group of their own, ended with the run), taking the processor time the tests leave;
  # their output follows the tests'. The lint judges the change's lines, as scripts/lint.sh
  # says: since main, or on main since .ci/lint-base (ORVA_LINT_BASE names another base).
  # Under --loaded they get the processor only when the tests end, hence the tests' own bound.
  setsid nice -n 19 timeout 3600 bash -c '
    status=0
    bash scripts/lint.sh "$@" || status=1
    if [ "$0" = build ]; then bash scripts/fuzz.sh --build-only || status=1; fi
    exit "$status"' "$build" ${ORVA_LINT_BASE:+"$ORVA_LINT_BASE"} >"$build/beside-tests.log" 2>&1 &
  side_pid=$!
fi
cd "$build"
if [ "$loaded" = 1 ]; then
  bin/orva-busyload 1 &
  load_pid=$!
fi
# Tests that need a GL surface or video get the X display that xvfb-run provides; every
# test also carries its own CTest time limit, and the whole run has one more.
timeout --kill-after=30 3600 xvfb-run -a -s "-screen 0 1280x720x24" \
  ctest --output-on-failure --parallel "$test_jobs" --timeout 600 "${labels[@]}" 2>&1 | tee ctest-output.log || status=$?
# Where the time went: the ten slowest test programs of this run (their wall time, side by side
# with the others, so a program that waits shows here before the whole run grows). awk reads
# to the end: a reader that stops early (head) can end sort by a broken pipe, which pipefail
# would make the whole command's end.
echo "The slowest test programs of this run:"
sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) [ .*]+[A-Za-z*]+.* ([0-9.]+) sec$/\2 \1/p' ctest-output.log \
  | sort -rn | awk 'NR <= 10 { printf "  %8.1f s  %s\n", $1, $2 }'
if [ -n "$load_pid" ]; then
  kill "$load_pid" && wait "$load_pid" || true
  load_pid=
fi
if [ -n "$side_pid" ]; then
  wait "$side_pid" || status=1
  side_pid=
  cat beside-tests.log
fi

# The readers of outside input, fuzzed for a few seconds each from their seeds (plain run only).
if [ "$build" = build ] && [ "$long" = 0 ]; then
  cd "$root"
  bash scripts/fuzz.sh 10 || status=1
fi
exit "$status"
