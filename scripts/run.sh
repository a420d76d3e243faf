#!/usr/bin/env bash
# Installs what is missing, builds the client and the stand-in server, starts the stand-in on free
# loopback ports and runs the client against it; the stand-in stops when the client ends.
# Extra arguments go to the client (for example: --headless --run-for 8000 --screenshot shot.png);
# BUILD_JOBS caps the build's parallel jobs (all cores by default).
# --fresh (taken here) forgets the stand-in's accounts and towns and starts from its fixtures;
# --tutorial-town (taken here) gives a new account a new player's town, as the guided tutorial expects.
set -euo pipefail
cd "$(dirname "$0")/.."
# Help is answered at once, before anything is installed or built: the script's own option and the
# client's flags as the client prints them (scripts/client-flags.txt; a test keeps it equal to them).
for argument in "$@"; do
    if [[ $argument == --help || $argument == -h ]]; then
        cat <<'HELP'
Usage: scripts/run.sh [--fresh] [--tutorial-town] [client flags]
Builds the client and the stand-in server, starts the stand-in on free loopback ports and runs the
client against it (--server, --http-port, --push-host and --push-port are set here).
  --fresh                     Forget the stand-in's accounts and towns and start from its fixtures
  --tutorial-town             A new account gets a new player's town (no building 5, nothing running)
                              and none of the sample events, as the guided tutorial expects
  BUILD_JOBS=N                (environment) cap the build's parallel jobs

Client flags:
HELP
        cat scripts/client-flags.txt
        exit 0
    fi
done
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "${BUILD_JOBS:-$(nproc)}" --target brenvale standin-server

client=build/default/src/app/brenvale
# The stand-in keeps each account's town, resources, processes and chest here between runs.
state=build/default/standin-state.json
arguments=()
standin_arguments=()
for argument in "$@"; do
    if [[ $argument == --fresh ]]; then
        rm -f "$state"
    elif [[ $argument == --tutorial-town ]]; then
        standin_arguments+=(--tutorial-town)
    else
        arguments+=("$argument")
    fi
done

# Port 0 lets the stand-in take free ports; it prints "http <port> push <port>" once both listen.
coproc standin { exec build/default/tools/standin-server/standin-server --http-port 0 --push-port 0 --state "$state" "${standin_arguments[@]}"; }
server=$standin_PID
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
if ! read -r -t 20 http_word http_port push_word push_port <&"${standin[0]}" \
    || [[ $http_word != http || $push_word != push ]]; then
    echo "run.sh: the stand-in server did not start" >&2
    exit 1
fi
status=0
"$client" --server http://127.0.0.1 --http-port "$http_port" --push-host 127.0.0.1 --push-port "$push_port" "${arguments[@]}" \
    || status=$?
exit "$status"
