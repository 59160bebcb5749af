#!/usr/bin/env bash
# The sample program on terminals of other kinds: without colours (vt100),
# with eight colours (xterm-color), and without a separate screen (linux).
# Each shows its windows with no control text spilled on the screen, reads
# the keys, ends on Alt-X and gives the terminal back.
source "$(dirname "$0")/common.sh" "$1" sample/tvsample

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
    press F6 '╔.*Welcome'
    alt_x_ends_cleanly
    echo "$kind: ok"
done
echo "terminal kinds e2e: ok"
