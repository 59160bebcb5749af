#!/usr/bin/env bash
# The demonstration's own boxes in a real terminal (tmux, 80x25): a plain
# argument gets its error box at start-up, each closed before the next, over
# the drawn screen; F1 shows the help context; a configuration file that is
# no configuration file is reported with its name (a '%' in it shown as it
# is) and the program runs on with Alt-X.
build=${1:?usage: demo_boxes.sh BUILD_DIR}
program=$(cd "$build/demo" && pwd)/demo
[ -x "$program" ] || { echo "no demo program at $program" >&2; exit 1; }
source "$(dirname "$0")/common.sh"

start_shell
tm send-keys -t e2e "clear; $program FOO /MC bar; echo exited=\$?" Enter
wait_for 'Invalid command line parameter: FOO'
tm capture-pane -p -t e2e | grep -q 'parameter: bar' && fail "both boxes at once"
tm capture-pane -p -t e2e | sed -n 25p | grep -q 'Alt-X' || fail "no status line behind the box"
tm send-keys -t e2e Escape
wait_for 'Invalid command line parameter: bar'
tm send-keys -t e2e Escape
for ((i = 0; i < 50; i++)); do
    tm capture-pane -p -t e2e | grep -q 'Invalid command' || break
    sleep 0.1
done
tm capture-pane -p -t e2e | grep -q 'Invalid command' && fail "the error box stayed"
wait_about

tm send-keys -t e2e F1
wait_for 'The current help context is [0-9]+'
tm send-keys -t e2e Enter
tm send-keys -t e2e M-x
wait_for '^exited=0'

# A short file under a name with a '%' in it.
printf 'not a configuration' >"$work/a%s%n.CFG"
tm send-keys -t e2e "clear; $program '/C$work/a%s%n.CFG'; echo exited=\$?" Enter
wait_for "Invalid configuration file: .*a%s%n\\.CFG"
tm capture-pane -p -t e2e | sed -n 1p | grep -q 'Demo' || fail "no menu bar behind the box"
tm send-keys -t e2e Escape
for ((i = 0; i < 50; i++)); do
    tm capture-pane -p -t e2e | grep -q 'Invalid configuration' || break
    sleep 0.1
done
wait_about
tm send-keys -t e2e M-x
wait_for '^exited=0'
expect_terminal_given_back
echo "demo boxes: ok"
