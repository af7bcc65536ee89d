#!/usr/bin/env bash
# Builds and runs every test: once plainly, once under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
knight_install_deps
jobs=$(knight_jobs)

knight_configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

knight_configure build-asan -DCMAKE_BUILD_TYPE=Debug -DKNIGHT_SANITIZE=ON -DKNIGHT_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
# Every fuzz target over its corpus, then briefly on new inputs (about 3 s each).
scripts/fuzz.sh --time 3
echo "all tests passed"
