#!/usr/bin/env bash
# The shell started from the demo's menu, in a terminal with job control: an
# interactive shell puts itself in front on the terminal. Killed from
# elsewhere, it must not leave the demo stopped (SIGTTOU) at its next write:
# the demo takes the terminal back and goes on. And the demo ended by SIGTERM
# or SIGHUP while the shell runs takes the shell with it instead of leaving
# it on the terminal without its parent.
build=${1:?usage: shell_terminal.sh BUILD_DIR}
program=$(cd "$build" && pwd)/demo/demo
[ -x "$program" ] || { echo "no demo program at $program" >&2; exit 1; }
source "$(dirname "$0")/common.sh"

demo_pid=
shell_pid=
# open_shell: starts the demo and opens its shell from the Demo menu; sets
# demo_pid and shell_pid.
open_shell() {
    tm send-keys -t e2e "clear; SHELL=/bin/sh $program" Enter
    wait_for 'Alt-X Exit'
    wait_about
    tm send-keys -t e2e M-d
    wait_for 'DOS shell'
    tm send-keys -t e2e d
    wait_for 'Type EXIT to return'
    local pane i
    pane=$(tm display-message -p -t e2e '#{pane_pid}')
    demo_pid=$(pgrep -P "$pane" -x demo) || fail "no demo process"
    for ((i = 0; i < 50; i++)); do
        shell_pid=$(pgrep -P "$demo_pid") && break
        sleep 0.1
    done
    [ -n "$shell_pid" ] || fail "no shell under the demo"
    # In front on the terminal, as an interactive shell puts itself.
    for ((i = 0; i < 50; i++)); do
        [[ $(ps -o stat= -p "$shell_pid") == *+* ]] && return 0
        sleep 0.1
    done
    fail "the shell never took the terminal"
}

# gone PID: true once the process has ended (a zombie counts as ended).
gone() {
    local i state
    for ((i = 0; i < 50; i++)); do
        state=$(ps -o stat= -p "$1" || true)
        [[ -z $state || $state == Z* ]] && return 0
        sleep 0.1
    done
    return 1
}

start_shell

# The shell killed from elsewhere: the demo comes back and still answers.
open_shell
kill -KILL "$shell_pid"
wait_for 'Alt-X Exit'
[[ $(ps -o stat= -p "$demo_pid") != T* ]] || fail "the demo was left stopped"
tm send-keys -t e2e M-x
wait_for '^Thank you for using this demo program\.'
tm send-keys -t e2e 'echo exited=$?' Enter
wait_for '^exited=0'
expect_terminal_given_back

# The demo ended while the shell runs: the shell ends too.
for sig in TERM HUP; do
    tm send-keys -t e2e clear Enter
    open_shell
    kill -"$sig" "$demo_pid"
    gone "$demo_pid" || fail "the demo did not end on SIG$sig"
    gone "$shell_pid" || fail "the shell outlived the demo ended by SIG$sig"
    tm send-keys -t e2e 'echo after=$?' Enter
    wait_for '^after=1[0-9][0-9]'
    expect_terminal_given_back
done
echo "shell and terminal e2e: ok"
