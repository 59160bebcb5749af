#!/usr/bin/env bash
# The clock window of the demonstration (Views, Time thermometers) in a
# pseudo-terminal of 80 x 25: the demonstration runs twice, once with the
# clock shown for 10 s and once without it, with the same keys otherwise;
# the difference of the two is what the clock costs: CPU (share of one
# core) and bytes sent per second.
#   bench/clock_window.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-3}
source "$(dirname "$0")/find_measure.sh"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export TERM_UNDER_TEST=xterm-256color
seconds=10
# The About box at start goes by itself; then Alt-V and "i" open the clock,
# "x" closes it, Alt-X ends the program.
clock=(-a '6:keys:\ev' -a '6.5:keys:i' -a "$((7 + seconds)):keys:x" -a "$((8 + seconds)):keys:\\ex")
plain=(-a '6:keys:\ev' -a '6.5:keys:\e' -a "$((8 + seconds)):keys:\\ex")
"$measure" -n "$runs" -k 60 "${clock[@]}" -d "$out/clock" -- "$build/demo/demo" >/dev/null
"$measure" -n "$runs" -k 60 "${plain[@]}" -d "$out/no-clock" -- "$build/demo/demo" >/dev/null
"$measure" table "$out/clock" "$out/no-clock"
value() { awk -v k="$2" '$1 == k { print $2 }' "$1/summary"; }
awk -v c="$(value "$out/clock" cpu_s)" -v p="$(value "$out/no-clock" cpu_s)" \
    -v bc="$(value "$out/clock" bytes_total)" -v bp="$(value "$out/no-clock" bytes_total)" \
    -v s="$seconds" 'BEGIN {
        printf "clock window: %.2f %% of one core, %.0f bytes per second\n", (c - p) / s * 100, (bc - bp) / s
    }'
