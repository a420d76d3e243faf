#!/usr/bin/env bash
# The client's start screen in a real window under Xvfb beside a bare SDL2 program presenting the
# same picture at 30 fps, run side by side, and the two ratios:
#   - time from process start to the first presented frame (each logs "first frame presented");
#   - CPU time over the same idle stretch (default 20 s).
# With --town the client logs in against the stand-in server and idles in the town (the clouds
# drifting, the quest name scrolling); the bare program presents a screenshot of that town, and only
# the idle CPU is compared.
# With --screens town,map,lesson,chat,king,shop,building,alliance,mail,quest,ratings (or --screens all)
# the client logs in, and for each screen (reached by xdotool's taps, as a player does; the lesson is a
# new account's first overlay of the guided tutorial, against a stand-in that keeps it) its idle CPU is
# compared with the like-for-like bare loop: the bare program drawing with SDL's software renderer
# straight into the window's pixels, as the client does (SDL_RENDER_DRIVER=software,
# SDL_FRAMEBUFFER_ACCELERATION=0), presenting at 30 fps a screenshot of that same screen (taken by a
# first client run that the same taps led there, written as it quits). Each screen runs [pairs] (at
# least 3) client and bare runs side by side and prints each pair's ratio, then their median and range
# with the load. Every client run writes its screenshot as it quits, and a row fails when a shot shows
# the town instead of its screen, or is nearer the town than its screen's first shot (a tap missed).
# Needs a default build (cmake --build --preset default), Xvfb and ImageMagick (scripts/deps.sh --bench).
#   bench/window-vs-bare.sh [--town | --screens <list>] [idle-seconds] [start-runs | pairs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build/default}  # BUILD=<dir> measures another build of the client
client=$build/src/app/brenvale
bare=$build/bench/BareWindow
standin=$build/tools/standin-server/standin-server
town=false screens=
if [ "${1:-}" = --town ]; then town=true; shift; fi
all_screens=town,map,lesson,chat,king,shop,building,alliance,mail,quest,ratings
if [ "${1:-}" = --screens ]; then
  town=true screens=${2:?which screens: $all_screens or all}; shift 2
  [ "$screens" = all ] && screens=$all_screens
  command -v xdotool >/dev/null || { echo "xdotool is missing: scripts/deps.sh --bench" >&2; exit 1; }
fi
idle=${1:-20}
runs=${2:-5}
if [ -n "$screens" ]; then runs=${2:-3}; [ "$runs" -ge 3 ] || { echo "at least three pairs a screen" >&2; exit 1; }; fi
width=640 height=1136
command -v Xvfb >/dev/null || { echo "Xvfb is missing: scripts/deps.sh --bench" >&2; exit 1; }
[ -x "$client" ] && [ -x "$bare" ] || { echo "build first: cmake --build --preset default" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display big enough that neither window is scaled.
display=${XVFB_DISPLAY:-":$((100 + RANDOM % 800))"}  # XVFB_DISPLAY=:97 picks the display
Xvfb "$display" -screen 0 1400x1400x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display

mkdir -p "$work/docs"
if $town; then
  [ -x "$standin" ] || { echo "build the stand-in first: cmake --build --preset default" >&2; exit 1; }
  # Past the guided tutorial, whose first popup would hold every tap.
  coproc standin_server { exec "$standin" --http-port 0 --push-port 0 --past-tutorial --quiet; }
  pids+=("$standin_server_PID")
  read -r _ http_port _ push_port <&"${standin_server[0]}"
  client_args=(--documents "$work/docs" --credentials-in-memory --server http://127.0.0.1 --http-port "$http_port"
               --push-host 127.0.0.1 --push-port "$push_port" --size "${width}x${height}")
  "$client" "${client_args[@]}" --headless --run-for 8000 --screenshot "$work/start.png" >/dev/null 2>&1
else
  # No server answers on port 1: the start screen waits with its popup, as an idle client does.
  client_args=(--documents "$work/docs" --http-port 1 --push-port 1 --size "${width}x${height}")
  "$client" "${client_args[@]}" --headless --run-for 2000 --screenshot "$work/start.png" >/dev/null 2>&1
fi

# Starts a program, waits for its first frame; prints "<pid> <milliseconds>".
start_timed() {
  local log=$1; shift
  local began; began=$(date +%s%N)
  "$@" >"$log" 2>&1 &
  local pid=$!
  until grep -qs "first frame presented" "$log"; do
    kill -0 "$pid" 2>/dev/null || { echo "$* ended before its first frame" >&2; cat "$log" >&2; exit 1; }
    sleep 0.002
  done
  echo "$pid $(( ($(date +%s%N) - began) / 1000000 ))"
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Each screen: the taps that open it from the town (x y, in window pixels of the 640x1136 window).
screen_taps() {
  case $1 in
    town|lesson) ;;                 # the lesson: a new account's first overlay of the guided tutorial
    map) echo "56 1075" ;;          # the bottom bar's world map
    king) echo "576 39" ;;          # the king's portrait
    chat) echo "579 117" ;;         # the header's chat button
    shop) echo "580 1075" ;;        # the bottom bar's shop
    building) echo "255 758" ;;     # the farm's menu
    alliance) echo "268 1075" ;;    # the bottom bar's alliance: the member menu, its slogan running
    mail) echo "162 1075" ;;        # the bottom bar's messages: the mail menu
    quest) echo "372 1075" ;;       # the bottom bar's quests: the quest menu
    ratings) echo "477 1075 320 ${RATINGS_ROW_Y:-150}" ;;  # the bottom bar's menu, its first row: the ratings
    *) echo "no screen $1 ($all_screens)" >&2; exit 1 ;;
  esac
}
# Starts the client in a window and taps its way to the screen; prints "<pid> <window>".
open_screen() {
  local screen=$1; shift
  local client_pid window= args=("${client_args[@]}")
  if [ "$screen" = lesson ]; then  # a new account each run, so each starts the lesson from its beginning
    args=(--documents "$(mktemp -d "$work/lesson-docs-XXXX")" "${lesson_args[@]}")
  fi
  read -r client_pid _ < <(start_timed "$work/client-$screen.log" "$client" "${args[@]}" "$@")
  for _ in $(seq 100); do
    window=$(xdotool search --pid "$client_pid" 2>/dev/null | tail -1) && [ -n "$window" ] && break
    sleep 0.1
  done
  sleep 8  # the login and the town's first answers
  set -- $(screen_taps "$screen")
  while [ $# -ge 2 ]; do xdotool mousemove --window "$window" "$1" "$2" click 1 >/dev/null; sleep 2; shift 2; done
  sleep 3  # what the tap opened settles
  echo "$client_pid $window"
}
# Ends a client and waits until it wrote its screenshot on the way out.
end_client() {
  kill -TERM "$1" 2>/dev/null || true
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
}
# Pixels of two screenshots that differ by more than a little (the clouds' drift, a text scrolled on).
differ() { compare -metric AE -fuzz 6% "$1" "$2" null: 2>&1 | awk '{print int($1)}' || true; }
# Whether a shot shows its screen: a screen other than the town differs from the town in more than 3 %
# of its pixels, and a run's shot is nearer its screen's own first shot than the town's.
shows_screen() {
  local screen=$1 shot=$2 own=${3:-} limit=$((width * height * 3 / 100)) to_town to_own
  [ -s "$shot" ] || { echo "no screenshot"; return 1; }
  to_town=$(differ "$shot" "$work/town.png")
  if [ "$screen" = town ]; then
    [ "$to_town" -le "$limit" ] || { echo "the town's shot differs from the town's first in $to_town pixels"; return 1; }
    return 0
  fi
  [ "$to_town" -gt "$limit" ] || { echo "the tap missed: the shot shows the town ($to_town pixels differ)"; return 1; }
  if [ -n "$own" ]; then
    to_own=$(differ "$shot" "$own")
    [ "$to_own" -lt "$to_town" ] ||
      { echo "the shot is nearer the town ($to_town pixels) than its screen's first shot ($to_own)"; return 1; }
  fi
}
load1() { cut -d' ' -f1 /proc/loadavg; }
if [ -n "$screens" ]; then
  command -v compare >/dev/null || { echo "ImageMagick's compare is missing: scripts/deps.sh --bench" >&2; exit 1; }
  if [[ ,$screens, == *,lesson,* ]]; then
    # The lesson's stand-in gives new accounts the guided tutorial.
    "$standin" --http-port 0 --push-port 0 --quiet >"$work/lesson-standin.out" 2>&1 &
    pids+=($!)
    line=
    for _ in $(seq 100); do line=$(head -1 "$work/lesson-standin.out") && [ -n "$line" ] && break; sleep 0.1; done
    read -r _ lesson_http _ lesson_push <<<"$line"
    [ -n "${lesson_push:-}" ] || { echo "the lesson's stand-in did not start" >&2; exit 1; }
    lesson_args=(--credentials-in-memory --server http://127.0.0.1 --http-port "$lesson_http" --push-host 127.0.0.1
                 --push-port "$lesson_push" --size "${width}x${height}")
  fi
  echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "each screen idle ${idle} s in a window against the bare loop drawing with the software renderer straight to" \
       "the window; $runs pairs a screen, each pair's ratio, then their median and range"
  # The town's own shot first: every other screen's shot is checked against it.
  read -r client_pid _ < <(open_screen town --screenshot "$work/town.png")
  end_client "$client_pid"
  [ -s "$work/town.png" ] || { echo "no screenshot of the town" >&2; exit 1; }
  failed=()
  for screen in ${screens//,/ }; do
    screen_taps "$screen" >/dev/null
    # The bare loop's picture: the screen as this client shows it, written when the client quits.
    if [ "$screen" != town ]; then  # the town's is the shot taken first
      read -r client_pid _ < <(open_screen "$screen" --screenshot "$work/$screen.png")
      end_client "$client_pid"
    fi
    [ -n "${KEEP_SHOTS:-}" ] && cp "$work/$screen.png" "$KEEP_SHOTS/$screen.png"  # KEEP_SHOTS=<dir> keeps them
    if ! why=$(shows_screen "$screen" "$work/$screen.png"); then
      printf '%-9s FAILED: %s\n' "$screen" "$why"; failed+=("$screen"); continue
    fi
    ratios=() loads=() row_ok=true
    for pair in $(seq "$runs"); do
      read -r client_pid _ < <(open_screen "$screen" --screenshot "$work/$screen-$pair.png")
      pids+=("$client_pid")
      read -r bare_pid _ < <(start_timed "$work/bare-$screen.log" env SDL_RENDER_DRIVER=software \
        SDL_FRAMEBUFFER_ACCELERATION=0 "$bare" "$work/$screen.png" "$width" "$height")
      pids+=("$bare_pid")
      sleep 1
      client_before=$(cpu_ticks "$client_pid") bare_before=$(cpu_ticks "$bare_pid") load_before=$(load1)
      sleep "$idle"
      client_cpu=$(( $(cpu_ticks "$client_pid") - client_before )) bare_cpu=$(( $(cpu_ticks "$bare_pid") - bare_before ))
      loads+=("$load_before" "$(load1)")
      end_client "$client_pid"; kill "$bare_pid"; wait "$client_pid" "$bare_pid" 2>/dev/null || true
      [ -n "${KEEP_SHOTS:-}" ] && cp "$work/$screen-$pair.png" "$KEEP_SHOTS/$screen-$pair.png"
      if ! why=$(shows_screen "$screen" "$work/$screen-$pair.png" "$work/$screen.png"); then
        printf '%-9s FAILED in pair %d: %s\n' "$screen" "$pair" "$why"; row_ok=false; break
      fi
      ratios+=("$(awk -v c="$client_cpu" -v b="$bare_cpu" 'BEGIN {printf "%.2f", c / (b > 0 ? b : 1)}')")
      printf '  %-9s pair %d: client %4d ticks, bare %4d ticks, %sx\n' "$screen" "$pair" "$client_cpu" "$bare_cpu" \
        "${ratios[-1]}"
    done
    $row_ok || { failed+=("$screen"); continue; }
    printf '%s\n' "${ratios[@]}" | sort -n | awk -v s="$screen" -v n="$runs" \
      -v l="$(printf '%s\n' "${loads[@]}" | sort -n | awk '{a[NR]=$1} END {print a[1] "-" a[NR]}')" \
      '{a[NR]=$1} END {printf "%-9s idle CPU ratio median %.2fx, range %.2f-%.2fx (%d pairs, load %s)\n",
                       s, a[int((NR+1)/2)], a[1], a[NR], n, l}'
  done
  [ ${#failed[@]} -eq 0 ] || { echo "rows failed (the taps did not reach their screen): ${failed[*]}"; exit 1; }
  exit 0
fi

client_ms=() bare_ms=()
$town && runs=0
for run in $(seq "$runs"); do
  read -r pid ms < <(start_timed "$work/client-$run.log" "$client" "${client_args[@]}")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  client_ms+=("$ms")
  read -r pid ms < <(start_timed "$work/bare-$run.log" "$bare" "$work/start.png" "$width" "$height")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  bare_ms+=("$ms")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
spread() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[1] "-" a[NR]}'; }
client_start=$($town || median "${client_ms[@]}") bare_start=$($town || median "${bare_ms[@]}")

# Both idle side by side over the same seconds, after a short settling time.
read -r client_pid _ < <(start_timed "$work/client-idle.log" "$client" "${client_args[@]}")
pids+=("$client_pid")
read -r bare_pid _ < <(start_timed "$work/bare-idle.log" "$bare" "$work/start.png" "$width" "$height")
pids+=("$bare_pid")
# The town's login and its first answers settle first.
if $town; then sleep 8; else sleep 2; fi
client_before=$(cpu_ticks "$client_pid") bare_before=$(cpu_ticks "$bare_pid")
sleep "$idle"
client_cpu=$(( $(cpu_ticks "$client_pid") - client_before )) bare_cpu=$(( $(cpu_ticks "$bare_pid") - bare_before ))

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
if ! $town; then
echo "start to first frame (median of $runs, ms): client $client_start, bare $bare_start"
echo "  each run (ms): client ${client_ms[*]} ($(spread "${client_ms[@]}")), bare ${bare_ms[*]} ($(spread "${bare_ms[@]}"))"
awk -v c="$client_start" -v b="$bare_start" 'BEGIN {printf "first-frame ratio: %.2fx\n", c / (b > 0 ? b : 1)}'
# Each run starts the two one after the other, so its own ratio cancels most of the machine's drift.
paste <(printf '%s\n' "${client_ms[@]}") <(printf '%s\n' "${bare_ms[@]}") | awk '{print $1 / ($2 > 0 ? $2 : 1)}' |
  sort -n | awk '{a[NR]=$1} END {printf "  per-run ratios: median %.2fx, %.2f-%.2fx\n", a[int((NR+1)/2)], a[1], a[NR]}'
fi
$town && echo "the client idles in the town after login; the bare program presents its screenshot"
echo "CPU over ${idle} s idle (clock ticks): client $client_cpu, bare $bare_cpu"
awk -v c="$client_cpu" -v b="$bare_cpu" 'BEGIN {printf "idle CPU ratio: %.2fx\n", c / (b > 0 ? b : 1)}'
