#!/usr/bin/env bash
# korvane-box's input and selection boxes beside dialog(1) on the same
# work, measured in one run in a pseudo-terminal of 80 x 30 under one TERM
# (xterm-256color):
#   - a form of 20 fields: bytes and CPU per key while two characters are
#     typed into each field and Down goes on to the next (59 keys, 50 ms
#     apart, as typed);
#   - an edit box over a file of 1 MB: time to the box on the screen and
#     the CPU of the run,
#     then bytes and CPU per key (20 Downs and 20 characters typed, 50 ms
#     apart);
#   - a directory chooser over a directory of 100,000 entries: time to the
#     box on the screen (its lists filled: korvane-box shows the box at once
#     and fills the lists as it reads), CPU of the run, peak memory.
#   bench/input_boxes_vs_dialog.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
source "$(dirname "$0")/find_measure.sh"
command -v dialog >/dev/null || { echo "dialog is not installed (apt-get install dialog)" >&2; exit 1; }
box=$build/cli/korvane-box
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export TERM_UNDER_TEST=xterm-256color

# keys START KEY...: one action per key, 50 ms apart from START seconds,
# as a user types (a burst of keys at once would be drawn once). Down is
# sent as the terminal sends it in keypad mode (ESC O B): dialog takes the
# other form for Esc and ends.
keys() {
    local t=$1 k
    shift
    for k in "$@"; do
        printf -- '-a %s:keys:%s ' "$t" "$k"
        t=$(awk -v t="$t" 'BEGIN { printf "%.2f", t + 0.05 }')
    done
}
# The form: "Field NN:" labels, fields of 20 columns; two characters typed
# into each field and Down to the next.
form=()
form_keys=()
for i in $(seq 1 20); do
    form+=("Field $i:" "$i" 1 "" "$i" 12 20 40)
    form_keys+=(a b)
    [ $i -lt 20 ] && form_keys+=('\eOB')
done
# The edit box's file: 16,384 lines of 63 characters and a newline; 20
# Downs, then 20 characters typed.
awk 'BEGIN { for (i = 0; i < 16384; i++) printf "%06d the quick brown fox jumps over the lazy dog, line after line\n", i }' >"$out/big.txt"
edit_keys=()
for i in $(seq 1 20); do edit_keys+=('\eOB'); done
for c in a b c d e f g h i j k l m n o p q r s t; do edit_keys+=($c); done
# The directory: 100,000 subdirectories.
mkdir -p "$out/many"
(cd "$out/many" && seq -f 'd%06g' 1 100000 | xargs mkdir)

run() { # name command... (the measure's options before a --)
    local name=$1
    shift
    "$measure" -n "$runs" -s 80x30 -d "$out/$name" "$@" >/dev/null
}
for tool in korvane-box dialog; do
    cmd=$tool
    [ $tool = korvane-box ] && cmd=$box
    # shellcheck disable=SC2046
    run $tool-form $(keys 1 "${form_keys[@]}") -a '5:keys:\r' -- $cmd --form "A form of 20 fields" 0 0 0 "${form[@]}"
    # shellcheck disable=SC2046
    run $tool-edit $(keys 2 "${edit_keys[@]}") -a '5:keys:\t\r' -- $cmd --editbox "$out/big.txt" 0 0
    run $tool-dselect -a '3:keys:\e' -k 30 -- $cmd --dselect "$out/many/" 0 0
done

median() { # DIR KEY: the median of a summary line
    awk -v k="$2" 'index($1, k) == 1 { print $2; exit }' "$1/summary"
}
per() { # DIR KEY COUNT: the sum of the actions' medians over the first COUNT actions, per action
    awk -v k="$2" -v n="$3" '$1 ~ "^action\\.[0-9]+\\." k && split($1, p, ".") && p[2] < n { s += $2 }
        END { printf "%.2f", s / n }' "$1/summary"
}
printf '%-44s %12s %12s\n' "80 x 30, $TERM_UNDER_TEST, median of $runs" korvane-box dialog
row() { # title function args...
    local title=$1 values=() tool
    shift
    for tool in korvane-box dialog; do
        values+=("$("$@" | sed "s/TOOL/$tool/")")
    done
    printf '%-44s %12s %12s\n' "$title" "${values[@]}"
}
value() { median "$out/$tool-$1" "$2"; }
# Milliseconds until the box is on the screen: the end of the first burst
# of output that draws it (1000 bytes or more; dialog's first burst only
# sets the terminal up), median of runs.
shown() {
    for f in "$out/$tool-$1"/run-*.txt; do
        awk -F'[=,]' '/^burst\.[0-9]+=/ && $4 >= 1000 { print $3; exit }' "$f"
    done | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
cpu() { awk -v s="$(median "$out/$tool-$1" cpu_s)" 'BEGIN { printf "%.1f", s * 1000 }'; }
perkey() { per "$out/$tool-$1" "$2" "$3"; }
row "form of 20 fields: bytes per key" perkey form bytes 59
row "form of 20 fields: CPU per key ms" perkey form cpu_ms 59
row "edit box, 1 MB: ms to the box on screen" shown edit
row "edit box, 1 MB: CPU of the whole run ms" cpu edit
row "edit box, 1 MB: bytes per key" perkey edit bytes 40
row "edit box, 1 MB: CPU per key ms" perkey edit cpu_ms 40
row "edit box, 1 MB: peak memory KB" value edit maxrss_kb
row "100,000 directories: ms to the box on screen" shown dselect
row "100,000 directories: CPU of the whole run ms" cpu dselect
row "100,000 directories: peak memory KB" value dselect maxrss_kb
