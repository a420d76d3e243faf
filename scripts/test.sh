#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite (plain and sanitized builds), then
# builds the whole tree with clang and runs the fuzz targets for a bounded time (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
for preset in default asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset"
done
# Every fuzz target for about 30 s, on the seeds and what earlier runs here grew.
scripts/fuzz.sh "${BRENVALE_FUZZ_SECONDS:-30}"
