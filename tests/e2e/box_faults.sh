#!/usr/bin/env bash
# korvane-box where things go wrong around it: an answer that cannot be
# written is an error (255) with a message, never success.
source "$(dirname "$0")/common.sh" "$1" cli/korvane-box
start_shell

# run REDIRECTIONS ARGS...: runs the tool with REDIRECTIONS (a string for
# the shell), its errors in $work/err, and shows "status=N" when it ends.
run() {
    local redirections=$1 args
    shift
    printf -v args '%q ' "$@"
    tm send-keys -t e2e clear Enter
    wait_gone '^status='
    tm send-keys -t e2e "clear; $program $args 2>$work/err $redirections; echo status=\$?" Enter
}
expect_status() {
    wait_for "^status=$1\$" "${2:-10}"
}
expect_error() {
    grep -q -- "$1" "$work/err" || fail "no '$1' in: $(cat "$work/err")"
}

# The answer lost: a full device, a closed --output-fd, a reader that is gone.
run '>/dev/full' --inputbox "Name:" 0 0 Ada --stdout
wait_for 'Name:'
tm send-keys -t e2e Enter
expect_status 255
expect_error 'cannot write the answer'
run '3>&-' --inputbox "Name:" 0 0 Ada --output-fd 3
wait_for 'Name:'
tm send-keys -t e2e Enter
expect_status 255
run '| (exec 0<&-; sleep 0.1); (exit ${PIPESTATUS[0]})' --inputbox "Name:" 0 0 Ada --stdout
wait_for 'Name:'
sleep 0.3
tm send-keys -t e2e Enter
expect_status 255
expect_error 'cannot write the answer'
echo "PASS"
