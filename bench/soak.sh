#!/usr/bin/env bash
# A long session played in a real window under Xvfb against the stand-in server, with xdotool doing
# what a player does over and over (a building's menu and its upgrade window, the statistics window,
# the free speed-ups, a "coming soon" popup, dragging the town), while the client's resident size is
# sampled after every round (about 15 s). Prints the samples' summary and the growth after the first two minutes, and fails
# when that growth is above 1 %. Not part of CI: it takes as long as it plays.
# Needs a default build (cmake --build --preset default) and Xvfb with xdotool (scripts/deps.sh --bench).
#   bench/soak.sh [minutes, default 30] [samples.csv]
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-30}
samples=${2:-}
build=${BUILD:-build/default}
client=$build/src/app/brenvale
standin=$build/tools/standin-server/standin-server
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: scripts/deps.sh --bench" >&2; exit 1; }
done
[ -x "$client" ] && [ -x "$standin" ] || { echo "build first: cmake --build --preset default" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
[ -n "$samples" ] || samples=$work/samples.csv

# Big enough that the 640x1136 window is not scaled, so the taps below land where the screens are.
display=${XVFB_DISPLAY:-":$((100 + RANDOM % 800))"}  # XVFB_DISPLAY=:97 picks the display
Xvfb "$display" -screen 0 1400x1400x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display SDL_AUDIODRIVER=dummy

coproc standin_io { exec "$standin" --http-port 0 --push-port 0 2>"$work/standin.log"; }
pids+=("$standin_io_PID")
read -r -t 20 _ http_port _ push_port <&"${standin_io[0]}" || { echo "the stand-in did not start" >&2; exit 1; }

mkdir -p "$work/docs"
"$client" --server http://127.0.0.1 --http-port "$http_port" --push-host 127.0.0.1 --push-port "$push_port" \
  --documents "$work/docs" --credentials-in-memory --size 640x1136 --log "$work/client.log" >/dev/null 2>&1 &
client_pid=$!
pids+=("$client_pid")
window=
for _ in $(seq 100); do
  window=$(xdotool search --pid "$client_pid" 2>/dev/null | tail -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the client opened no window" >&2; exit 1; }
sleep 5  # the login and the town

tap() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep "${3:-1}"; }
drag() {
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --window "$window" $(($1 + ($3 - $1) * step / 8)) $(($2 + ($4 - $2) * step / 8))
    sleep 0.03
  done
  xdotool mouseup 1
  sleep 1
}
play_round() {
  tap 255 758 1.5; tap 511 144 1.5; tap 61 39; tap 576 39   # the farm, its upgrade window, back, close
  tap 60 40 2; tap 601 33                                   # the statistics window
  tap 455 192; tap 455 243 2                                 # the rows' free speed-ups
  tap 372 1100; tap 571 525                                  # "coming soon" and its close button
  drag 500 700 100 700; drag 100 700 500 700                 # the town, there and back
}

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$client_pid/status"; }
echo "seconds,rss_kb" >"$samples"
began=$(date +%s)
end=$((began + minutes * 60))
while [ "$(date +%s)" -lt "$end" ]; do
  kill -0 "$client_pid" 2>/dev/null || { echo "the client ended during the soak" >&2; tail -20 "$work/client.log" >&2; exit 1; }
  play_round
  echo "$(($(date +%s) - began)),$(rss_kb)" >>"$samples"  # one sample a round (about 15 s)
done

warnings=$(grep -c "\[warning\]" "$work/client.log" || true)
# The resident size settles in the first minutes (the start screen's and the login's memory goes): the
# base is the mean of the samples of the third and fourth minute, the end the mean of the last three.
awk -F, -v minutes="$minutes" -v warnings="$warnings" '
  NR == 1 { next }
  { t[++n] = $1; r[n] = $2 }
  END {
    for (i = 1; i <= n; i++) if (t[i] >= 120 && t[i] < 240) { sum += r[i]; count++ }
    if (!count || n < count + 3) { print "too short: the soak needs more than four minutes"; exit 1 }
    base = sum / count
    end_ = (r[n] + r[n - 1] + r[n - 2]) / 3
    max = 0; for (i = 1; i <= n; i++) if (t[i] >= 120 && r[i] > max) max = r[i]
    growth = (end_ - base) * 100 / base; peak = (max - base) * 100 / base
    printf "resident size: first sample %d kB, minutes 2-4 %d kB, last three %d kB, peak after 2 min %d kB\n",
           r[1], base, end_, max
    printf "growth after the first two minutes: %.2f %% (peak %.2f %%) over %d minutes; %d warning lines\n",
           growth, peak, minutes, warnings
    exit (growth > 1 ? 1 : 0)
  }' "$samples"
