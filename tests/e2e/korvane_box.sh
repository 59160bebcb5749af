#!/usr/bin/env bash
# korvane-box in a real terminal (tmux): its exit statuses and output, and
# what only it has: a time-out that typing restarts and that ends with 5,
# caller buttons, a picture refusing a bad input, a history file offered on
# the next run, a gauge stopped by a key, a dialog from a resource file,
# bad arguments (2) and a box too large for a 40 x 12 terminal (3).
source "$(dirname "$0")/common.sh" "$1" cli/korvane-box
start_shell

# run ARGS...: starts the tool with its output in $work/out, and its status
# shown on the screen as "status=N" when it ends.
# fresh: an empty screen, so that no status of an earlier run is read.
fresh() {
    tm send-keys -t e2e clear Enter
    wait_gone '^status='
}
run() {
    fresh
    local args
    printf -v args '%q ' "$@"
    tm send-keys -t e2e "clear; $program $args 2>$work/out; echo status=\$?" Enter
    cleared
}
expect_status() {
    wait_for "^status=$1\$" "${2:-10}"
}
expect_output() {
    [ "$(cat "$work/out")" = "$1" ] || fail "output '$(cat "$work/out")', not '$1'"
}

# Statuses: OK 0, No 1, Esc 255, and DIALOG_OK changing the first.
run --yesno "Go on?" 0 0
wait_for 'Go on\?'
tm send-keys -t e2e Enter
expect_status 0
run --yesno "Go on?" 0 0
wait_for 'Go on\?'
tm send-keys -t e2e n
expect_status 1
run --msgbox "Read this" 0 0
wait_for 'Read this'
tm send-keys -t e2e Escape
expect_status 255
fresh
tm send-keys -t e2e "clear; DIALOG_OK=42 $program --msgbox Hello 0 0; echo status=\$?" Enter
cleared
wait_for 'Hello'
tm send-keys -t e2e Enter
expect_status 42

# An info box ends at once and stays on the shell's screen.
run --infobox "Copying files" 0 0
expect_status 0
wait_for '║ +Copying files +║'
[ "$(pane_state)" = "alt=0 cursor=1 keypad=0 mouse=0" ] || fail "info box left: $(pane_state)"

# An input box: what is typed after the initial text is the output.
run --inputbox "Name:" 0 40 Ada
wait_for 'Name:'
tm send-keys -t e2e -l ' Lovelace'
wait_for 'Ada Lovelace'
tm send-keys -t e2e Enter
expect_status 0
expect_output 'Ada Lovelace'

# A time-out of 2 s that typing keeps restarting: still open after 3 s of
# typing, then closed with dialog's status, 255, once the typing stops.
run --timeout 2 --inputbox "Hurry:" 0 0
wait_for 'Hurry:'
for k in a b c d e f; do
    tm send-keys -t e2e "$k"
    sleep 0.5
done
tm capture-pane -p -t e2e | grep -q 'Hurry:' || fail "the box closed while the user typed"
expect_status 255 5

# Caller buttons end the tool with their own statuses.
run --buttons "~S~ave:0,Save ~a~s:7,~Q~uit:9" --msgbox "Changed" 0 0
wait_for 'Save as'
tm send-keys -t e2e a
expect_status 7

# A picture: letters are refused where it asks for digits, and its
# literals are filled in.
run --picture '###-####' --inputbox "Phone:" 0 0
wait_for 'Phone:'
tm send-keys -t e2e -l 'x5551234'
wait_for '555-1234'
tm send-keys -t e2e Enter
expect_status 0
expect_output '555-1234'

# A history file: written by one run, offered by the next (Down opens it).
history=$work/names
run --history "$history" --inputbox "Who:" 0 0
wait_for 'Who:'
tm send-keys -t e2e -l 'Grace'
tm send-keys -t e2e Enter
expect_status 0
[ "$(cat "$history")" = Grace ] || fail "the history file holds '$(cat "$history")'"
run --history "$history" --inputbox "Who:" 0 0
wait_for 'Who:'
tm send-keys -t e2e Down
wait_for '║ *Grace' 5

tm send-keys -t e2e Escape Escape
expect_status 255

# A gauge fed to 100 ends with 0; a key stops one still being fed, with the
# cancel status, and its writer sees the pipe closed.
fresh
tm send-keys -t e2e "clear; for i in 20 60 100; do echo \$i; sleep 0.2; done | $program --gauge Working 0 0; echo status=\$?" Enter
cleared
expect_status 0
fresh
tm send-keys -t e2e "clear; (for i in \$(seq 1 100); do echo \$i || exit; sleep 0.2; done; echo fed-all >&2) | $program --gauge Slow 0 0; echo status=\$?" Enter
cleared
wait_for 'Slow'
tm send-keys -t e2e x
expect_status 1
sleep 0.5
tm capture-pane -p -t e2e | grep -q 'fed-all' && fail "the gauge's writer went on after the key"

# A dialog stored in a resource file: its closing command is the output
# (cmOK, 10); a key the file lacks is a bad argument.
resources=$(cd "$build" && pwd)/demo/demo.RSC
run --resource "$resources" --key StrmMsgBox
wait_for 'This message box was loaded'
tm send-keys -t e2e Enter
expect_status 0
expect_output 10
run --resource "$resources" --key Missing
expect_status 2
expect_output "korvane-box: --key: no dialog under 'Missing' in '$resources'"

# Bad arguments: status 2 and the argument named.
fresh
tm send-keys -t e2e "clear; $program --msgbox text ten 0; echo status=\$?" Enter
cleared
expect_status 2
wait_for "HEIGHT 'ten' is not a number"

expect_terminal_given_back

# A 40 x 12 terminal: a box of 20 rows does not fit, and the size is told.
tm resize-window -t e2e -x 40 -y 12
fresh
tm send-keys -t e2e "clear; $program --msgbox text 20 30; echo status=\$?" Enter
cleared
expect_status 3
wait_for 'needs 30 x 20'
echo "korvane-box e2e: ok"
