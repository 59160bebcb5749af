#!/usr/bin/env bash
# With its standard output redirected to a file, or taken by $( ... ) with
# its input from /dev/null, the demo still draws on the terminal, reads its
# keys there, and its report goes where the output goes. With NO_COLOR it starts in the monochrome mode and sends no colours;
# a /M switch chooses its palette all the same.
source "$(dirname "$0")/common.sh" "$1" demo/demo

# colours: true when the screen, with its attributes, shows a foreground or
# background colour.
colours() {
    tm capture-pane -e -p -t e2e | grep -Eq $'\e''\[([0-9]+;)*(3[0-7]|4[0-7]|9[0-7]|10[0-7]|[34]8)[;m]'
}

start_shell

tm send-keys -t e2e "clear; $program > $work/out; echo exited=\$?" Enter
wait_about
wait_for 'Alt-X'
colours || fail "the demo shows no colours"
alt_x_ends_cleanly
grep -q '^Thank you for using this demo program.$' "$work/out" || fail "report: $(cat "$work/out")"
tm capture-pane -p -t e2e | grep -q 'Thank you' && fail "the report went to the terminal"

tm send-keys -t e2e "clear; NO_COLOR=1 $program > $work/out; echo exited=\$?" Enter
wait_about
wait_for 'Alt-X'
colours && fail "NO_COLOR: the demo sends colours"
alt_x_ends_cleanly

# Inside $( ... ) with its input from /dev/null too: keys come from the
# terminal all the same.
tm send-keys -t e2e "clear; report=\$(NO_COLOR=1 $program /MC </dev/null); echo \"got=\$report\" | tr -d '\\n'; echo; echo exited=\$?" Enter
wait_about
wait_for 'Alt-X'
colours || fail "NO_COLOR with /MC: the demo shows no colours"
tm send-keys -t e2e M-x
wait_for '^got=Thank you for using this demo program.$'
expect_terminal_given_back
echo "redirected output e2e: ok"
