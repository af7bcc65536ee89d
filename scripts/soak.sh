#!/usr/bin/env bash
# The long soak: every shipped stage played by seeded random input for 10,000 frames (or the
# count given), under AddressSanitizer and UBSan. The test run plays 1,000 frames a stage.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
knight_install_deps
frames=${1:-10000}
knight_configure build-asan -DCMAKE_BUILD_TYPE=Debug -DKNIGHT_SANITIZE=ON -DKNIGHT_BENCH=OFF
cmake --build build-asan -j "$(knight_jobs)" --target game_tests
KNIGHT_SOAK_FRAMES=$frames ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build-asan/game_tests --gtest_filter='ShippedStages/StageSoakTest.*'
