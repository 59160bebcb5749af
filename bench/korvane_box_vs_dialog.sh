#!/usr/bin/env bash
# korvane-box beside dialog(1) and whiptail on the same work, measured in
# one run in a pseudo-terminal of 80 x 25 under one TERM (xterm-256color):
#   - a message box of the same text and size: bytes of the first frame,
#     CPU up to it, peak memory;
#   - a 100-step gauge: bytes per step after the first picture (each fed
#     100 numbers 10 ms apart, and once nothing; the difference over 100),
#     and the same with a new message line at every step (an XXX block);
#   - a resize to 100 x 30 while a box is shown: milliseconds until the
#     first output after it, and where the box's corner is afterwards.
#   bench/korvane_box_vs_dialog.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
source "$(dirname "$0")/find_measure.sh"
for tool in dialog whiptail; do
    command -v $tool >/dev/null || { echo "$tool is not installed (apt-get install $tool)" >&2; exit 1; }
done
box=$build/cli/korvane-box
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export TERM_UNDER_TEST=xterm-256color
text="The same text in every box, on one line."
steps='for i in $(seq 1 100); do echo $i; sleep 0.01; done'
messages='for i in $(seq 1 100); do printf "XXX\n%d\nStep %d of 100\nXXX\n" $i $i; sleep 0.01; done'

run() { # name command... (the measure's options before a --)
    local name=$1
    shift
    "$measure" -n "$runs" -d "$out/$name" "$@" >/dev/null
}
for tool in korvane-box dialog whiptail; do
    cmd=$tool
    [ $tool = korvane-box ] && cmd=$box
    run $tool-msgbox -a '1:keys:\r' -- $cmd --msgbox "$text" 8 50
    run $tool-gauge -p 100 -f "$steps" -- $cmd --gauge "Working..." 8 60 0
    run $tool-gauge-empty -f true -- $cmd --gauge "Working..." 8 60 0
    run $tool-gauge-messages -p 100 -f "$messages" -- $cmd --gauge "Working..." 8 60 0
    run $tool-resize -a '0.5:resize:100x30' -a '1.5:keys:\r' -- $cmd --msgbox "$text" 8 50
done

median() { # DIR KEY: the median of a summary line
    awk -v k="$2" '$1 == k { print $2 }' "$1/summary"
}
# Milliseconds from the resize to the first output after it, median of runs.
resize_ms() {
    for f in "$1"/run-*.txt; do
        # The file lists the bursts before the actions: read it twice.
        awk -F'[=,]' 'FNR == NR { if ($1 == "action.0") t = $2; next }
                      /^burst\.[0-9]+=/ && !done && $2 >= t { printf "%.1f\n", $2 - t; done = 1 }
                      END { if (!done) print "none" }' "$f" "$f"
    done | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
per_step() { # TOOL [RUN]: the bytes a step of the run (the gauge) costs
    awk -v a="$(median "$out/$1-${2:-gauge}" bytes_total)" -v b="$(median "$out/$1-gauge-empty" bytes_total)" \
        'BEGIN { printf "%.1f", (a - b) / 100 }'
}
printf '%-34s %12s %12s %12s\n' "80 x 25, $TERM_UNDER_TEST, median of $runs" korvane-box dialog whiptail
row() { # title function-or-key
    local title=$1 what=$2 values=()
    for tool in korvane-box dialog whiptail; do
        case $what in
            per_step) values+=("$(per_step $tool)") ;;
            per_message) values+=("$(per_step $tool gauge-messages)") ;;
            resize) values+=("$(resize_ms "$out/$tool-resize")") ;;
            *) values+=("$(median "$out/$tool-msgbox" "$what")") ;;
        esac
    done
    printf '%-34s %12s %12s %12s\n' "$title" "${values[@]}"
}
row "message box: first-frame bytes" frame1_bytes
row "message box: CPU to first frame ms" frame1_cpu_ms
row "message box: peak memory KB" maxrss_kb
row "gauge: bytes per step" per_step
row "gauge: bytes per step and message" per_message
row "resize: ms to the first redraw" resize
echo
echo "Where the box is after each resize (a centred 8 x 50 box):"
for tool in korvane-box dialog whiptail; do
    cmd=$tool
    [ $tool = korvane-box ] && cmd=$box
    echo "$tool:"
    "$measure" tmux-resize "kbox-bench-$$-$tool" -b 8x50 -- $cmd --msgbox "$text" 8 50 2>&1 | sed 's/^/  /'
done
