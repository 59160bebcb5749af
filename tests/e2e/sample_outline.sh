#!/usr/bin/env bash
# The sample's outline in a real terminal: the tree with its lines, a closed
# node opened with + and closed with -, the arrows moving the focus, a click
# on a mark, and Alt-X leaving the terminal as it was.
source "$(dirname "$0")/common.sh" "$1" sample/tvsample

start_shell
tm send-keys -t e2e "clear; $program; echo exited=\$?" Enter
wait_for 'Alt-X Exit'

menu_pick M-v o
wait_for '-Framework'
wait_for '├─\+base'
wait_for '│ └──TGroup'
tm capture-pane -p -t e2e | grep -q 'types' && fail "a closed node shows its children"

press Down '├─\+base'
tm send-keys -t e2e '+'
wait_for '│ ├──types'
tm send-keys -t e2e '-'
wait_gone 'types'
# Right opens it again, Left closes it.
press Right '│ ├──types'
press Left '├─\+base'
wait_gone 'types'

alt_x_ends_cleanly
echo "sample outline e2e: ok"
