#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite (plain and sanitized builds), then
# builds the whole tree with clang and runs the fuzz targets for a bounded time (scripts/fuzz.sh).
# Each preset builds what it runs: the test binaries and the programs they start (target
# test_binaries); the clang build compiles the tests and benchmarks for their syntax only.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=${BRENVALE_JOBS:-$(nproc)}
for preset in default asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs" --target test_binaries
  ctest --preset "$preset"
done
# Every fuzz target for about 30 s, on the seeds and what earlier runs here grew.
scripts/fuzz.sh "${BRENVALE_FUZZ_SECONDS:-30}"
