#!/usr/bin/env bash
# dialog's common options as scripts pass them (extra and help buttons,
# default item and button, the lists' output forms, the input limit,
# chains, the print options, the time-out), given to dialog(1) and to
# korvane-box with the same keys: the same status and output.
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
    "extra button||Tab Enter|--extra-button;--msgbox;Hello;0;0"
    "help button||Tab Enter|--help-button;--yesno;Go on?;0;0"
    "menu extra||Down Tab Enter|--extra-button;--menu;Pick one:;0;0;0;$fruit"
    "menu help||Down Tab Tab Enter|--help-button;--menu;Pick one:;0;0;0;$fruit"
    "menu item help||Down Tab Tab Enter|--help-button;--item-help;--menu;Pick one:;0;0;0;a;Apple;fruit a;b;Banana;fruit b"
    "checklist help status||Down Space Tab Tab Enter|--help-button;--help-status;--checklist;Pick some:;0;0;0;$checks"
    "default item||Enter|--default-item;c;--menu;Pick one:;0;0;0;$fruit"
    "default button||Enter|--default-button;cancel;--inputbox;Name:;0;0"
    "separate output||Down Space Enter|--separate-output;--checklist;Pick some:;0;0;0;$checks"
    "output separator||Down Space Enter|--output-separator;,;--checklist;Pick some:;0;0;0;$checks"
    "single quoted||Down Space Enter|--single-quoted;--checklist;Pick some:;0;0;0;a b;Apple;on;c;Cherry;off"
    "no tags||Down Enter|--no-tags;--menu;Pick one:;0;0;0;$fruit"
    "no items||Down Enter|--no-items;--menu;Pick one:;0;0;0;a;b;c"
    "max input||=abcdef Enter|--max-input;3;--inputbox;Name:;0;0"
    "and-widget||=x Enter @Second =y Enter|--inputbox;First:;0;0;--and-widget;--inputbox;Second:;0;0"
    "and-widget Esc||Escape|--msgbox;First;0;0;--and-widget;--msgbox;Second;0;0"
    "print-maxsize|||--print-maxsize"
    "print-version|||--print-version"
    "time-out|||--timeout;1;--msgbox;Waiting;0;0"
)
compare dialog "$program" "${cases[@]}"
expect_terminal_given_back
echo "option compatibility e2e: ok"
