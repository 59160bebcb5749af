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
# run NAME: starts the example in the work directory.
run() { tm send-keys -t e2e "clear; cd $work && $examples/$1; echo exited=\$?" Enter; }
# on PATTERN KEYS...: once the screen shows PATTERN, types KEYS (tmux's names).
on() {
    wait_for "$1"
    shift
    tm send-keys -t e2e "$@"
}
# outcome PATTERN: the example printed PATTERN and ended with status 0.
outcome() {
    wait_for "$1"
    wait_for '^exited=0'
}

run message_boxes
on 'Hello from Korvane!' Enter
on 'Did you like the first box\?' Enter
outcome '^answer: yes$'

run input_box
on 'Number to call:' -l '5551234567'
on '\(555\) 123-4567' Enter
outcome '^calling \(555\) 123-4567$'

run thermometer
on 'Counting to 200' Enter
on 'Step [0-9]+ of 200' x
outcome '^stopped at [0-9]+ of 200$'

run typed_question
on '7 changes \(12.5 KB\) are not saved\.' Enter
on 'closes in 10 s' -l l
outcome '^keep: yes, next: 502$'

run typed_input
on 'Day of the meeting:' -l '24122026'
on '24/12/2026' Enter
on 'Password:' -l 'secret'
on '\*\*\*\*\*\*' Enter
outcome '^date: 24/12/2026, password: 6 characters$'

run typed_task
on 'Step [0-9]+ of 50 \(any key stops\)' x
on 'Stopped after [0-9]+ of 50 steps\.' Enter
outcome '^stopped at [0-9]+ of 50$'

run resource_box
on 'This box was read from a resource file' Enter
outcome '^result: 10 \(OK\)$'
[ -s "$work/boxes.rsc" ] || fail "no resource file written"

if [ -n "$prefix" ]; then
    tm send-keys -t e2e "clear; cd $work && $prefix/bin/korvane-demo; echo exited=\$?" Enter
    wait_about
    alt_x_ends_cleanly
fi

expect_terminal_given_back
echo "examples: ok"
