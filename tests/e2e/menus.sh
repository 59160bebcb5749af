#!/usr/bin/env bash
# The sample program's menu bar in a real terminal (tmux, 80x25): F10 and
# Enter open the Window box with its shortcut texts, Esc backs out one level
# at a time, a mouse click on the bar opens the box again, a nested submenu
# opens by its letter and closes alone, the settings dialog's check boxes
# follow Space, and Alt-W then the hot letter x of Exit ends the program.
source "$(dirname "$0")/common.sh" "$1" sample/tvsample

# Esc closes the open box, a second Esc the bar.
close_box_and_bar() {
    tm send-keys -t e2e Escape
    wait_gone 'Dialog\.\.\.'
    tm send-keys -t e2e Escape
    sleep 0.3
}

start_shell
tm send-keys -t e2e "clear; $program; echo exited=\$?" Enter
wait_for 'Alt-X Exit'

tm send-keys -t e2e F10
sleep 0.3
press Enter '│ Dialog\.\.\. +F2 │'
wait_for '│ Exit +Alt-X │'

# Esc closes the box but leaves the bar open: Enter opens the box again.
tm send-keys -t e2e Escape
wait_gone 'Dialog\.\.\.'
press Enter 'Dialog\.\.\.'
close_box_and_bar

# A click on the bar item (xterm mouse report, 1-based: column 4, row 1).
tm send-keys -t e2e -l $'\e[<0;4;1M'
tm send-keys -t e2e -l $'\e[<0;4;1m'
wait_for 'Dialog\.\.\.'
close_box_and_bar

# The nested palette box, then Esc closes it and leaves its parent open.
press M-o '│ Settings\.\.\. │'
press p '│ Black and white │'
tm send-keys -t e2e Escape
wait_gone 'Black and white'
tm capture-pane -p -t e2e | grep -q 'Settings\.\.\.' || fail "Esc closed more than the nested box"
press s '\[X\] Clock'
press Space '\[ \] Clock'
tm send-keys -t e2e Escape
wait_gone 'Clock'

press M-w 'Dialog\.\.\.'
press x '^exited=0'
echo "menus: ok"
