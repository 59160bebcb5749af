#!/usr/bin/env bash
# Every command of the demonstration's menu bar in a real terminal (tmux,
# 80x25), once by its menu and once by its shortcut where it has one: each
# shows what it should and is closed again, then Alt-X ends the program with
# its report and the terminal as it was.
build=${1:?usage: demo_commands.sh BUILD_DIR}
program=$(cd "$build/demo" && pwd)/demo
[ -x "$program" ] || { echo "no demo program at $program" >&2; exit 1; }
source "$(dirname "$0")/common.sh"

keys() { tm send-keys -t e2e "$@"; }
# box PATTERN KEY...: waits for PATTERN, then types the keys that close it.
box() {
    local pattern=$1
    shift
    wait_for "$pattern"
    wait_still
    keys "$@"
}

start_shell
cd "$work"
# The configuration file goes to the scratch folder.
keys "clear; $program /C$work/demo.CFG; echo exited=\$?" Enter
wait_about

# ---- Demo
menu_pick M-d a
wait_about
for open in "menu_pick M-d b" "keys F9"; do
    $open
    box 'A Simple Button Menu' Escape
    wait_gone 'A Simple Button Menu'
done
menu_pick M-d f
box '10 10 20 36 40 0x32 0X3C' Enter
wait_gone '0X3C'
menu_pick M-d m
box 'Message Box Parameters' Enter
box 'This is Line #1' Enter
box 'Message Dialog returned 10' Enter
box 'Message Box Parameters' Escape
wait_gone 'Message Box Parameters'
menu_pick M-d c
box 'Message lines' Escape
wait_gone 'Message lines'
for open in "menu_pick M-d u" "keys M-F5"; do
    $open
    # The cleared normal screen until a key is pressed.
    wait_gone 'Alt-X Exit'
    keys Enter
    wait_for 'Alt-X Exit'
done

# ---- Boxes
menu_pick M-b i
box 'Last time it was: Initial Data' Escape
box 'Test Input Box with Validator' Escape
wait_gone 'Test Input Box'
menu_pick M-b m
box 'This message box was loaded' Enter
wait_gone 'This message box was loaded'
menu_pick M-b s
box 'Stream Input Box' Escape
box 'Stream Input Box with Validator' Escape
wait_gone 'Stream Input Box'

# ---- Views: the thermometers (a key closes the clocks)
menu_pick M-v t
box 'TThermometer Bar Options' Escape
wait_gone 'TThermometer Bar Options'
for clock in i w; do
    menu_pick M-v $clock
    wait_for 'Time thermometers \(HH:MM:SS\.hh\)'
    sleep 0.5 # the clock runs: no still screen to wait for
    keys x
    wait_gone 'Time thermometers \(HH'
done
menu_pick M-v d
box 'Directory Listing' Escape
wait_gone 'Directory Listing'

# ---- Views: the exploding windows, then the Window menu on them
# Windows of random size: their text shows, their title may be cut.
menu_pick M-v e
wait_for 'This is a test\.'
wait_still
keys F8
wait_still
menu_pick M-w t
wait_still
[ "$(tm capture-pane -p -t e2e | grep -o 'This is a test\.' | wc -l)" -eq 2 ] ||
    fail "F8 opened no second window"
menu_pick M-v r
wait_for 'Exploding Window from a Resource'
wait_still

menu_pick M-w t
wait_still
menu_pick M-w a
wait_still
for zoom in "menu_pick M-w z" "keys F5"; do
    $zoom
    wait_still
done
for next in "menu_pick M-w n" "keys F6"; do
    $next
    wait_still
done
# Alt-F3 closes one, Close in the menu another; tiled, one is left.
keys M-F3
wait_still
menu_pick M-w c
wait_still
menu_pick M-w t
wait_still
[ "$(tm capture-pane -p -t e2e | grep -oE 'This is a test|Close it with' | wc -l)" -eq 1 ] ||
    fail "Alt-F3 and Close did not close two of the three windows"
menu_pick M-w l
wait_gone 'This is a test|Close it with'

# ---- Options
menu_pick M-o c
box 'Colors' Escape
wait_gone 'Colors'
for next in "menu_pick M-o n" "keys F7"; do
    before=$(tm capture-pane -e -p -t e2e | sed -n 2p)
    $next
    sleep 0.5
    [ "$(tm capture-pane -e -p -t e2e | sed -n 2p)" != "$before" ] || fail "the palette stayed"
done
keys F7 F7 # back to the first palette
menu_pick M-o r
wait_for 'Alt-X Exit'
for toggle in "menu_pick M-o t" "keys M-F9"; do
    $toggle
    wait_for 'Alt-X Exit'
done
for load in "menu_pick M-o l" "keys F3"; do
    $load
    box 'Load Configuration' Escape
    wait_gone 'Load Configuration'
done
for save in "menu_pick M-o s" "keys F2"; do
    $save
    box 'Save Configuration' Escape
    wait_gone 'Save Configuration'
done
[ ! -e "$work/demo.CFG" ] || fail "a cancelled save wrote the file"
keys F2
box 'Save Configuration' Enter
wait_gone 'Save Configuration'
for ((i = 0; i < 50; i++)); do [ -s "$work/demo.CFG" ] && break; sleep 0.1; done
[ "$(stat -c %s "$work/demo.CFG")" -eq 640 ] || fail "no configuration file saved"

# ---- Exit, by the menu
menu_pick M-d x
wait_for '^Thank you for using this demo program\.'
wait_for '^exited=0'
expect_terminal_given_back
echo "demo commands: ok"
