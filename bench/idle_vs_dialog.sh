#!/usr/bin/env bash
# What waiting costs, beside dialog(1): CPU, wake-ups and bytes over a
# minute of doing nothing for an open message box, the empty desk top (the
# framework's sample, and the demonstration once its About box has gone), a
# gauge whose pipe stays silent, and a box whose 30-second time-out runs
# out. The cases run side by side.
#   bench/idle_vs_dialog.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
seconds=${2:-60}
command -v dialog >/dev/null || { echo "dialog(1) is not installed (apt-get install dialog)" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
idle="$build/bench/idle_cpu -s $seconds"
box=$build/cli/korvane-box
n=0
run() { # options... -- command...
    n=$((n + 1))
    "$@" >"$out/$n" 2>&1 &
}
run $idle "$box" --msgbox "Nothing happens" 8 30
run $idle dialog --msgbox "Nothing happens" 8 30
run $idle "$build/sample/tvsample"
run $idle -w 6 "$build/demo/demo"
run $idle -p "$box" --gauge Waiting 8 40 10
run $idle -p dialog --gauge Waiting 8 40 10
run $idle "$box" --timeout 30 --msgbox "Closing by itself" 8 30
run $idle dialog --timeout 30 --msgbox "Closing by itself" 8 30
wait
for i in $(seq 1 "$n"); do
    sed -n '1p;3p;4p' "$out/$i"
done
