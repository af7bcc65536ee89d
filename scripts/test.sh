#!/usr/bin/env bash
# Builds and runs every test: once plainly, once under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
knight_install_deps
jobs=$(knight_jobs)

# The window tests need a display: a virtual one when xvfb-run is there (they skip without).
# Sound goes to SDL's dummy driver so no test depends on a sound card.
export SDL_AUDIODRIVER=dummy
display=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  display=(xvfb-run -a -s "-screen 0 1280x800x24")
fi

knight_configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
"${display[@]}" ctest --test-dir build --output-on-failure -j "$jobs"

knight_configure build-asan -DCMAKE_BUILD_TYPE=Debug -DKNIGHT_SANITIZE=ON -DKNIGHT_BENCH=OFF
cmake --build build-asan -j "$jobs"
# What the X11, font and SDL libraries keep until exit is theirs, not ours.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-system.supp" \
  "${display[@]}" ctest --test-dir build-asan --output-on-failure -j "$jobs"
# Every fuzz target over its corpus, then briefly on new inputs (about 3 s each).
scripts/fuzz.sh --time 3
echo "all tests passed"
