#!/usr/bin/env bash
# Builds the fuzz harnesses with clang (libFuzzer, ASan, UBSan) into
# build-fuzz/ and runs each for FUZZ_SECONDS (default 20), seeded with the
# resource builder's output. The corpus grows in fuzz-corpus/<harness>/.
# Exits non-zero when a harness finds a crash, a leak or a time-out.
#   FUZZ_SECONDS=600 tests/fuzz/run.sh
#   FUZZ_ONLY="fuzz_read_object fuzz_resource_file" tests/fuzz/run.sh
# FUZZ_RUNS=N makes a run repeatable: at most N inputs each, from the fixed
# seed FUZZ_SEED (default 1) and the seeds alone (not fuzz-corpus/), still
# cut at FUZZ_SECONDS. A run cut short by the time tries a prefix of the same
# inputs, so CI passes or fails alike on a busy machine.
#   FUZZ_RUNS=20000 FUZZ_SECONDS=40 tests/fuzz/run.sh
# KORVANE_WERROR=ON builds with warnings as errors, as scripts/test does.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${FUZZ_SECONDS:-20}
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
jobs=${FUZZ_BUILD_JOBS:-8}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DKORVANE_FUZZ=ON -DKORVANE_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_WERROR="${KORVANE_WERROR:-OFF}" >"$build.log" 2>&1 || { tail -n 30 "$build.log" >&2; exit 1; }
harnesses=()
for src in "$root"/tests/fuzz/*.cpp; do
  h=$(basename "$src" .cpp)
  if [ -z "${FUZZ_ONLY:-}" ] || grep -qw "$h" <<<"$FUZZ_ONLY"; then
    harnesses+=("$h")
  fi
done
targets=("${harnesses[@]}")
# The resource builder, when there is one, writes the seed file.
targets_known=$(cmake --build "$build" --target help 2>/dev/null || true)
if grep -qw demo_resources <<<"$targets_known"; then
  targets+=(demo_resources)
fi
cmake --build "$build" -j "$jobs" --target "${targets[@]}" >>"$build.log" 2>&1 ||
  { grep -E -A5 'error' "$build.log" | head -n 60 >&2; echo "fuzz build failed ($build.log)" >&2; exit 1; }

# Seeds: the builder's resource file as a whole, and its objects (which
# start after the 16-byte header) for the object reader.
seeds="$build/fuzz-seeds"
mkdir -p "$seeds/fuzz_resource_file" "$seeds/fuzz_read_object"
if [ -s "$build/demo/demo.RSC" ]; then
  cp "$build/demo/demo.RSC" "$seeds/fuzz_resource_file/demo.RSC"
  tail -c +17 "$build/demo/demo.RSC" >"$seeds/fuzz_read_object/demo-objects"
fi

# A good configuration file: four palettes of 158 entries, the colour mode
# and the colour palette.
mkdir -p "$seeds/fuzz_config"
{ for p in 0 1 2 3; do printf '\x9e'; head -c 158 /dev/zero | tr '\0' '\7'; done
  printf '\x03\x00\x00\x00'; } >"$seeds/fuzz_config/colour.CFG"

# The harnesses run side by side, so that the whole run takes FUZZ_SECONDS
# however many there are.
repeatable=()
corpora="$root/fuzz-corpus"
if [ -n "${FUZZ_RUNS:-}" ]; then
  repeatable=(-runs="$FUZZ_RUNS" -seed="${FUZZ_SEED:-1}")
  # A repeatable run starts from the seeds alone, in a corpus of its own.
  corpora="$build/fuzz-corpus-repeatable"
  rm -rf "$corpora"
fi
pids=()
for h in "${harnesses[@]}"; do
  corpus="$corpora/$h"
  mkdir -p "$corpus" "$seeds/$h"
  # Inputs that once found a fault (the unit tests replay them too).
  regressions=""
  [ -d "$root/tests/fuzz/regressions/$h" ] && regressions="$root/tests/fuzz/regressions/$h"
  # Seeds of the classes the builder's resource file does not hold.
  [ -d "$root/tests/fuzz/seeds/$h" ] && regressions="$regressions $root/tests/fuzz/seeds/$h"
  echo "-- $h for ${seconds}s"
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
    "$build/tests/$h" "${repeatable[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$build/$h-" "$corpus" "$seeds/$h" $regressions >"$build/$h.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!harnesses[@]}"; do
  h=${harnesses[$i]}
  log="$build/$h.log"
  if ! wait "${pids[$i]}"; then
    status=1
    grep -E -A30 'ERROR|==[0-9]+==|deadly signal|Test unit written' "$log" | head -n 60 >&2
    echo "$h failed (log: $log)" >&2
  fi
  echo "$h: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') runs," \
    "$(grep -cE 'Test unit written' "$log" || true) faults," \
    "peak $(grep -E '^stat::peak_rss_mb' "$log" | awk '{print $2}') MB"
done
exit $status
