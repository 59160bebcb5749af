#!/usr/bin/env bash
# The demonstration's shell in a real terminal (tmux, 80x25), with a fake
# interpreter named by SHELL: the prompt without a line end, the
# interpreter's output, the program back afterwards whether the interpreter
# fails or cannot start at all, and the user screen showing what the shell
# left.
build=${1:?usage: demo_shell.sh BUILD_DIR}
program=$(cd "$build/demo" && pwd)/demo
[ -x "$program" ] || { echo "no demo program at $program" >&2; exit 1; }
source "$(dirname "$0")/common.sh"

keys() { tm send-keys -t e2e "$@"; }
cat >"$work/fake-shell" <<'SCRIPT'
#!/bin/sh
echo "fake shell ran with $# arguments"
read -r answer
echo "fake shell read $answer"
exit 3
SCRIPT
chmod +x "$work/fake-shell"

start_shell
keys "clear; env -u COMSPEC SHELL=$work/fake-shell $program; echo exited=\$?" Enter
wait_about
menu_pick M-d d
# The prompt has no line end: the interpreter's output follows on its line.
wait_for 'Type EXIT to return\.\.\.fake shell ran with 0 arguments'
keys "bye" Enter
wait_for 'Alt-X Exit'
tm capture-pane -p -t e2e | grep -q 'fake shell' && fail "the program's screen is not back"

# The user screen: what the shell left, until a key.
keys M-F5
wait_for 'fake shell read bye'
keys Enter
wait_for 'Alt-X Exit'
alt_x_ends_cleanly

# An interpreter that cannot start: the program comes back all the same.
keys "clear; env COMSPEC=$work/missing $program; echo exited=\$?" Enter
wait_about
menu_pick M-d d
wait_for 'Alt-X Exit'
wait_still
tm capture-pane -p -t e2e | sed -n 1p | grep -q 'Demo' || fail "no menu bar after the shell"
alt_x_ends_cleanly
echo "demo shell: ok"
