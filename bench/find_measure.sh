# Sourced by the comparison scripts: sets `measure` to measure-tty.sh, the
# script that runs a program in a pseudo-terminal and measures its bytes,
# CPU, memory and the terminal state it leaves; from MEASURE_TTY or the
# PATH, or the script stops saying what it needs.
#   source "$(dirname "$0")/find_measure.sh"
measure=${MEASURE_TTY:-$(command -v measure-tty.sh || true)}
if [ -z "$measure" ] || [ ! -x "$measure" ]; then
    echo "$(basename "$0"): needs measure-tty.sh (runs a program in a pseudo-terminal and" \
        "measures it): put it on the PATH or set MEASURE_TTY to its path" >&2
    exit 2
fi
