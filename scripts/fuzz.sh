#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) in build-fuzz and runs each one over
# its committed corpus (fuzz/corpus/<target>) and then on new inputs for a while.
#   scripts/fuzz.sh [--time SECONDS] [--grow] [TARGET...]
#     --time S   seconds of new inputs per target (default 60)
#     --grow     keep the new interesting inputs in fuzz/corpus (otherwise they are dropped)
# Fails on any crash, sanitizer report, input taking over 1 s, or memory over 2 GB; the
# input that did it is kept in build-fuzz/artifacts/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
knight_install_fuzz_deps

seconds=60
grow=0
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) seconds=$2; shift 2 ;;
    --grow) grow=1; shift ;;
    -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
case "$seconds" in ''|*[!0-9]*) echo "fuzz.sh: --time takes whole seconds" >&2; exit 2 ;; esac

knight_configure build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKNIGHT_FUZZ=ON -DKNIGHT_TESTS=OFF -DKNIGHT_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(knight_jobs)"

if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

failed=()
for t in "${targets[@]}"; do
  bin="build-fuzz/fuzz_$t"
  [ -x "$bin" ] || { echo "fuzz.sh: no target '$t'" >&2; exit 2; }
  corpus="fuzz/corpus/$t"
  mkdir -p "$corpus" "build-fuzz/artifacts/$t"
  if [ "$grow" -eq 1 ]; then
    fresh="$corpus"
    dirs=("$corpus")
  else
    fresh=$(mktemp -d)
    dirs=("$fresh" "$corpus")
  fi
  echo "== $t: corpus of $(ls "$corpus" | wc -l), then ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$bin" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=0 \
      -artifact_prefix="build-fuzz/artifacts/$t/" "${dirs[@]}" >"build-fuzz/artifacts/$t.log" 2>&1; then
    failed+=("$t")
    tail -n 40 "build-fuzz/artifacts/$t.log"
  fi
  [ "$grow" -eq 1 ] || rm -rf "$fresh"
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: failed: ${failed[*]} (inputs in build-fuzz/artifacts/)" >&2
  exit 1
fi
echo "fuzz targets passed: ${targets[*]}"
