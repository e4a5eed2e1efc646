#!/usr/bin/env bash
# Installs what is missing, builds the client and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)"

if [ ! -x build/bin/Orva ]; then
  echo "run: the libraries are built; the Orva application itself is not part of the tree yet."
  exit 0
fi
exec build/bin/Orva "$@"
