# Shared by the end-to-end scripts: a private tmux server, a shell in an
# 80x25 pane, and helpers to wait for the screen and read the terminal state.
# Source it with the build directory and the program the test drives, which
# sets `build` and `program`:
#   source "$(dirname "$0")/common.sh" "$1" sample/tvsample
# (or after setting `build`, with no arguments).
set -euo pipefail
build=${build:-${1:?usage: $(basename "$0") BUILD_DIR}}

server="korvane-e2e-$$"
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

# program_at PATH: the program built at PATH under the build directory; the
# test ends when it has not been built.
program_at() {
    local program
    program=$(cd "$build" && pwd)/$1
    [ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }
    echo "$program"
}

if [ $# -ge 2 ]; then
    program=$(program_at "$2")
fi

# start_shell [COLS ROWS]: an interactive shell (with job control) in a pane.
# On a busy machine the tmux server can exit before it answers ("server
# exited unexpectedly"): the start counts only once the shell in the pane has
# answered, and is tried once more from a fresh server.
start_shell() {
    local attempt
    for attempt in 1 2; do
        if tm new-session -d -s e2e -x "${1:-80}" -y "${2:-25}" \
            "env -u NO_COLOR -u KORVANE_REDUCED_MOTION PS1='e2e\$ ' TERM=xterm-256color bash --norc --noprofile -i" \
            2>"$work/tmux.err" && shell_answers; then
            return 0
        fi
        tm kill-server 2>/dev/null || true
        sleep 1
    done
    echo "FAIL: tmux did not start: $(cat "$work/tmux.err")" >&2
    exit 1
}

# shell_answers: the new pane's shell has saved the terminal's settings and
# said so, within 20 seconds.
shell_answers() {
    local i
    for ((i = 0; i < 50; i++)); do
        tm has-session -t e2e 2>/dev/null && break
        sleep 0.1
    done
    tm send-keys -t e2e "stty -a > $work/stty.before; echo ready" Enter 2>/dev/null || return 1
    for ((i = 0; i < 200; i++)); do
        tm capture-pane -p -t e2e 2>/dev/null | grep -q '^ready' && return 0
        sleep 0.1
    done
    return 1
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

# press KEY PATTERN: sends KEY (a tmux key name) and waits until the screen
# shows PATTERN.
press() {
    tm send-keys -t e2e "$1"
    wait_for "$2"
}

# wait_gone PATTERN [SECONDS]: until the screen no longer shows PATTERN.
wait_gone() {
    local pattern=$1 limit=${2:-10} i
    for ((i = 0; i < limit * 10; i++)); do
        tm capture-pane -p -t e2e | grep -Eq -- "$pattern" || return 0
        sleep 0.1
    done
    fail "the screen still shows: $pattern"
}

# cleared: after typing "clear; COMMAND", until the clear has run, so that
# what the test waits for next is drawn by COMMAND and not read from the
# echo of its own command line (a key sent then would reach the program
# before it has taken the terminal, as a line feed).
cleared() {
    wait_gone '^e2e\$ clear;'
}

# wait_row ROW PATTERN [SECONDS]: until row ROW (1-based) shows PATTERN.
wait_row() {
    local row=$1 pattern=$2 limit=${3:-10} i
    for ((i = 0; i < limit * 10; i++)); do
        tm capture-pane -p -t e2e | sed -n "${row}p" | grep -Eq -- "$pattern" && return 0
        sleep 0.1
    done
    fail "row $row never showed: $pattern"
}

# menu_pick ALT-KEY LETTER: opens a menu of the bar by its key and picks an
# item by its hot letter.
menu_pick() {
    tm send-keys -t e2e "$1"
    sleep 0.2
    tm send-keys -t e2e "$2"
}

# wait_about: the About box the demonstration shows at start, until it has
# gone by itself (it takes no key and goes after 4 seconds).
wait_about() {
    wait_for 'Korvane Library Version'
    local i
    for ((i = 0; i < 100; i++)); do
        tm capture-pane -p -t e2e | grep -q 'Korvane Library Version' || return 0
        sleep 0.1
    done
    fail "the About box did not go away"
}

# pane_state: what tmux knows of the terminal's modes.
pane_state() {
    tm display-message -p -t e2e \
        'alt=#{alternate_on} cursor=#{cursor_flag} keypad=#{keypad_flag} mouse=#{mouse_any_flag}'
}

# expect_terminal_given_back: normal screen, cursor shown, mouse off, and the
# line settings the shell had before (its size aside).
expect_terminal_given_back() {
    local state
    state=$(pane_state)
    [[ $state == "alt=0 cursor=1 keypad=0 mouse=0" ]] || fail "terminal modes left: $state"
    # A token of its own each time: a second check must not take the first
    # one's answer, still on the screen, for its own.
    local token="checked-$RANDOM$RANDOM"
    tm send-keys -t e2e "stty -a > $work/stty.after; echo $token" Enter
    wait_for "^$token"
    # The size is the terminal's own, and a script may have resized it.
    diff <(sed 's/rows [0-9]*; columns [0-9]*;//' "$work/stty.before") \
        <(sed 's/rows [0-9]*; columns [0-9]*;//' "$work/stty.after") >&2 ||
        fail "stty settings changed"
}

# wait_still [SECONDS]: until the screen stops changing (an animation ended):
# two captures 0.3 s apart are the same.
wait_still() {
    local limit=${1:-10} i before after
    before=$(tm capture-pane -p -t e2e)
    for ((i = 0; i < limit * 10 / 3; i++)); do
        sleep 0.3
        after=$(tm capture-pane -p -t e2e)
        [ "$before" = "$after" ] && return 0
        before=$after
    done
    fail "the screen never came to rest"
}

# alt_x_ends_cleanly: Alt-X ends the program, which was started with
# `; echo exited=$?` after it, with status 0, and the terminal is given back.
alt_x_ends_cleanly() {
    tm send-keys -t e2e M-x
    wait_for '^exited=0'
    expect_terminal_given_back
}
