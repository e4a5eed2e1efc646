#!/usr/bin/env bash
# Checks the lines a change touched: their format (clang-format) and their C++ (clang-tidy, on
# the compile commands of a build of single files), and the subjects of its commits. Nothing else
# of a touched file is judged, except what takes no time over the whole tree: the includes and the
# layer table (scripts/check_includes.py), bare command ids, silent catches, connections by string
# and split classes' headers (scripts/check_sources.py), the pages' handlers of the models'
# signals (scripts/check_qml_signals.py), the thread table, the files the written guides name
# and the QML and JavaScript files (qmllint).
# Usage: scripts/lint.sh [base]
#   The change is everything since the base's merge base with HEAD: by default origin's main, else
#   the local main, so that every commit of a branch's push is judged, not its last one only. On
#   main itself (a clean clone of main, as CI runs it, cannot tell where the push began) it is
#   everything since the commit that .ci/lint-base names: the head of main that the last landing
#   was judged up to. A shallow clone is deepened until that commit is there; a lint that cannot
#   find it fails rather than judge nothing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
status=0
head=$(git rev-parse HEAD)
fail() { echo "lint: $*"; exit 1; }
# The history a base needs: a shallow clone has only its last commits.
deepen() {
  [ "$(git rev-parse --is-shallow-repository)" = true ] || return 0
  git fetch --quiet --unshallow "$(git remote | head -n 1)" 2>/dev/null \
    || fail "this clone is shallow and its history cannot be fetched; clone it whole to lint it"
}
base=
if [ -n "${1:-}" ]; then
  deepen
  git rev-parse --verify --quiet "$1^{commit}" >/dev/null || fail "no commit $1 to compare with"
  base=$(git merge-base HEAD "$1") || fail "$1 and HEAD have no common history"
else
  for candidate in origin/main main; do
    if git rev-parse --verify --quiet "$candidate^{commit}" >/dev/null; then
      deepen
      fork=$(git merge-base HEAD "$candidate" || true)
      if [ -n "$fork" ] && [ "$fork" != "$head" ]; then
        base=$fork
        break
      fi
    fi
  done
fi
if [ -z "$base" ]; then
  # HEAD is main, or what main already holds.
  [ -s .ci/lint-base ] || fail ".ci/lint-base names no commit; write the last landed head of main into it"
  landed=$(tr -d '[:space:]' < .ci/lint-base)
  deepen
  git rev-parse --verify --quiet "$landed^{commit}" >/dev/null \
    || fail ".ci/lint-base names $landed, which this clone does not hold"
  git merge-base --is-ancestor "$landed" HEAD \
    || fail ".ci/lint-base names $landed, which is not in the history of HEAD"
  base=$landed
fi
echo "lint: the change since $(git log -1 --format='%h %s' "$base")"
# The layers, as the includes show them: the whole tree, in a fraction of a second.
python3 scripts/check_includes.py >/dev/null || { python3 scripts/check_includes.py; status=1; }
# Product code names every command id, and its catch-alls say what they swallow.
python3 scripts/check_sources.py || status=1
# Every handler of a model's signal in the pages names a signal that model has.
python3 scripts/check_qml_signals.py || status=1
# Every file of product code that starts a thread is named in the thread table of
# CODING_GUIDELINES.md (by itself or by its .h/.cpp partner).
thread_start='std::thread([^:]|$)|std::jthread|std::async|public QThread\b|new QThread\b|make_(unique|shared)<QThread>|QThread::create|QThreadPool|QtConcurrent::|ACE_Task<|pthread_create'
while IFS= read -r file; do
  stem=${file%.*}
  grep -qF -e "\`$stem.cpp\`" -e "\`$stem.h\`" CODING_GUIDELINES.md \
    || { echo "lint: $file starts a thread; the thread table of CODING_GUIDELINES.md does not name it"; status=1; }
done < <(git ls-files '*.cpp' '*.h' | grep -vE '(^|/)(tests|tools|bench|fuzz|TestKit)/' \
           | xargs grep -lE "$thread_start")
# Every file the written guides name (a path in backquotes) still exists.
for guide in CODING_GUIDELINES.md docs/roads.md; do
  [ -f "$guide" ] || continue
  while IFS= read -r path; do
    [ -e "$path" ] || { echo "lint: $guide names $path, which does not exist"; status=1; }
  done < <(grep -oE '`[A-Za-z]+/[A-Za-z0-9_./-]+\.(cpp|h|py|sh|qml|md|txt)`' "$guide" | tr -d '`' | sort -u)
done
# Each step of docs/roads.md ("| n | `file` | `function` |") is still defined in its file: a C++
# member where a line begins with its return type or with it (a call or a mention does not
# count), a QML function or handler where it is declared.
if [ -f docs/roads.md ]; then
  while IFS='|' read -r _ _ path function _; do
    path=$(echo "$path" | tr -d '` '); function=$(echo "$function" | tr -d '` ')
    [ -f "$path" ] || continue
    name=$(printf '%s' "$function" | sed 's/[.[\*^$]/\\&/g')
    case "$path" in
      *.qml) definition="^\s*(function\s+$name\s*\(|$name\s*:|signal\s+$name\b)" ;;
      *) definition="^([A-Za-z_][^;(=]*[ *&])?$name\s*\(" ;;
    esac
    grep -qE "$definition" "$path" \
      || { echo "lint: docs/roads.md: $path does not define $function"; status=1; }
  done < <(grep -E '^\| [0-9]+ \| `' docs/roads.md)
fi
# The QML and its scripts read as QML at all: qmllint fails on a syntax error.
# (Status 1, not qmllint's 255, so that xargs goes on to the files of its later batches.)
git ls-files -z '*.qml' '*.js' | xargs -0 sh -c '/usr/lib/qt5/bin/qmllint "$@" || exit 1' qmllint \
  || { echo "lint: qmllint finds the QML or JavaScript files above unreadable"; status=1; }
# Every commit of the change says "area: what" in its subject, within 72 characters.
while IFS= read -r subject; do
  echo "lint: commit subject not \"area: what\": $subject"
  status=1
done < <(git log --no-merges --format='%h %s' "$base..HEAD" | grep -vE '^[0-9a-f]+ [A-Za-z0-9][A-Za-z0-9 ,/_.+-]*: .')
while IFS=' ' read -r hash subject; do
  echo "lint: commit subject longer than 72 characters (${#subject}): $hash $subject"
  status=1
done < <(git log --no-merges --format='%h %s' "$base..HEAD" | awk '{ s = $0; sub(/^[^ ]+ /, "", s) } length(s) > 72')
mapfile -t files < <(git diff --name-only --diff-filter=ACMR "$base" -- '*.cpp' '*.h')
if [ "${#files[@]}" -eq 0 ]; then
  echo "lint: no C++ file changed since $base"
  exit "$status"
fi

# clang-format 19: 14 puts each string of a `qDebug() << "a" << "b"` chain on a line of its own.
format=$(git clang-format-19 --binary clang-format-19 --diff "$base" -- "${files[@]}" || true)
case "$format" in
  ''|'no modified files to format'|'clang-format did not modify any files') ;;
  *) echo "lint: lines not in the house format (fix with: git clang-format-19 --binary clang-format-19 $base)"
     echo "$format"
     status=1 ;;
esac

# clang-tidy needs one compile command per file: a build folder without merged sources, of
# which nothing is built. A file that includes its own moc output cannot be read without it.
lint=build-lint
cmake -S . -B "$lint" -DORVA_UNITY=OFF -DORVA_PRECOMPILE=OFF -DORVA_E2E_HOOKS=ON >/dev/null
tidy=()
for file in "${files[@]}"; do
  if grep -qE '^#include "(moc_[^"]*|[^"]*\.moc)"' "$file"; then
    echo "lint: $file includes its moc output; clang-tidy skips it"
  else
    tidy+=("$file")
  fi
done
[ "${#tidy[@]}" -eq 0 ] && exit "$status"
# The diff runner reports findings but does not fail on them: the findings are the verdict.
# Only sources are run: a header has no compile command of its own, and its changed lines are
# judged where a changed source includes it.
report=$(mktemp)
git diff -U0 "$base" -- "${tidy[@]}" \
  | timeout 900 clang-tidy-diff-14.py -p1 -path "$lint" -j "${ORVA_JOBS:-$(nproc)}" -quiet -regex '.*\.cpp' \
      -extra-arg=-Wno-unknown-warning-option -extra-arg=-Wno-unused-command-line-argument \
      >"$report" 2>&1 || status=1
if grep -E ': (error|warning): ' "$report"; then
  echo "lint: clang-tidy findings on the changed lines"
  status=1
fi
rm -f "$report"
exit "$status"
