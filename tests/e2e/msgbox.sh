#!/usr/bin/env bash
# Message boxes in a real terminal (tmux, 80x25), through the msgbox tool: a
# box with a time-out closes itself, an input box hands back what was typed,
# a password box shows '*' for each character, and the terminal is left as
# it was found, the shell's screen with it.
build=${1:?usage: msgbox.sh BUILD_DIR}
program=$(cd "$build" && pwd)/tools/msgbox
[ -x "$program" ] || { echo "no msgbox program at $program" >&2; exit 1; }
source "$(dirname "$0")/common.sh"

start_shell

# A box with a time-out and no buttons: centred, then gone by itself with
# cmCancel (11) within its two seconds.
tm send-keys -t e2e "clear; $program --title Waiting --timeout 2 --buttons 0 'Closing by itself'; echo exited=\$?" Enter
wait_for '║ +Closing by itself +║'
row=$(tm capture-pane -p -t e2e | grep -n 'Closing by itself' | cut -d: -f1)
[ "$row" = 13 ] || fail "the box's text is on row $row, not on the middle row 13"
tm capture-pane -p -t e2e | grep -q 'OK' && fail "a box with a time-out and code 0 shows a button"
wait_for '^result=11' 5
wait_for '^exited=0'

# An input box: what is typed comes back with OK.
tm send-keys -t e2e "clear; $program --title Name --input 20 'Your name:'; echo exited=\$?" Enter
wait_for 'Your name:'
tm send-keys -t e2e -l 'Ada Lovelace'
wait_for '║ +Ada Lovelace +║'
tm send-keys -t e2e Enter
wait_for '^result=10'
wait_for '^data=Ada Lovelace$'

# A password box: stars on the screen, the text itself handed back.
tm send-keys -t e2e "clear; $program --title Secret --input 12 --password 'Password:'; echo exited=\$?" Enter
wait_for 'Password:'
tm send-keys -t e2e -l 'abc'
wait_for '║ +\*\*\* +║'
tm capture-pane -p -t e2e | grep -q 'abc' && fail "the password shows as typed"
tm send-keys -t e2e Enter
wait_for '^data=abc$'
wait_for '^exited=0'

# The shell's screen is left as it was: the line printed before the box is
# still there, and what the program prints after shutDown follows it.
tm send-keys -t e2e "clear; echo line-before-the-box; $program --title Kept 'Kept'" Enter
wait_for '║ +Kept +║'
tm send-keys -t e2e Enter
wait_for '^result=10'
tm capture-pane -p -t e2e | grep -q '^line-before-the-box$' ||
    fail "the shell's screen was erased when the program ended"

expect_terminal_given_back
echo "msgbox e2e: ok"
