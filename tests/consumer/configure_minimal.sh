#!/usr/bin/env bash
# The library configures with only what it needs: without GoogleTest and
# Google Benchmark the tests and the benchmarks are left out, and a project
# that adds this one as a subdirectory gets neither, found or not.
#   configure_minimal.sh SOURCE_DIR
set -euo pipefail
root=$(cd "${1:?usage: configure_minimal.sh SOURCE_DIR}" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# cache_value DIR NAME: NAME's value in the build tree's cache.
cache_value() { sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"; }

cmake -S "$root" -B "$tmp/alone" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$tmp/alone.log" 2>&1 ||
    { cat "$tmp/alone.log" >&2; echo "FAIL: configure without the test packages" >&2; exit 1; }
for option in KORVANE_TESTS KORVANE_BENCH; do
    [ "$(cache_value "$tmp/alone" $option)" = OFF ] ||
        { echo "FAIL: $option is on without its package" >&2; exit 1; }
done

mkdir -p "$tmp/outer"
cat >"$tmp/outer/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.20)
project(Outer LANGUAGES CXX)
add_subdirectory("$root" korvane)
CMAKE
cmake -S "$tmp/outer" -B "$tmp/outer/build" >"$tmp/outer.log" 2>&1 ||
    { cat "$tmp/outer.log" >&2; echo "FAIL: configure as a subdirectory" >&2; exit 1; }
for option in KORVANE_TESTS KORVANE_BENCH; do
    [ "$(cache_value "$tmp/outer/build" $option)" = OFF ] ||
        { echo "FAIL: $option is on in a project that is not the top level" >&2; exit 1; }
done
echo "minimal configure: ok"
