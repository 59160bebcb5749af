#!/usr/bin/env bash
# The library's message boxes in a real terminal (tmux, 80x25), through
# korvane-box: a box is centred, a time-out closes it by itself, a password
# box shows '*' for each character and hands back the text, and the
# terminal is left as it was found, the shell's screen with it.
source "$(dirname "$0")/common.sh" "$1" cli/korvane-box
start_shell

# A 7-row box with a time-out: centred as dialog centres it, in the screen
# less its shadow's row (its text on row 11 of 25), then gone by itself
# after its three seconds, with the time-out's status.
tm send-keys -t e2e "clear; DIALOG_TIMEOUT=7 $program --title Waiting --timeout 3 --msgbox 'Closing by itself' 0 0; echo exited=\$?" Enter
wait_for '║ +Closing by itself +║'
row=$(tm capture-pane -p -t e2e | grep -n 'Closing by itself' | cut -d: -f1)
[ "$row" = 11 ] || fail "the box's text is on row $row, not on row 11"
wait_for '^exited=7$' 8

# A password box: stars on the screen, the text itself handed back.
tm send-keys -t e2e "clear; $program --title Secret --passwordbox 'Password:' 0 0 2>$work/out; echo exited=\$?" Enter
wait_for 'Password:'
tm send-keys -t e2e -l 'abc'
wait_for '║ +\*\*\* +║'
tm capture-pane -p -t e2e | grep -q 'abc' && fail "the password shows as typed"
tm send-keys -t e2e Enter
wait_for '^exited=0$'
[ "$(cat "$work/out")" = abc ] || fail "the password box handed back '$(cat "$work/out")'"

# The shell's screen is left as it was: the line printed before the box is
# still there, and what the shell prints after it follows.
tm send-keys -t e2e "clear; echo line-before-the-box; $program --title Kept --msgbox Kept 0 0; echo exited=\$?" Enter
wait_for '║ +Kept +║'
tm send-keys -t e2e Enter
wait_for '^exited=0$'
tm capture-pane -p -t e2e | grep -q '^line-before-the-box$' ||
    fail "the shell's screen was erased when the program ended"

expect_terminal_given_back
echo "msgbox e2e: ok"
