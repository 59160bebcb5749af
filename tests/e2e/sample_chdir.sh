#!/usr/bin/env bash
# The sample program's change-directory dialog in a real terminal: the tree
# shows the directory it started in and its subdirectories, the arrow keys
# and Enter go into one (the input line follows), and OK makes it the
# program's directory.
source "$(dirname "$0")/common.sh" "$1" sample/tvsample

mkdir -p "$work/tree/alpha/inner" "$work/tree/beta"
start_shell
tm send-keys -t e2e "clear; cd $work/tree && $program; echo exited=\$?" Enter
wait_for 'Alt-X Exit'

press M-v 'Change directory'
press c 'Change Directory'
wait_for '├─alpha'
wait_for '└─beta'

# Alt-T goes to the tree; Down to alpha, Enter goes into it.
tm send-keys -t e2e M-t
tm send-keys -t e2e Down
press Enter '└─inner'
wait_for "tree/alpha"

# OK (Alt-K) takes it.
press M-k "Directory: .*tree/alpha"

alt_x_ends_cleanly
echo "sample change-directory e2e: ok"
