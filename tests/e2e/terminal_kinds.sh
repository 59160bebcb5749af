#!/usr/bin/env bash
# The sample program on terminals of other kinds: without colours (vt100),
# with eight colours (xterm-color), and without a separate screen (linux).
# Each shows its windows with no control text spilled on the screen, reads
# the keys, ends on Alt-X and gives the terminal back.
build=${1:?usage: terminal_kinds.sh BUILD_DIR}
program=$(cd "$build" && pwd)/sample/tvsample
[ -x "$program" ] || { echo "no sample program at $program" >&2; exit 1; }
source "$(dirname "$0")/common.sh"

start_shell
for kind in vt100 xterm-color linux; do
    tm send-keys -t e2e "clear; TERM=$kind $program; echo exited=\$?" Enter
    wait_for 'Alt-X Exit'
    wait_for 'Welcome'
    screen=$(tm capture-pane -p -t e2e)
    # Padding marks, escape sequences or their remains shown as text.
    if echo "$screen" | grep -Eq '\$<|\[\?[0-9]|[0-9];[0-9]+[mH]'; then
        fail "$kind: control text on the screen"
    fi
    tm send-keys -t e2e F6
    wait_for '╔.*Welcome'
    tm send-keys -t e2e M-x
    wait_for '^exited=0'
    expect_terminal_given_back
    echo "$kind: ok"
done
echo "terminal kinds e2e: ok"
