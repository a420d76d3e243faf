#!/usr/bin/env bash
# Installs what is missing, builds, starts the stand-in server on loopback and runs the client against it.
# Extra arguments go to the client (for example: --headless --run-for 8000 --screenshot shot.png).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
build/default/tools/standin-server/standin-server --http-port 20058 --push-port 20051 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
sleep 0.3
build/default/src/app/brenvale --server http://127.0.0.1 --http-port 20058 --push-host 127.0.0.1 --push-port 20051 "$@"
