#!/usr/bin/env bash
# Builds the whole tree with clang (preset "fuzz": the client, the app and the libFuzzer targets; the
# stand-in, the tests and the benchmarks for their syntax only, so code that only GCC accepts fails
# here) and runs each fuzz target for a bounded time; fails on any crash, leak, timeout or sanitizer
# report. The grown corpora stay in build/fuzz/corpus (not committed), findings go to
# build/fuzz/findings.
#   scripts/fuzz.sh [seconds per target, default 600] [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
[ $# -eq 0 ] || shift
targets=(records pushframes answers screens login client)
[ $# -eq 0 ] || targets=("$@")

scripts/deps.sh
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${BRENVALE_JOBS:-$(nproc)}"

build=build/fuzz
bin=$build/tests/fuzz
dict=$bin/generated/client.dict
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# No allocation stacks: recording one for every malloc costs more than most inputs' own work, and a
# finding is replayed with the full context anyway.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1:malloc_context_size=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

failed=()
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target
  findings=$build/findings/$target
  mkdir -p "$corpus" "$findings"
  time=$seconds
  flags=(-timeout=25 -print_final_stats=1 -artifact_prefix="$findings/")
  case $target in
    # These keep one logged-in client across inputs, so every input looks like growth to the
    # per-input leak check; a leak is still reported when the run ends (replay the corpus with
    # BRENVALE_FUZZ_FRESH=1 and -detect_leaks=1 to pin the input). The plain schedule costs far less
    # per input than the entropic one over the whole client's coverage.
    answers|screens|client) flags+=(-detect_leaks=0 -entropic=0 -dict="$dict") ;;
    login) flags+=(-entropic=0 -dict="$dict") ;;
  esac
  # Every handler of every screen lands here: the answers target gets twice the time.
  [ "$target" != answers ] || time=$((seconds * 2))
  flags+=(-max_total_time="$time")
  log=$build/fuzz-$target.log
  echo "fuzz_$target: ${time}s"
  # Inputs that once found a fault are run first with the seeds: they must stay mended.
  inputs=("tests/fuzz/seeds/$target")
  [ ! -d "tests/fuzz/regressions/$target" ] || inputs+=("tests/fuzz/regressions/$target")
  if "$bin/fuzz_$target" "${flags[@]}" "$corpus" "${inputs[@]}" >"$log" 2>&1 \
      && ! grep -qE "runtime error:|ERROR: (Address|Leak|UndefinedBehavior)Sanitizer" "$log"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1)
    echo "fuzz_$target: ${runs} runs, ${speed} exec/s, ${cov}"
  else
    failed+=("$target")
    echo "fuzz_$target FAILED (log $log, findings $findings):"
    grep -E -A25 "==ERROR|runtime error:|deadly signal|Test unit written" "$log" | head -60 || tail -40 "$log"
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzzing found faults in: ${failed[*]}"; exit 1; }
