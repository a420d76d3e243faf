#!/usr/bin/env bash
# Drives the client in a real window under Xvfb against the stand-in, the way a person walks through
# the screens: each step taps (or types) at window points read from the last screenshot and writes a
# new screenshot, numbered, into the walk's folder. Not run by CI; needs a default build of brenvale
# and standin-server, and scripts/deps.sh --bench (Xvfb, xdotool, ImageMagick's import).
#
#   scripts/quest-walk.sh start [640x1136|480x800]   Xvfb, the stand-in and a new player past the tutorial
#   scripts/quest-walk.sh tap X Y [NAME]              tap at window point X Y, then a screenshot
#   scripts/quest-walk.sh drag X1 Y1 X2 Y2 [NAME]     a finger's drag (a scroll)
#   scripts/quest-walk.sh type TEXT [NAME]            type into the focused field
#   scripts/quest-walk.sh key KEYSYM [NAME]           one key (BackSpace, Return, ctrl+a, ...)
#   scripts/quest-walk.sh shot NAME                   a screenshot only
#   scripts/quest-walk.sh wait SECONDS [NAME]         let the clock run, then a screenshot
#   scripts/quest-walk.sh restart                     end the client and start it again (same documents)
#   scripts/quest-walk.sh stop
# WALK_DIR (default /tmp/quest-walk) holds the screenshots, the logs, the documents and the stand-in's
# state; WALK_PAUSE (default 1.5) is the seconds a step waits before its screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/default
dir=${WALK_DIR:-/tmp/quest-walk}
pause=${WALK_PAUSE:-1.5}
env_file=$dir/walk.env

client_start() {
    # shellcheck disable=SC1090
    source "$env_file"
    DISPLAY=$display setsid $build/src/app/brenvale --documents "$dir/docs" --server http://127.0.0.1 --http-port "$http_port" \
        --push-host 127.0.0.1 --push-port "$push_port" --size "$size" --log "$dir/client.log" --log-level debug \
        >>"$dir/client.out" 2>&1 &
    local pid=$! window=
    for _ in $(seq 100); do
        window=$(DISPLAY=$display xdotool search --pid "$pid" 2>/dev/null | tail -1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "quest-walk: the client showed no window" >&2; exit 1; }
    sed -i '/^client_pid=\|^window=/d' "$env_file"
    echo "client_pid=$pid" >>"$env_file"
    echo "window=$window" >>"$env_file"
}

standin_start() {
    setsid $build/tools/standin-server/standin-server --http-port 0 --push-port 0 --past-tutorial --state "$dir/state.json" \
        >"$dir/standin.out" 2>"$dir/standin.log" &
    local pid=$! line=
    for _ in $(seq 100); do line=$(head -1 "$dir/standin.out" 2>/dev/null) && [ -n "$line" ] && break; sleep 0.1; done
    read -r _ http_port _ push_port <<<"$line"
    echo "standin_pid=$pid http_port=$http_port push_port=$push_port"
}

shot() {
    # shellcheck disable=SC1090
    source "$env_file"
    local count; count=$(find "$dir" -maxdepth 1 -name '[0-9]*.png' | wc -l)
    local file; file=$(printf '%s/%02d-%s.png' "$dir" "$((count + 1))" "${1:-step}")
    DISPLAY=$display import -window "$window" "$file"
    echo "$file"
}

# Ends a process this walk started and waits until it is gone (it may write its files on the way out).
end() { kill "$1" 2>/dev/null || return 0; while kill -0 "$1" 2>/dev/null; do sleep 0.1; done; }

step_done() { sleep "$pause"; shot "${1:-step}"; }

command=${1:?start, tap, drag, type, key, shot, wait, restart or stop}
shift
case $command in
start)
    size=${1:-640x1136}
    rm -rf "$dir" && mkdir -p "$dir/docs"
    display=":$((100 + RANDOM % 800))"
    setsid Xvfb "$display" -screen 0 1400x1400x24 -nolisten tcp >/dev/null 2>&1 &
    echo "display=$display xvfb_pid=$! size=$size" >"$env_file"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
    standin_start >>"$env_file"
    client_start
    sleep 8  # the login and the town's first answers
    shot town
    ;;
tap) source "$env_file"; DISPLAY=$display xdotool mousemove --window "$window" "$1" "$2" click 1; step_done "${3:-tap}" ;;
drag)
    source "$env_file"
    DISPLAY=$display xdotool mousemove --window "$window" "$1" "$2" mousedown 1 sleep 0.1 \
        mousemove --window "$window" "$(( ($1 + $3) / 2 ))" "$(( ($2 + $4) / 2 ))" sleep 0.1 \
        mousemove --window "$window" "$3" "$4" sleep 0.1 mouseup 1
    step_done "${5:-drag}"
    ;;
type) source "$env_file"; DISPLAY=$display xdotool type --window "$window" --delay 60 "$1"; step_done "${2:-type}" ;;
key) source "$env_file"; DISPLAY=$display xdotool key --window "$window" "$1"; step_done "${2:-key}" ;;
shot) shot "${1:-shot}" ;;
wait) sleep "$1"; shot "${2:-wait}" ;;
restart)
    source "$env_file"
    end "$client_pid"
    client_start
    sleep 8
    shot restarted
    ;;
stop)
    source "$env_file"
    for pid in ${client_pid:-} ${standin_pid:-} ${xvfb_pid:-}; do end "$pid"; done
    ;;
*) echo "quest-walk: no command $command" >&2; exit 1 ;;
esac
