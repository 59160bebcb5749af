#!/usr/bin/env bash
# korvane-box where things go wrong around it: an answer that cannot be
# written is an error (255) with a message, never success.
source "$(dirname "$0")/common.sh" "$1" cli/korvane-box
start_shell

# run REDIRECTIONS ARGS...: runs the tool with REDIRECTIONS (a string for
# the shell), its errors in $work/err, and shows "status=N" when it ends.
run() {
    local redirections=$1 args
    shift
    printf -v args '%q ' "$@"
    tm send-keys -t e2e clear Enter
    wait_gone '^status='
    tm send-keys -t e2e "clear; $program $args 2>$work/err $redirections; echo status=\$?" Enter
    cleared
}
expect_status() {
    wait_for "^status=$1\$" "${2:-10}"
}
expect_error() {
    grep -qF -- "$1" "$work/err" || fail "no '$1' in: $(cat "$work/err")"
}

# The answer lost: a full device, a closed --output-fd, a reader that is gone.
run '>/dev/full' --inputbox "Name:" 0 0 Ada --stdout
wait_for '║ +Name:'
tm send-keys -t e2e Enter
expect_status 255
expect_error 'cannot write the answer'
run '3>&-' --inputbox "Name:" 0 0 Ada --output-fd 3
wait_for '║ +Name:'
tm send-keys -t e2e Enter
expect_status 255
run '| (exec 0<&-; sleep 0.1); (exit ${PIPESTATUS[0]})' --inputbox "Name:" 0 0 Ada --stdout
wait_for '║ +Name:'
sleep 0.3
tm send-keys -t e2e Enter
expect_status 255
expect_error 'cannot write the answer'

# A gauge follows a pipe or a file, never the user's keys or nothing.
run '' --gauge "Copying" 8 40 10
expect_status 2
expect_error 'standard input is a terminal'
run '<&-' --gauge "Copying" 8 40 10
expect_status 2
expect_error 'standard input is closed'
# Input without a newline is held in bounded memory.
tm send-keys -t e2e clear Enter
tm send-keys -t e2e "sh -c 'echo \$\$ > $work/pid; exec $program --gauge Zeros 8 40 0' </dev/zero; echo gone" Enter
wait_for '║ +Zeros'
sleep 2
rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$(cat "$work/pid")/status")
kill "$(cat "$work/pid")"
wait_for '^gone'
[ "$rss" -lt 65536 ] || fail "the gauge holds $rss kB after 2 s of /dev/zero"

# A picture that no text could match is refused before the box is up.
for picture in '{{{{' '[[[' '*' ';'; do
    run '' --inputbox "Code:" 0 0 --picture "$picture"
    expect_status 2
    expect_error "--picture: '$picture' is not a well-formed picture"
done

# A directory or a FIFO as the resource file is refused at once.
mkfifo "$work/fifo"
for file in "$work" "$work/fifo"; do
    run '' --resource "$file" --key TestDialog
    expect_status 2
    expect_error "cannot read '$file'"
done

# A text the picture refuses: its error box comes in front of the input box,
# and once it is closed the box takes a good text.
run "3>$work/answer" --inputbox "Code:" 0 0 --picture '###' --output-fd 3
wait_for '║ +Code:'
tm send-keys -t e2e 1 Enter
wait_for '║ +Input does not match the picture:'
tm send-keys -t e2e Enter
wait_gone 'Input does not match'
wait_for '║ +Code:'
tm send-keys -t e2e 2 3 Enter
expect_status 0
[ "$(cat "$work/answer")" = 123 ] || fail "answer '$(cat "$work/answer")', not 123"

# Only dialogs run from a resource file: a window, a menu bar, a status
# line or a thermometer under the key is "no dialog".
for key in ExpWinDemo TWindowDemo MenuBar StatusLine THourBar; do
    run '' --resource "$build/demo/demo.RSC" --key "$key"
    expect_status 2
    expect_error "no dialog under '$key'"
done
run '' --resource "$build/demo/demo.RSC" --key TestDialog
wait_for 'OK'
tm send-keys -t e2e Escape
expect_status 255
echo "PASS"
