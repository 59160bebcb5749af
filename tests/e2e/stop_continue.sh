#!/usr/bin/env bash
# A stop from the shell (SIGTSTP, as a job-control stop sends it) gives the
# terminal back and really stops the program; `fg` takes the terminal again
# and repaints the whole screen, at the terminal's new size when it was
# resized meanwhile; the program still answers its keys.
source "$(dirname "$0")/common.sh" "$1" sample/tvsample

start_shell
tm send-keys -t e2e "clear; $program" Enter
wait_for 'Alt-X Exit'
pid=$(tm display-message -p -t e2e '#{pane_pid}')
pid=$(pgrep -P "$pid" -x tvsample) || fail "no program process"

kill -TSTP "$pid"
for ((i = 0; i < 50; i++)); do
    [[ $(ps -o stat= -p "$pid") == T* ]] && break
    sleep 0.1
done
[[ $(ps -o stat= -p "$pid") == T* ]] || fail "the program did not stop (state $(ps -o stat= -p "$pid"))"
wait_for 'Stopped'
expect_terminal_given_back

# The terminal is resized while the program is stopped (the resize signal
# goes to the shell then): fg repaints at the new size.
tm resize-window -t e2e -x 100 -y 30
tm send-keys -t e2e "clear; fg" Enter
wait_for 'Notes'
wait_for 'Welcome'
wait_row 30 'Alt-X Exit'
tm capture-pane -p -t e2e | sed -n 29p | grep -q '░\{100\}' || fail "the desk top does not reach column 100"
tm resize-window -t e2e -x 80 -y 25
wait_row 25 'Alt-X Exit'
[ "$(tm display-message -p -t e2e '#{alternate_on}')" = 1 ] || fail "no alternate screen after fg"
press F6 '╔.*Welcome'
press M-x '^e2e\$ *$'
tm send-keys -t e2e 'echo exited=$?' Enter
wait_for '^exited=0'
expect_terminal_given_back
echo "stop and continue e2e: ok"
