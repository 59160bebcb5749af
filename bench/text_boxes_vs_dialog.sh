#!/usr/bin/env bash
# korvane-box's text boxes and long lists beside dialog and whiptail, in one
# run, each program in a pseudo-terminal of 80 x 25 under measure-tty.sh:
#   - a text box over a 100 MB log: time to the first screen, peak memory;
#   - a menu of 1,000,000 entries (given with --file, which whiptail does
#     not have): CPU to the first frame, peak memory, and memory per entry
#     over a menu of one;
#   - a 100 KB message that scrolls: time to the first frame;
#   - a progress box fed 100,000 lines: the time from start to its end,
#     beside the time the writer alone takes.
#
#   bench/text_boxes_vs_dialog.sh [BUILD_DIR] [REPS]
set -euo pipefail
build=${1:-build}
reps=${2:-3}
box=$(cd "$build" && pwd)/cli/korvane-box
measure=$(command -v measure-tty.sh || echo "${MEASURE_TTY:-/work/shared/tools/measure-tty.sh}")
[ -x "$measure" ] || { echo "measure-tty.sh is not on the PATH (or set MEASURE_TTY)" >&2; exit 1; }
data=${KORVANE_BENCH_DATA:-/tmp/korvane-bench}
mkdir -p "$data"

# metric NAME -- COMMAND...: the median of one measure-tty.sh figure.
metric() {
    local name=$1
    shift 2
    "$measure" -n "$reps" -k 120 "$@" 2>/dev/null | awk -v m="$name" '$1 == m { print $2 }'
}

log=$data/log-100mb.txt
if [ ! -s "$log" ]; then
    awk 'BEGIN { for (i = 0; i < 1600000; i++)
        printf "2027-01-02 12:%02d:%02d host daemon[%d]: request %d served in %d ms\n",
               (i / 60) % 60, i % 60, 1000 + i % 97, i, i % 300 }' >"$log"
fi
menu=$data/menu-1m.args
if [ ! -s "$menu" ]; then
    { printf '"--menu" "Pick" "20" "60" "12"'; seq 1 1000000 | awk '{ printf " t%d \"item %d\"", $1, $1 }'; } >"$menu"
fi
printf '"--menu" "Pick" "20" "60" "12" "t1" "item 1"' >"$data/menu-1.args"
message=$(head -c 100000 "$log" | tr '\n' ' ')

printf '%-44s %14s %14s %14s\n' "" korvane-box dialog whiptail
row() { printf '%-44s %14s %14s %14s\n' "$@"; }

enter='-a 8:keys:\r'
row "text box, 100 MB log: first screen (ms)" \
    "$(metric frame1_end_ms -- $enter -- "$box" --textbox "$log" 20 76)" \
    "$(metric frame1_end_ms -- $enter -- dialog --textbox "$log" 20 76)" \
    "$(metric frame1_end_ms -- $enter -- whiptail --textbox "$log" 20 76)"
row "text box, 100 MB log: peak memory (KB)" \
    "$(metric maxrss_kb -- $enter -- "$box" --textbox "$log" 20 76)" \
    "$(metric maxrss_kb -- $enter -- dialog --textbox "$log" 20 76)" \
    "$(metric maxrss_kb -- $enter -- whiptail --textbox "$log" 20 76)"

# whiptail has no --file, and a command line of this size does not pass
# execve: its column is left empty.
ours_cpu=$(metric frame1_cpu_ms -- -a 20:keys:'\e' -- "$box" --file "$menu")
theirs_cpu=$(metric frame1_cpu_ms -- -a 40:keys:'\e' -- dialog --file "$menu")
whip_cpu=-
row "menu, 1,000,000 entries: CPU to first frame (ms)" "$ours_cpu" "$theirs_cpu" "$whip_cpu"
per_entry() { # RSS_FULL RSS_EMPTY
    awk -v f="$1" -v e="$2" 'BEGIN { if (f == "" || e == "") print "-"; else printf "%.0f", (f - e) * 1024 / 1e6 }'
}
ours_rss=$(metric maxrss_kb -- -a 20:keys:'\e' -- "$box" --file "$menu")
ours_one=$(metric maxrss_kb -- -a 1:keys:'\e' -- "$box" --file "$data/menu-1.args")
theirs_rss=$(metric maxrss_kb -- -a 40:keys:'\e' -- dialog --file "$menu")
theirs_one=$(metric maxrss_kb -- -a 1:keys:'\e' -- dialog --file "$data/menu-1.args")
whip_rss=- whip_one=
row "menu, 1,000,000 entries: peak memory (KB)" "$ours_rss" "$theirs_rss" "$whip_rss"
row "menu: bytes per entry" "$(per_entry "$ours_rss" "$ours_one")" \
    "$(per_entry "$theirs_rss" "$theirs_one")" "$(per_entry "$whip_rss" "$whip_one")"

row "100 KB message that scrolls: first frame (ms)" \
    "$(metric frame1_end_ms -- -a 2:keys:'\r' -- "$box" --msgbox "$message" 0 0)" \
    "$(metric frame1_end_ms -- -a 2:keys:'\r' -- dialog --msgbox "$message" 0 0)" \
    "$(metric frame1_end_ms -- -a 2:keys:'\r' -- whiptail --scrolltext --msgbox "$message" 20 76)"

start=$(date +%s%N)
seq 1 100000 >/dev/null
writer_ms=$(( ($(date +%s%N) - start) / 1000000 ))
row "progress box, 100,000 lines: to its end (s)" \
    "$(metric wall_s -- -f 'seq 1 100000' -- "$box" --progressbox 20 76)" \
    "$(metric wall_s -- -f 'seq 1 100000' -- dialog --progressbox 20 76)" "-"
echo "(the writer alone: ${writer_ms} ms)"
