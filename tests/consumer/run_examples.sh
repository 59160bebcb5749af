#!/usr/bin/env bash
# Runs each example program built in DIR in a terminal (tmux, 80x25): it
# shows its box, a scripted key ends it, and it prints its outcome. With a
# PREFIX, the demonstration installed there starts with its resource file
# and ends on Alt-X.
#   run_examples.sh DIR [PREFIX]
examples=$(cd "${1:?usage: run_examples.sh DIR [PREFIX]}" && pwd)
prefix=${2:-}
source "$(dirname "$0")/../e2e/common.sh" "$examples"

start_shell
# run NAME: starts the example, which then prints its outcome and exited=0.
run() { tm send-keys -t e2e "clear; cd $work && $examples/$1; echo exited=\$?" Enter; }

run message_boxes
wait_for 'Hello from Korvane!'
tm send-keys -t e2e Enter
wait_for 'Did you like the first box\?'
tm send-keys -t e2e Enter
wait_for '^answer: yes$'
wait_for '^exited=0'

run input_box
wait_for 'Number to call:'
tm send-keys -t e2e -l '5551234567'
wait_for '\(555\) 123-4567'
tm send-keys -t e2e Enter
wait_for '^calling \(555\) 123-4567$'
wait_for '^exited=0'

run thermometer
wait_for 'Counting to 200'
tm send-keys -t e2e Enter
wait_for 'Step [0-9]+ of 200'
tm send-keys -t e2e x
wait_for '^stopped at [0-9]+ of 200$'
wait_for '^exited=0'

run resource_box
wait_for 'This box was read from a resource file'
tm send-keys -t e2e Enter
wait_for '^result: 10 \(OK\)$'
wait_for '^exited=0'
[ -s "$work/boxes.rsc" ] || fail "no resource file written"

if [ -n "$prefix" ]; then
    tm send-keys -t e2e "clear; cd $work && $prefix/bin/korvane-demo; echo exited=\$?" Enter
    wait_about
    alt_x_ends_cleanly
fi

expect_terminal_given_back
echo "examples: ok"
