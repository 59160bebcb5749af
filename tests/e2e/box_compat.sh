#!/usr/bin/env bash
# The same arguments and keys given to dialog(1) and to korvane-box give the
# same exit status and the same output, for each box: OK, Cancel and Esc,
# a typed input, a chosen menu tag, a check list with two entries on, a
# radio list, a gauge fed to 100.
source "$(dirname "$0")/common.sh" "$1" cli/korvane-box
command -v dialog >/dev/null || { echo "dialog(1) is not installed (scripts/common.sh installs it)" >&2; exit 1; }
start_shell

# answer TOOL FEED KEYS ARGS...: runs TOOL with ARGS (after FEED | when FEED
# is not empty), waits for its box, gives it KEYS (tmux key names; "=text"
# types text), and prints its status and what it wrote to standard error
# and standard output.
answer() {
    local tool=$1 feed=$2 keys=$3 args k
    shift 3
    printf -v args '%q ' "$@"
    [ -n "$feed" ] && feed="$feed | "
    tm send-keys -t e2e clear Enter
    wait_gone '^status='
    # With --stdout the answer is taken as a script takes it, from a pipe,
    # and the box is still drawn on the terminal.
    : >"$work/out"
    if [[ " $* " == *" --stdout "* ]]; then
        tm send-keys -t e2e "clear; v=\$($feed$tool $args 2>$work/err); echo status=\$?; printf %s \"\$v\" >$work/out" Enter
    else
        tm send-keys -t e2e "clear; $feed$tool $args 2>$work/err; echo status=\$?" Enter
    fi
    if [ -n "$keys" ]; then
        local text
        for text in "$@"; do [[ $text == --* ]] || break; done
        wait_for "$(sed 's/[?]/\\?/g' <<<"$text")" # the box's text
        sleep 0.3
        for k in $keys; do
            if [[ $k == =* ]]; then tm send-keys -t e2e -l "${k#=}"; else tm send-keys -t e2e "$k"; fi
            sleep 0.2
        done
    fi
    wait_for '^status=[0-9]+$' 10
    echo "$(tm capture-pane -p -t e2e | grep -Eo '^status=[0-9]+$') stderr=$(cat "$work/err") stdout=$(cat "$work/out")"
}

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
failed=0
for c in "${cases[@]}"; do
    IFS='|' read -r name feed keys argline <<<"$c"
    IFS=';' read -r -a args <<<"$argline"
    theirs=$(answer dialog "$feed" "$keys" "${args[@]}")
    ours=$(answer "$program" "$feed" "$keys" "${args[@]}")
    if [ "$theirs" = "$ours" ]; then
        echo "same   $name: $ours"
    else
        echo "DIFFER $name: dialog $theirs, korvane-box $ours" >&2
        failed=1
    fi
done
[ $failed = 0 ] || fail "korvane-box and dialog answered differently"
expect_terminal_given_back
echo "box compatibility e2e: ok"
