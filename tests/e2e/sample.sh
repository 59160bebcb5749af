#!/usr/bin/env bash
# The sample program in a real terminal (tmux, 80x25): it starts and shows its
# two windows, follows a resize, F6 makes the other window active, the dialog
# takes a name, Alt-X quits, and the terminal is left as it was found (shell
# prompt back, normal screen, cursor shown, terminal modes unchanged).
set -euo pipefail

build=${1:?usage: sample.sh BUILD_DIR}
program=$(cd "$build" && pwd)/sample/tvsample
[ -x "$program" ] || { echo "no sample program at $program" >&2; exit 1; }

server="tvsample-e2e-$$"
work=$(mktemp -d)
tm() { tmux -L "$server" -f /dev/null "$@"; }
cleanup() {
    tm kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "---- screen:" >&2
    tm capture-pane -p -t e2e >&2 || true
    exit 1
}

# wait_for PATTERN [SECONDS]: until the screen shows PATTERN (grep -E).
wait_for() {
    local pattern=$1 limit=${2:-10} i
    for ((i = 0; i < limit * 10; i++)); do
        tm capture-pane -p -t e2e | grep -Eq -- "$pattern" && return 0
        sleep 0.1
    done
    fail "the screen never showed: $pattern"
}

# pane_state: what tmux knows of the terminal's modes.
pane_state() {
    tm display-message -p -t e2e \
        'alt=#{alternate_on} cursor=#{cursor_flag} keypad=#{keypad_flag} mouse=#{mouse_any_flag}'
}

tm new-session -d -s e2e -x 80 -y 25 "env PS1='e2e\$ ' bash --norc --noprofile"
tm send-keys -t e2e "stty -a > $work/stty.before; echo ready" Enter
wait_for '^ready'
before=$(pane_state)

tm send-keys -t e2e "clear; $program; echo exited=\$?" Enter

# Both windows, and the status line.
wait_for 'Welcome'
wait_for 'Notes'
wait_for 'Alt-X Exit'
screen=$(tm capture-pane -p -t e2e)
# The window inserted last (Notes) is active: double lines; Welcome is passive.
echo "$screen" | grep -q '╔.*Notes' || fail "Notes is not the active window"
echo "$screen" | grep -q '┌.*Welcome' || fail "Welcome is not passive"
[ "$(tm display-message -p -t e2e '#{alternate_on}')" = 1 ] || fail "no alternate screen while running"

# A resize of the terminal redraws the program at the new size.
tm resize-window -t e2e -x 100 -y 30
for ((i = 0; i < 50; i++)); do
    bottom=$(tm capture-pane -p -t e2e | sed -n 30p)
    [[ $bottom == *"Alt-X Exit"* ]] && break
    sleep 0.1
done
[[ $bottom == *"Alt-X Exit"* ]] || fail "no status line on row 30 after the resize"
tm capture-pane -p -t e2e | sed -n 29p | grep -q '░\{100\}' || fail "the desk top does not reach column 100"
tm resize-window -t e2e -x 80 -y 25
wait_for '^ Alt-X Exit'

# A key reacts: F6 brings the other window to the front.
tm send-keys -t e2e F6
wait_for '╔.*Welcome'

# The dialog: type a name, Enter presses the default button, the name shows.
tm send-keys -t e2e F2
wait_for 'Your name'
tm send-keys -t e2e -l 'Ada'
tm send-keys -t e2e Enter
wait_for 'Name: Ada'

# Alt-X quits with status 0, back at the shell.
tm send-keys -t e2e M-x
wait_for '^exited=0'

tm send-keys -t e2e "stty -a > $work/stty.after; echo checked" Enter
wait_for '^checked'
after=$(pane_state)
[ "$before" = "$after" ] || fail "terminal modes changed: before [$before] after [$after]"
echo "$after" | grep -q 'alt=0 cursor=1' || fail "not back on the normal screen with a cursor: $after"
diff "$work/stty.before" "$work/stty.after" >&2 || fail "stty settings changed"
echo "sample e2e: ok"
