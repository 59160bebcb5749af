#!/usr/bin/env bash
# The demonstration's windows in a real terminal (tmux, 80x25): four
# exploding windows from the resource file open through the Views menu,
# Tile lays them out two by two with every frame edge intact, F5 zooms,
# Alt-F3 and a click on the close icon close one each, Close all empties the
# desk top and the menu bar is active again, and Alt-X leaves the terminal
# as it was.
build=${1:?usage: demo_windows.sh BUILD_DIR}
program=$(cd "$build" && pwd)/demo/demo
[ -x "$program" ] || { echo "no demo program at $program" >&2; exit 1; }
source "$(dirname "$0")/common.sh"

title='Exploding Window from a Resour'
windows() { tm capture-pane -p -t e2e | grep -o "$title" | wc -l; }
wait_windows() {
    local want=$1 i
    for ((i = 0; i < 100; i++)); do
        [ "$(windows)" -eq "$want" ] && return 0
        sleep 0.1
    done
    fail "expected $want windows, saw $(windows)"
}
open_window() {
    tm send-keys -t e2e M-v
    wait_for 'Exploding window from resource'
    tm send-keys -t e2e Down Enter
}

start_shell
tm send-keys -t e2e "clear; $program" Enter
wait_for 'Alt-X Exit'
wait_about
tm send-keys -t e2e Escape
for _ in 1 2 3 4; do
    open_window
    sleep 0.3
    wait_still # the opening animation
done

# Tile: two rows of two windows, 40 columns each; the left and right edges
# of every window stand on each of its inner rows.
tm send-keys -t e2e M-w
wait_for 'Tile'
tm send-keys -t e2e Enter
wait_windows 4
screen=$(tm capture-pane -p -t e2e)
for y in 3 4 5 6 7 8 9 10 14 15 16 17 18 19 20 21 22; do
    line=$(sed -n "${y}p" <<<"$screen")
    for x in 0 39 40 79; do
        ch=${line:$x:1}
        [[ $ch == "│" || $ch == "║" ]] || fail "row $y column $x shows '$ch', not a frame edge"
    done
done

# F5 zooms the active window over the whole desk top, F5 again restores it.
tm send-keys -t e2e F5
wait_for '^╔═\[■\]═+ Exploding Window from a Resource ═+\[↕\]═╗$'
tm send-keys -t e2e F5
wait_for '\[↑\]'

# Alt-F3 closes the active window (after its closing animation, during
# which its title is already cut short).
tm send-keys -t e2e M-F3
wait_windows 3
wait_still
# A click on the close icon of the active window closes it too.
pos=$(tm capture-pane -p -t e2e | grep -n '\[■\]' | head -1)
row=${pos%%:*}
line=${pos#*:}
prefix=${line%%\[■\]*}
col=$((${#prefix} + 2)) # the icon's middle, 1-based
tm send-keys -t e2e -l $'\e'"[<0;${col};${row}M"
tm send-keys -t e2e -l $'\e'"[<0;${col};${row}m"
wait_windows 2
wait_still

# Close all empties the desk top; the menu bar is active again.
tm send-keys -t e2e M-w
wait_for 'Close all'
tm send-keys -t e2e Down Down Enter
wait_windows 0
tm send-keys -t e2e M-x
wait_for 'Thank you for using this demo program\.'
wait_for '^e2e\$ *$'
expect_terminal_given_back
echo "demo windows e2e: ok"
