#!/usr/bin/env bash
# The sample program in a real terminal (tmux, 80x25): it starts and shows its
# two windows, follows a resize, F6 makes the other window active, the dialog
# takes a name, Alt-X quits, and the terminal is left as it was found (shell
# prompt back, normal screen, cursor shown, terminal modes unchanged).
source "$(dirname "$0")/common.sh" "$1" sample/tvsample

start_shell
tm send-keys -t e2e "clear; $program; echo exited=\$?" Enter

# Both windows, and the status line.
wait_for 'Welcome'
wait_for 'Notes'
wait_for 'Alt-X Exit'
screen=$(tm capture-pane -p -t e2e)
# The window inserted last (Notes) is active: double lines; Welcome is passive.
echo "$screen" | grep -q '╔.*Notes' || fail "Notes is not the active window"
echo "$screen" | grep -q '┌.*Welcome' || fail "Welcome is not passive"
[ "$(tm display-message -p -t e2e '#{alternate_on}')" = 1 ] || fail "no alternate screen while running"

# A resize of the terminal redraws the program at the new size.
tm resize-window -t e2e -x 100 -y 30
wait_row 30 'Alt-X Exit' 5
tm capture-pane -p -t e2e | sed -n 29p | grep -q '░\{100\}' || fail "the desk top does not reach column 100"
tm resize-window -t e2e -x 80 -y 25
wait_for '^ Alt-X Exit'

# A key reacts: F6 brings the other window to the front.
press F6 '╔.*Welcome'

# The dialog: type a name, Enter presses the default button, the name shows.
press F2 'Your name'
tm send-keys -t e2e -l 'Ada'
press Enter 'Name: Ada'

# Alt-X quits with status 0, back at the shell.
alt_x_ends_cleanly
echo "sample e2e: ok"
