#!/usr/bin/env bash
# A long session played in a real window under Xvfb against the stand-in server, with xdotool doing
# what a player does over and over (a building's menu and its upgrade window, the statistics window,
# the king's screen, the process rows' buttons, a "coming soon" popup, dragging the town), while the
# client's resident size is sampled after every round (about 50 s). Prints the samples' summary and
# the growth after the first two minutes, and fails when that growth is above 1 %. Not part of CI: it
# takes as long as it plays.
# Needs a default build (cmake --build --preset default) and Xvfb with xdotool (scripts/deps.sh --bench).
#   bench/soak.sh [minutes, default 30] [samples.csv]
# Needs python3 (with libX11) to read the pixel that tells the town from a window. SOAK_PACE=0.5 waits
# half as long after each tap (a shorter soak with as many windows; a tap may then come before its
# window is open, and the way back to the town catches what it did). The client's log and stderr and
# the stand-in's log are kept next to the samples file when one is given, else in a directory the
# script names when it fails.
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

pace=${SOAK_PACE:-1}
work=$(mktemp -d)
pids=()
cleanup() {
  local status=$?
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [ -n "$samples_given" ]; then
    for log in client.log client.stderr standin.log; do
      [ -e "$work/$log" ] && cp "$work/$log" "${samples%.csv}-$log"
    done
    rm -rf "$work"
  elif [ "$status" -ne 0 ]; then
    echo "the samples and logs are kept in $work" >&2
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT
samples_given=$samples
[ -n "$samples" ] || samples=$work/samples.csv

# Big enough that the 640x1136 window is not scaled, so the taps below land where the screens are.
display=${XVFB_DISPLAY:-":$((100 + RANDOM % 800))"}  # XVFB_DISPLAY=:97 picks the display
Xvfb "$display" -screen 0 1400x1400x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display SDL_AUDIODRIVER=dummy

# A new account starts past the guided tutorial, whose first popup would catch every tap.
coproc standin_io { exec "$standin" --http-port 0 --push-port 0 --past-tutorial 2>"$work/standin.log"; }
pids+=("$standin_io_PID")
read -r -t 20 _ http_port _ push_port <&"${standin_io[0]}" || { echo "the stand-in did not start" >&2; exit 1; }

mkdir -p "$work/docs"
"$client" --server http://127.0.0.1 --http-port "$http_port" --push-host 127.0.0.1 --push-port "$push_port" \
  --documents "$work/docs" --credentials-in-memory --size 640x1136 --log "$work/client.log" >/dev/null 2>"$work/client.stderr" &
client_pid=$!
pids+=("$client_pid")
window=
for _ in $(seq 100); do
  window=$(xdotool search --pid "$client_pid" 2>/dev/null | tail -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the client opened no window" >&2; exit 1; }
sleep 5  # the login and the town

paced() { sleep "$(awk -v s="$1" -v p="$pace" 'BEGIN { print s * p }')"; }
tap() { xdotool mousemove --window "$window" "$1" "$2" click 1; paced "${3:-1}"; }
drag() {
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --window "$window" $(($1 + ($3 - $1) * step / 8)) $(($2 + ($4 - $2) * step / 8))
    sleep 0.03
  done
  xdotool mouseup 1
  paced 1
}
# The town is the round's home: its bottom bar (both ends of it) has this colour, which no window or
# popup shows there. A tap that opened something the round did not expect (a paid speed-up's window
# instead of a free one's end, a result popup, the world map) is undone by the full-screen windows'
# close button, the popups' one or the map's way back to the castle, so every round starts from the
# town instead of wandering off into a screen where the taps do nothing.
eval "$(xdotool getwindowgeometry --shell "$window")"
window_x=$X window_y=$Y
town_colour="151 119 184" map_colour="193 173 212"
pixel() {
  python3 - "$DISPLAY" $((window_x + $1)) $((window_y + $2)) <<'PY'
import ctypes, sys
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 2 + [ctypes.c_ulong, ctypes.c_int]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
display = x11.XOpenDisplay(sys.argv[1].encode())
image = x11.XGetImage(display, x11.XDefaultRootWindow(display), int(sys.argv[2]), int(sys.argv[3]), 1, 1, 0xFFFFFFFF, 2)
value = x11.XGetPixel(image, 0, 0)
print(value >> 16 & 255, value >> 8 & 255, value & 255)
PY
}
in_town() { [ "$(pixel 10 1130)" = "$town_colour" ] && [ "$(pixel 620 1130)" = "$town_colour" ]; }
strays=0  # how often the round found itself away from the town
back_to_town() {
  for _ in 1 2 3; do
    in_town && return 0
    strays=$((strays + 1))
    if [ "$(pixel 10 1130)" = "$map_colour" ]; then
      tap 40 1120 3               # the world map (a march row's "go to" leads there): back to the
      in_town && return 0         # castle, after closing the popup of a castle or a cell tapped
      tap 572 296 1; tap 575 463 1
      continue
    fi
    tap 576 39 1.5                # a full-screen window's close button
    in_town && return 0
    tap 571 525 1.5               # a popup's close button
  done
}
play_round() {
  tap 255 758 1.5; tap 511 144 1.5; tap 61 39; tap 576 39   # the farm, its upgrade window, back, close
  back_to_town
  tap 60 40 2; tap 601 33                                   # the statistics window
  back_to_town
  tap 576 39 1.5; tap 61 39                                 # the king's screen and back
  back_to_town
  tap 455 192 2.5; back_to_town                             # the rows' buttons: a free speed-up ends the row,
  tap 455 243 2.5; back_to_town                             # a paid one opens its window, "go to" the map
  tap 372 1100; tap 571 525                                  # "coming soon" and its close button
  back_to_town
  drag 500 700 100 700; drag 100 700 500 700                 # the town, there and back
}

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$client_pid/status"; }
in_town || { echo "the client does not show the town: is the art or the window size other than the round expects?" >&2; exit 1; }
echo "seconds,rss_kb" >"$samples"
began=$(date +%s)
end=$((began + minutes * 60))
while [ "$(date +%s)" -lt "$end" ]; do
  kill -0 "$client_pid" 2>/dev/null || { echo "the client ended during the soak" >&2; tail -20 "$work/client.log" >&2; exit 1; }
  play_round
  # Sampled once the town has stood still long enough for the caches to give back what the round's
  # windows held (90 frames undrawn, looked at every 30, at the idle town's 10 a second: up to 12 s,
  # so 20): what a session keeps, not what the last window still had.
  sleep 20
  echo "$(($(date +%s) - began)),$(rss_kb)" >>"$samples"  # one sample a round (about 50 s)
done

warnings=$(grep -c "\[warning\]" "$work/client.log" || true)
echo "times a round found itself away from the town and went back: $strays; load average $(cut -d' ' -f1-3 /proc/loadavg)"
# Each distinct warning once, with how often it came (the time stamp left out).
grep "\[warning\]" "$work/client.log" | sed 's/^[^]]*\] *//' | sort | uniq -c | sort -rn | head -20 || true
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
