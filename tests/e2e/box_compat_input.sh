#!/usr/bin/env bash
# The input and selection boxes, given the same arguments and keys as
# dialog(1), give the same exit status and output, and both show the same
# part of the box while it waits: a form edited in two fields, an input
# menu's entry renamed, a file chosen by typing and by the lists, a
# directory, a date moved by a week, a time, a pause, a range, a build list
# reordered, a tree entry chosen, an edit box changed and saved.
source "$(dirname "$0")/common.sh" "$1" cli/korvane-box
command -v dialog >/dev/null || { echo "dialog(1) is not installed (scripts/common.sh installs it)" >&2; exit 1; }
start_shell 100 30

files="$work/files"
mkdir -p "$files/alpha" "$files/beta"
: >"$files/one.txt"
: >"$files/two.txt"
: >"$files/alpha/inner.txt"
printf 'one\ntwo\n' >"$work/edit.txt"
printf 'Größe\n日本\n' >"$work/wide.txt"

# answer TOOL SHOWS KEYS ARGS...: runs TOOL with ARGS, waits until the
# screen shows SHOWS (grep -E), gives it KEYS (tmux key names; "=text"
# types text), and prints its status and what it wrote to standard error.
answer() {
    local tool=$1 shows=$2 keys=$3 args k
    shift 3
    printf -v args '%q ' "$@"
    tm send-keys -t e2e clear Enter
    wait_gone '^status='
    tm send-keys -t e2e "clear; $tool $args 2>$work/err; echo status=\$?" Enter
    wait_for "$shows" || return 1
    sleep 0.3
    for k in $keys; do
        if [[ $k == =* ]]; then tm send-keys -t e2e -l "${k#=}"; else tm send-keys -t e2e "$k"; fi
        sleep 0.2
    done
    wait_for '^status=[0-9]+$' 15
    echo "$(tm capture-pane -p -t e2e | grep -Eo '^status=[0-9]+$') stderr=$(tr '\n' '|' <"$work/err")"
}

form='Name:;1;1;Ada;1;10;20;0;City:;2;1;;2;10;20;0;Id:;3;1;x7;3;10;0;0'
mixed='User:;1;1;ada;1;10;20;0;0;Password:;2;1;;2;12;20;0;1;Host:;3;1;here;3;10;20;0;2'
fruit='a;Apple;b;Banana;c;Cherry'
build='a;Apple;off;b;Banana;on;c;Cherry;off;d;Date;off'
tree='r;Root;on;0;a;Apple;off;1;b;Banana;off;2;c;Cherry;off;1;z;Zed;off;0'
cases=(
    # name | shown while it waits | keys | arguments (separated by ;)
    "form two fields|City:|=X Down =Paris Enter|--form;Fill in:;0;0;0;$form"
    "form Cancel|City:|Tab Tab Enter|--form;Fill in:;0;0;0;$form"
    "form scrolled|Name:|Down Down =Z Enter|--form;Fill in:;0;0;1;$form"
    "mixedform|Password:|Down =secret Enter|--mixedform;Log in:;0;0;0;$mixed"
    "passwordform|Name:|=pw Enter|--passwordform;Secret:;0;0;0;$form"
    "inputmenu chosen|Rename one|Down Enter|--inputmenu;Rename one:;0;0;0;$fruit"
    "inputmenu renamed|Rename one|Down Tab Enter =X Enter|--inputmenu;Rename one:;0;0;0;$fruit"
    "fselect typed|one.txt|=one.txt Enter|--fselect;$files/;0;0"
    "fselect by lists|two.txt|BTab Down Space Enter|--fselect;$files/;0;0"
    "fselect into directory|alpha|BTab BTab Down Down Space Space Tab Space Enter|--fselect;$files/;0;0"
    "fselect completed|two.txt|=al Space Enter|--fselect;$files/;0;0"
    "dselect|beta|BTab Down Down Down Space Enter|--dselect;$files/;0;0"
    "calendar week on|March|Tab Tab Tab Tab Down Enter|--calendar;Pick a day:;0;0;5;3;2024"
    "calendar month and year|2024|Tab Tab Down Tab Up Enter|--calendar;Pick a day:;0;0;31;1;2024"
    "calendar format|2024|Enter|--date-format;%Y-%m-%d;--calendar;Pick a day:;0;0;29;2;2024"
    "calendar Esc|2024|Escape|--calendar;Pick a day:;0;0;5;3;2024"
    "timebox|When|Tab Tab Down Tab Tab Up Enter|--timebox;When:;0;0;23;59;7"
    "timebox format|When|Enter|--time-format;%H.%M;--timebox;When:;0;0;9;5;7"
    "pause to its end|Cancel||--pause;Wait a bit;0;0;1"
    "pause Cancel|Cancel|Tab Enter|--pause;Wait a bit;0;0;30"
    "rangebox|How many|Down Down Up Down Down Enter|--rangebox;How many?;0;0;1;50;20"
    "rangebox digit|How many|Left + Enter|--rangebox;How many?;0;0;1;50;20"
    "buildlist|Banana|Space Down Space Enter|--buildlist;Pick:;0;0;0;$build"
    "buildlist reordered|Banana|Down Down Space Up Up Space Enter|--reorder;--buildlist;Pick:;0;0;0;$build"
    "buildlist right list|Banana|\$ Space Enter|--buildlist;Pick:;0;0;0;$build"
    "treeview|Banana|Down Down Space Enter|--treeview;Pick:;0;0;0;$tree"
    "editbox saved|two|=X Down =Y Tab Enter|--editbox;$work/edit.txt;0;0"
    "editbox wide|日本|Down =語 Tab Enter|--editbox;$work/wide.txt;0;0"
    "editbox Cancel|two|=X Tab Tab Enter|--editbox;$work/edit.txt;0;0"
)
failed=0
for c in "${cases[@]}"; do
    IFS='|' read -r name shows keys argline <<<"$c"
    IFS=';' read -r -a args <<<"$argline"
    theirs=$(answer dialog "$shows" "$keys" "${args[@]}") || theirs="dialog never showed '$shows'"
    ours=$(answer "$program" "$shows" "$keys" "${args[@]}") || ours="korvane-box never showed '$shows'"
    if [ "$theirs" = "$ours" ]; then
        echo "same   $name: $ours"
    else
        echo "DIFFER $name: dialog $theirs, korvane-box $ours" >&2
        failed=1
    fi
done
[ $failed = 0 ] || fail "korvane-box and dialog answered differently"
expect_terminal_given_back
echo "input box compatibility e2e: ok"
