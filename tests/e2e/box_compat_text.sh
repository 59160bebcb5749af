#!/usr/bin/env bash
# The boxes that show text (a file, a command's output, a message longer
# than the terminal), given to dialog(1) and to korvane-box with the same
# keys: the same status and output; and whiptail's spellings given to
# whiptail and to korvane-box --whiptail.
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
    "textbox||Down PageDown Enter|--textbox;$work/lines.txt;12;40"
    "textbox sized to the file||Enter|--textbox;$work/lines.txt;0;0"
    "tailbox||Enter|--tailbox;$work/lines.txt;12;40"
    "programbox|seq 1 50|Enter|--programbox;Output;12;40"
    "progressbox|seq 1 50||--progressbox;12;40"
    "prgbox||Enter|--prgbox;Listing;echo Line 1 of the file;12;40"
    "long msgbox||PageDown Enter|--msgbox;$long;0;0"
    "long yesno||Tab Enter|--yesno;$long;0;0"
)
compare dialog "$program" "${cases[@]}"
whiptail_cases=(
    "whiptail msgbox||Enter|--msgbox;Hello;8;30"
    "whiptail yesno No||Tab Enter|--yesno;Go on?;8;30"
    "whiptail inputbox||=Ada Enter|--inputbox;Name:;8;30;x"
    "whiptail menu||Down Enter|--menu;Pick one:;15;40;5;$fruit"
    "whiptail notags menu||Down Enter|--notags;--menu;Pick one:;15;40;5;$fruit"
    "whiptail checklist||Down Space Enter|--checklist;Pick some:;15;40;5;$checks"
    "whiptail separate output||Down Space Enter|--separate-output;--checklist;Pick some:;15;40;5;$checks"
    "whiptail radiolist||Down Space Enter|--radiolist;Pick one:;15;40;5;$checks"
    "whiptail buttons||Tab Enter|--yes-button;Sure;--no-button;Never;--yesno;Go on?;8;30"
    "whiptail Esc||Escape|--msgbox;Hello;8;30"
)
compare whiptail "$program --whiptail" "${whiptail_cases[@]}"
expect_terminal_given_back
echo "text box compatibility e2e: ok"
