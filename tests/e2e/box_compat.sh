#!/usr/bin/env bash
# The same arguments and keys given to dialog(1) and to korvane-box give the
# same exit status and the same output, for each box: OK, Cancel and Esc,
# a typed input, a chosen menu tag, a check list with two entries on, a
# radio list, a gauge fed to 100.
source "$(dirname "$0")/common.sh" "$1" cli/korvane-box
source "$(dirname "$0")/compat_helpers.bash"
command -v dialog >/dev/null || { echo "dialog(1) is not installed (scripts/common.sh installs it)" >&2; exit 1; }
start_shell
seq 1 100 | sed 's/^/Line /; s/$/ of the file/' >"$work/lines.txt"
long=$(for i in $(seq 1 600); do printf 'word%d ' "$i"; done)
fruit='a;Apple;b;Banana;c;Cherry'
checks='a;Apple;on;b;Banana;off;c;Cherry;off'
feed='for i in 10 40 70 100; do echo $i; sleep 0.1; done'
cases=(
    # name | feed | keys | arguments (separated by ;)
    "msgbox OK||Enter|--msgbox;Hello;0;0"
    "msgbox Esc||Escape|--msgbox;Hello;0;0"
    "yesno Yes||Enter|--yesno;Go on?;0;0"
    "yesno No||Tab Enter|--yesno;Go on?;0;0"
    "yesno Esc||Escape|--yesno;Go on?;0;0"
    "yesno defaultno||Enter|--defaultno;--yesno;Go on?;0;0"
    "inputbox typed||=Ada Enter|--inputbox;Name:;0;0"
    "inputbox initial||=bc Enter|--inputbox;Name:;0;0;a"
    "inputbox Cancel||=Ada Tab Tab Enter|--inputbox;Name:;0;0"
    "inputbox Esc||Escape|--inputbox;Name:;0;0"
    "inputbox stdout||=Ada Enter|--stdout;--inputbox;Name:;0;0"
    "passwordbox typed||=secret Enter|--passwordbox;Password:;0;0"
    "menu chosen||Down Enter|--menu;Pick one:;0;0;0;$fruit"
    "menu Cancel||Tab Enter|--menu;Pick one:;0;0;0;$fruit"
    "menu Esc||Escape|--menu;Pick one:;0;0;0;$fruit"
    "checklist two on||Down Space Enter|--checklist;Pick some:;0;0;0;$checks"
    "checklist Cancel||Down Space Tab Enter|--checklist;Pick some:;0;0;0;$checks"
    "radiolist chosen||Down Down Space Enter|--radiolist;Pick one:;0;0;0;$checks"
    "radiolist Esc||Escape|--radiolist;Pick one:;0;0;0;$checks"
    "gauge to 100|$feed||--gauge;Working;0;0"
)
compare dialog "$program" "${cases[@]}"
expect_terminal_given_back
echo "box compatibility e2e: ok"
