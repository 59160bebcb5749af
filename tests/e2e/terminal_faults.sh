#!/usr/bin/env bash
# The terminal given back whatever happened: an interpreter started from the
# demonstration and killed at a raw prompt leaves nothing behind at the end,
# and every signal whose default action ends a program restores the terminal
# before the program ends.
source "$(dirname "$0")/common.sh" "$1"
demo=$(program_at demo/demo)
sample=$(program_at sample/tvsample)
start_shell

# An interpreter that takes the terminal raw, as a line editor does at its
# prompt, and is then killed.
cat >"$work/raw-shell" <<'SHELL'
#!/bin/sh
stty -icanon -echo -icrnl
echo "raw prompt"
exec sleep 600
SHELL
chmod +x "$work/raw-shell"
tm send-keys -t e2e "clear; SHELL=$work/raw-shell $demo; echo exited=\$?" Enter
wait_for 'Alt-X Exit'
wait_about
tm send-keys -t e2e M-d
wait_for 'DOS shell'
tm send-keys -t e2e d
wait_for 'raw prompt'
pane=$(tm display-message -p -t e2e '#{pane_pid}')
demo_pid=$(pgrep -P "$pane" -x demo) || fail "no demo process"
shell_pid=$(pgrep -P "$demo_pid") || fail "no interpreter under the demo"
kill -KILL "$shell_pid"
wait_for 'Alt-X Exit'
tm send-keys -t e2e M-x
wait_for '^exited=0'
expect_terminal_given_back

# Signals outside the usual set of terminations and crashes.
for sig in USR1 USR2 ALRM VTALRM PROF XCPU XFSZ TRAP SYS STKFLT PWR PIPE; do
    tm send-keys -t e2e clear Enter
    wait_gone '^ended='
    tm send-keys -t e2e "clear; $sample; echo ended=\$?" Enter
    wait_for 'Alt-X Exit'
    pid=$(pgrep -P "$pane" -x tvsample) || fail "no sample process"
    kill -"$sig" "$pid"
    wait_for '^ended=1[0-9][0-9]'
    expect_terminal_given_back
done
echo "PASS"
