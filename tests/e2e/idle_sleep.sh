#!/usr/bin/env bash
# An idle program sleeps: a message box waiting for a key, the empty desk top
# of the sample and of the demonstration, and a gauge whose pipe says
# nothing are not woken while nothing happens (the kernel switches to them
# no more than once or twice over three seconds; polling would be 20 to 50
# times a second).
source "$(dirname "$0")/common.sh" "$1"
box=$(program_at cli/korvane-box)
sample=$(program_at sample/tvsample)
demo=$(program_at demo/demo)
start_shell

# Times the kernel has switched to the process so far.
switches() {
    awk '/^(non)?voluntary_ctxt_switches:/ { n += $2 } END { print n }' "/proc/$1/status"
}

# expect_asleep NAME PATTERN COMMAND [SETTLE]: runs COMMAND in the pane,
# waits for PATTERN on the screen (drawn by the program: not in the command
# line) and for SETTLE, then counts the wake-ups of the program over 3 s.
expect_asleep() {
    local name=$1 pattern=$2 command=$3 settle=${4:-true} pid before after
    rm -f "$work/pid" "$work/feeder"
    tm send-keys -t e2e "clear; $command" Enter
    wait_for "$pattern"
    "$settle"
    pid=$(cat "$work/pid")
    sleep 0.5 # what the last keys and the first picture still owe
    before=$(switches "$pid")
    sleep 3
    after=$(switches "$pid")
    [ $((after - before)) -le 2 ] || fail "$name woke up $((after - before)) times in 3 s"
    kill "$pid"
    [ -f "$work/feeder" ] && kill "$(cat "$work/feeder")"
    wait_for '^done'
}

expect_asleep "a message box" '║ +Nothing happens' \
    "sh -c 'echo \$\$ > $work/pid; exec $box --msgbox \"Nothing happens\" 8 30'; echo done"
expect_asleep "the empty desk top" 'Alt-X' \
    "sh -c 'echo \$\$ > $work/pid; exec $sample'; echo done"
# The demonstration once its About box has gone by itself: the menu bar is
# active over the empty desk top.
expect_asleep "the demonstration's empty desk top" 'Alt-X' \
    "sh -c 'echo \$\$ > $work/pid; exec $demo'; echo done" wait_about
expect_asleep "a gauge on a silent pipe" '║ +Waiting' \
    "sh -c 'echo \$\$ > $work/feeder; exec sleep 60' | sh -c 'echo \$\$ > $work/pid; exec $box --gauge Waiting 8 40 10'; echo done"
echo "PASS"
