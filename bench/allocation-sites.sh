#!/usr/bin/env bash
# Names the frames of the allocation sites a frame benchmark prints with BENCH_ALLOCATION_SITES=1:
#   BENCH_ALLOCATION_SITES=1 build/default/bench/TownFrameBenchmark --benchmark_filter=BM_IdleTownFrame 2>sites.txt
#   bench/allocation-sites.sh sites.txt [frames per site, default 6]
# Only the last report of the file is named (the benchmark library's last, measured run).
set -euo pipefail
file=$1 depth=${2:-6}
awk '/^allocation sites/ {block = ""} {block = block $0 "\n"} END {printf "%s", block}' "$file" |
while IFS= read -r line; do
  if [[ $line =~ ^\ \ (.+)\+0x([0-9a-f]+)$ ]]; then
    ((shown < depth)) || continue
    shown=$((shown + 1))
    module=${BASH_REMATCH[1]} offset=${BASH_REMATCH[2]}
    name=$(addr2line -f -C -i -e "$module" "0x$offset" 2>/dev/null | paste -sd' ' | cut -c1-200)
    echo "    ${name:-$module+0x$offset}"
  else
    shown=0
    echo "$line"
  fi
done
