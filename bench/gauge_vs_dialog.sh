#!/usr/bin/env bash
# Bytes per step of a progress bar in a pseudo-terminal of 80 x 25 (TERM
# xterm-256color): the gauge tool (a framed 55-cell thermometer with a
# message line, over the framework's empty desk top) beside `dialog --gauge`,
# measured in one run. Each is fed 100 numbers, 10 ms apart, and once
# nothing at all; the difference of the two, over 100, is what a step costs
# after the first picture.
#   bench/gauge_vs_dialog.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
measure=${MEASURE_TTY:-/work/shared/tools/measure-tty.sh}
command -v dialog >/dev/null || { echo "dialog(1) is not installed (apt-get install dialog)" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export TERM_UNDER_TEST=xterm-256color
steps='for i in $(seq 1 100); do echo $i; sleep 0.01; done'
run() { # name feed command...
    local name=$1 feed=$2
    shift 2
    "$measure" -n "$runs" -p 100 -f "$feed" -d "$out/$name" -- "$@" >/dev/null
}
run korvane-bar "$steps" "$build/tools/gauge"
run korvane-bar-empty true "$build/tools/gauge"
run korvane-bar-and-message "$steps" "$build/tools/gauge" --steps
run dialog-gauge "$steps" dialog --gauge "Working..." 8 60 0
run dialog-gauge-empty true dialog --gauge "Working..." 8 60 0
"$measure" table "$out"/*
median() { awk '$1 == "bytes_total" { print $2 }' "$1/summary"; }
for pair in korvane-bar:korvane-bar-empty korvane-bar-and-message:korvane-bar-empty \
    dialog-gauge:dialog-gauge-empty; do
    full=${pair%%:*} empty=${pair##*:}
    awk -v n="$full" -v a="$(median "$out/$full")" -v b="$(median "$out/$empty")" \
        'BEGIN { printf "%-26s %6.1f bytes per step after the first picture\n", n, (a - b) / 100 }'
done
