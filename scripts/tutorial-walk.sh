#!/usr/bin/env bash
# A person's walk through the guided tutorial in a real window, against the stand-in, driven by xdotool.
#
# A fresh account (a new guest of a stand-in started with --tutorial-town) plays the lesson from phase 0,
# touching only what a person touches: the hole of the overlay, the speech popups' continue buttons and
# the king's name form. The client logs at debug level where it places each hole and each continue
# button ("tutorial: phase N hole X Y W H over NAME", "tutorial: phase N speech continue X Y W H",
# "tutorial: phase 23 name form loginInput X Y W H", "tutorial: phase 15 popup attack X Y W H" for the field's
# popup); the script waits until the log is quiet, presses continue when a speech shows, then taps the
# centre of the phase's newest hole.
#
#   scripts/tutorial-walk.sh [--size 640x1136] [--quit-at N]... [--corner-at N] [--wait-at N:S]... [--shots N,N,...] [--out DIR]
#     --quit-at N     kill the client once phase N shows its hole and start it again on the same
#                     stand-in and documents (the resume); may be given several times
#     --corner-at N   at phase N hold the hidden corner (100x100 at the top left) for 2.7 s instead of
#                     touching the hole: the lesson ends there
#     --wait-at N:S   at phase N read for S seconds before the first touch (a speech's continue or the
#                     hole): with 12:10 the stand-in's training ends before its speed-up is reached
#     --shots LIST    phases whose hole is photographed (default 2,6,12,16,22); PNGs go to DIR
#     --out DIR       where the logs and screenshots stay (default: a new temporary folder)
#
# Needs a default build (the client and the stand-in), Xvfb, xdotool and ImageMagick's import. Not run
# by CI: a person's check, repeated by the next person. It prints one line per step and, at the end,
# the phases it saw in each start of the client.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build/default}
client=$build/src/app/brenvale
standin=$build/tools/standin-server/standin-server
size=640x1136 corner=0 shots=2,6,12,16,22 out=
quits=() waits=()
while [ $# -gt 0 ]; do
  case $1 in
    --size) size=$2; shift 2 ;;
    --quit-at) quits+=("$2"); shift 2 ;;
    --corner-at) corner=$2; shift 2 ;;
    --shots) shots=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --wait-at) waits+=("$2"); shift 2 ;;
    -h|--help) sed -n '2,24p' "$0"; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
for tool in Xvfb xdotool import; do command -v $tool >/dev/null || { echo "$tool is missing" >&2; exit 1; }; done
[ -x "$client" ] && [ -x "$standin" ] || { echo "build first: cmake --build --preset default" >&2; exit 1; }
width=${size%x*} height=${size#*x}
out=${out:-$(mktemp -d)}
[ -e "$out/standin-state.json" ] && { echo "$out holds an earlier walk: give another --out" >&2; exit 2; }
mkdir -p "$out/docs"

pids=() client_pid=
cleanup() {
  [ -n "$client_pid" ] && kill "$client_pid" 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

# A screen big enough that the window is not scaled down to fit (the client fits it in 90% of it).
display=${XVFB_DISPLAY:-":$((100 + RANDOM % 800))"}
Xvfb "$display" -screen 0 1400x1400x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display

coproc standin_server { exec "$standin" --http-port 0 --push-port 0 --push-every 2 --tutorial-town --state "$out/standin-state.json" 2>"$out/standin.log"; }
pids+=("$standin_server_PID")
read -r _ http_port _ push_port <&"${standin_server[0]}"

start=0
log=
launch() {
  start=$((start + 1))
  log=$out/client-$start.log
  "$client" --documents "$out/docs" --server http://127.0.0.1 --http-port "$http_port" --push-host 127.0.0.1 \
    --push-port "$push_port" --size "$size" --log "$log" --log-level debug >"$out/client-$start.out" 2>&1 &
  client_pid=$!
  window=$(xdotool search --sync --onlyvisible --pid "$client_pid" | head -1)
  echo "start $start of the client (log $log, window $window)"
}
# Window pixels are the client's screen units.
tap() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
centre() { awk -v x="$1" -v y="$2" -v w="$3" -v h="$4" 'BEGIN { printf "%d %d", x + w / 2, y + h / 2 }'; }
shot() { import -window "$window" "$out/$1.png"; echo "  screenshot $out/$1.png"; }
# Waits until the log has not grown for 1.5 s (a phase has placed what it places), at most 60 s.
quiet() {
  local size_before=-1 size_now still=0
  for _ in $(seq 600); do
    size_now=$(stat -c %s "$log" 2>/dev/null || echo 0)
    if [ "$size_now" = "$size_before" ]; then still=$((still + 1)); else still=0; fi
    [ $still -ge 15 ] && return 0
    size_before=$size_now
    sleep 0.1
  done
}
quit_wanted() { local q; for q in "${quits[@]}"; do [ "$q" = "$1" ] && return 0; done; return 1; }
shot_wanted() { [[ ",$shots," == *",$1,"* ]]; }
# The seconds to read at phase $1 before its first touch (once), else nothing.
waited=()
wait_wanted() {
  local w
  for w in "${waits[@]}"; do
    if [ "${w%%:*}" = "$1" ] && [[ " ${waited[*]} " != *" $1 "* ]]; then waited+=("$1"); echo "${w#*:}"; return 0; fi
  done
  return 1
}

launch
done_line=0 phase=0 tapped=0 last_hole= pending=0 quits_done=() seen=()
for _ in $(seq 400); do
  quiet
  kill -0 "$client_pid" 2>/dev/null || { echo "the client ended"; tail -5 "$log"; exit 1; }
  # The lines since the last step.
  mapfile -t lines < <(tail -n +"$((done_line + 1))" "$log" | grep -E 'tutorial: phase [0-9]+ (hole|speech|popup|name form)' || true)
  done_line=$(wc -l <"$log")
  hole= speech= input= accept= popup=
  for line in "${lines[@]}"; do
    if [[ $line =~ phase\ ([0-9]+)\ hole\ (-?[0-9]+)\ (-?[0-9]+)\ ([0-9]+)\ ([0-9]+)\ over\ (.*)$ ]]; then
      phase=${BASH_REMATCH[1]}; hole="${BASH_REMATCH[2]} ${BASH_REMATCH[3]} ${BASH_REMATCH[4]} ${BASH_REMATCH[5]} ${BASH_REMATCH[6]}"
      last_hole=$hole
    elif [[ $line =~ phase\ ([0-9]+)\ speech\ continue\ (-?[0-9]+)\ (-?[0-9]+)\ ([0-9]+)\ ([0-9]+) ]]; then
      [ "${BASH_REMATCH[1]}" != "$phase" ] && last_hole=
      phase=${BASH_REMATCH[1]}; speech="${BASH_REMATCH[2]} ${BASH_REMATCH[3]} ${BASH_REMATCH[4]} ${BASH_REMATCH[5]}"
    elif [[ $line =~ phase\ ([0-9]+)\ popup\ attack\ (-?[0-9]+)\ (-?[0-9]+)\ ([0-9]+)\ ([0-9]+) ]]; then
      popup="${BASH_REMATCH[2]} ${BASH_REMATCH[3]} ${BASH_REMATCH[4]} ${BASH_REMATCH[5]}"; hole=
    elif [[ $line =~ name\ form\ loginInput\ (-?[0-9]+)\ (-?[0-9]+)\ ([0-9]+)\ ([0-9]+) ]]; then
      phase=23 input="${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]} ${BASH_REMATCH[4]}"
    elif [[ $line =~ name\ form\ acceptButton\ (-?[0-9]+)\ (-?[0-9]+)\ ([0-9]+)\ ([0-9]+) ]]; then
      accept="${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]} ${BASH_REMATCH[4]}"
    fi
  done
  if [ ${#lines[@]} -eq 0 ]; then
    # A speech that was continued leaves the hole placed before it: touch that one now.
    if [ $pending = 1 ] && [ -n "$last_hole" ]; then pending=0; hole=$last_hole
    elif [ "$tapped" = 24 ]; then
      sleep 2; shot "end-$width"
      echo "the lesson is over"; break
    else
      continue  # waiting for an answer (a construction, a training, the march)
    fi
  fi
  pending=0
  seen+=("$start:$phase")
  if quit_wanted "$phase" && [[ " ${quits_done[*]} " != *" $phase "* ]]; then
    quits_done+=("$phase")
    echo "phase $phase: quit and start again"
    shot "quit-at-$phase"
    kill "$client_pid"; wait "$client_pid" 2>/dev/null || true
    launch; done_line=0 last_hole= tapped=0
    continue
  fi
  if [ "$corner" = "$phase" ]; then
    echo "phase $phase: the hidden corner held 2.7 s"
    xdotool mousemove --window "$window" 50 50 mousedown 1; sleep 2.7; xdotool mouseup 1
    sleep 3; shot "corner-at-$phase"; break
  fi
  if pause=$(wait_wanted "$phase"); then
    echo "phase $phase: reading for $pause s"
    shot "reading-$phase-$width"
    sleep "$pause"
    shot "read-$phase-$width"
    # What the wait brought (a training that ended) is read before the touch.
    quiet
    mapfile -t later < <(tail -n +"$((done_line + 1))" "$log" | grep -E 'tutorial: phase [0-9]+ (hole|speech)' || true)
    if [ ${#later[@]} -gt 0 ]; then
      echo "phase $phase: the lesson went on while the player read"
      continue
    fi
  fi
  if [ -n "$popup" ]; then
    echo "phase $phase: the field's popup, attack"
    # shellcheck disable=SC2086
    tap $(centre $popup)
    continue
  fi
  if [ -n "$speech" ]; then
    echo "phase $phase: continue"
    # shellcheck disable=SC2086
    tap $(centre $speech)
    [ -n "$last_hole" ] && pending=1
    continue
  fi
  if [ -n "$input" ]; then
    name="Walker$((RANDOM % 900 + 100))"
    echo "phase $phase: the name $name"
    # shellcheck disable=SC2086
    tap $(centre $input); sleep 0.5; xdotool type --delay 120 "$name"; sleep 3
    shot "name-form-$width"
    # shellcheck disable=SC2086
    tap $(centre $accept)
    continue
  fi
  if [ -n "$hole" ]; then
    read -r x y w h what <<<"$hole"
    echo "phase $phase: hole over $what at $x,$y ${w}x$h"
    shot_wanted "$phase" && { sleep 1; shot "phase-$phase-$width"; }
    [ $start -gt 1 ] && [ "$tapped" = 0 ] && shot "resumed-$start-phase-$phase-$width"
    sleep 0.3
    # shellcheck disable=SC2046
    tap $(centre "$x" "$y" "$w" "$h")
    tapped=$phase
  fi
done
echo "phases seen (start:phase): ${seen[*]}"
echo "logs and screenshots in $out"
