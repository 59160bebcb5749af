#!/usr/bin/env bash
# Debian's python3-dialog with korvane-box as its backend: the same calls,
# answered with the same keys, give the code and value they give with
# dialog(1). Both run at once, each in a pane of its own.
source "$(dirname "$0")/common.sh" "$1" cli/korvane-box
command -v dialog >/dev/null || { echo "dialog(1) is not installed (scripts/common.sh installs it)" >&2; exit 1; }
/usr/bin/python3 -c 'import dialog' 2>/dev/null ||
    { echo "python3-dialog is not installed (scripts/common.sh installs it)" >&2; exit 1; }
script=$(cd "$(dirname "$0")" && pwd)/python_dialog.py

run_in_pane() { # SESSION BACKEND RESULTS
    tm new-session -d -s "$1" -x 80 -y 25 \
        "env -u NO_COLOR TERM=xterm-256color /usr/bin/python3 $script $2 $3 $server $1 $work; sleep 600"
}
mkdir -p "$work/theirs" "$work/ours"
run_in_pane theirs "$(command -v dialog)" "$work/theirs.txt"
run_in_pane ours "$program" "$work/ours.txt"
for side in theirs ours; do
    for ((i = 0; i < 900; i++)); do
        grep -qx done "$work/$side.txt" 2>/dev/null && break
        sleep 0.1
    done
    grep -qx done "$work/$side.txt" 2>/dev/null ||
        { cat "$work/$side.txt" >&2 || true; tm capture-pane -p -t "$side" >&2; fail "the $side run did not finish"; }
done
if ! diff "$work/theirs.txt" "$work/ours.txt" >&2; then
    fail "python3-dialog's calls answered differently (< dialog, > korvane-box)"
fi
cat "$work/ours.txt"
echo "python3-dialog e2e: ok"
