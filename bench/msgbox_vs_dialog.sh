#!/usr/bin/env bash
# The first frame of a 40 x 8 message box in a pseudo-terminal of 80 x 25
# (TERM xterm-256color): the msgbox tool (the box over the framework's
# empty desk top, menu bar and status line) beside `dialog --msgbox` of the
# same size, measured in one run. Enter closes each box after 1.5 s.
#   bench/msgbox_vs_dialog.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
measure=${MEASURE_TTY:-/work/shared/tools/measure-tty.sh}
command -v dialog >/dev/null || { echo "dialog(1) is not installed (apt-get install dialog)" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# 34 columns of text and two rows: the builder makes the box 40 x 8.
text=$'A box of forty columns, eight rows\nand two lines of text.'
export TERM_UNDER_TEST=xterm-256color
"$measure" -n "$runs" -a '1.5:keys:\r' -d "$out/korvane-msgbox" -- \
    "$build/tools/msgbox" --title Message "$text" >/dev/null
"$measure" -n "$runs" -a '1.5:keys:\r' -d "$out/dialog-msgbox" -- \
    dialog --title Message --msgbox "$text" 8 40 >/dev/null
"$measure" table "$out/korvane-msgbox" "$out/dialog-msgbox"
