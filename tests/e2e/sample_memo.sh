#!/usr/bin/env bash
# The sample program's memo in a real terminal: lines typed into it (Enter
# is a new line there, Tab moves on to the buttons) are the dialog's data,
# and the memo shows them again the next time it opens.
source "$(dirname "$0")/common.sh" "$1" sample/tvsample

start_shell
tm send-keys -t e2e "clear; $program; echo exited=\$?" Enter
wait_for 'Alt-X Exit'

press M-v 'Change directory'
press m '═ Memo ═'
tm send-keys -t e2e -l 'first line'
tm send-keys -t e2e Enter
tm send-keys -t e2e -l 'späte'
wait_for '║ +späte'
# Tab leaves the memo for the OK button; Enter presses it.
tm send-keys -t e2e Tab
press Enter 'Memo: 17 bytes'

# Opened again, the memo holds the text.
press M-v 'Change directory'
press m '═ Memo ═'
wait_for '║ +first line'
wait_for '║ +späte'
press Escape 'Notes'

alt_x_ends_cleanly
echo "sample memo e2e: ok"
