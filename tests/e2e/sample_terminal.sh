#!/usr/bin/env bash
# The sample's terminal view in a real terminal: a command's output comes
# into it line by line while the program stays responsive, the view follows
# the newest line, "[finished]" shows at the end, scrolling back works, and
# Alt-X leaves the terminal as it was.
source "$(dirname "$0")/common.sh" "$1" sample/tvsample

start_shell
tm send-keys -t e2e "clear; $program; echo exited=\$?" Enter
wait_for 'Alt-X Exit'

menu_pick M-v t
wait_for 'output line 1'
wait_for 'output line 40' 20
wait_for '\[finished\]'
# The first lines scrolled away as the view followed the output.
tm capture-pane -p -t e2e | grep -q 'output line 1 ' && fail "the view did not follow the output"
press C-Home 'output line 1 '

alt_x_ends_cleanly
echo "sample terminal e2e: ok"
