#!/usr/bin/env bash
# python3-dialog's own examples (simple_example.py and demo.py from the
# package's documentation), their backend set to korvane-box, run through to
# their end (their last box shown, status 0): each screen is answered as a user would (the editor is left with
# Tab, the file chooser is given a file, anything else takes Enter), and the
# program ends with status 0.
source "$(dirname "$0")/common.sh" "$1" cli/korvane-box
python=/usr/bin/python3
$python -c 'import dialog' 2>/dev/null ||
    { echo "python3-dialog is not installed (scripts/common.sh installs it)" >&2; exit 1; }
examples=/usr/share/doc/python3-dialog/examples
start_shell 100 30
home="$work/home"
mkdir -p "$home/alpha"
echo hello >"$home/notes.txt"

run_example() { # SCRIPT LAST: 0 when it showed LAST, its last box, and ended with status 0
    local script=$1 last=$2 prev="" cur still=0 i seen=0
    sed "s|dialog=\"dialog\"|dialog=\"$program\"|" "$examples/$script" >"$work/$script"
    grep -q "dialog=\"$program\"" "$work/$script" || { echo "$script names no backend to set" >&2; return 1; }
    tm send-keys -t e2e clear Enter
    wait_gone '^status='
    tm send-keys -t e2e "clear; cd $work && HOME=$home $python $script --fast; echo status=\$?" Enter
    for ((i = 0; i < 900; i++)); do
        sleep 0.3
        cur=$(tm capture-pane -p -t e2e)
        grep -q -- "$last" <<<"$cur" && seen=1
        if grep -q '^status=' <<<"$cur"; then
            grep -q '^status=0$' <<<"$cur" && [ $seen = 1 ] && return 0
            echo "$script ended before its last box ('$last'), or not with status 0:" >&2
            echo "$cur" >&2
            return 1
        fi
        # A screen that stays the same for two looks waits for its answer.
        if [ "$cur" != "$prev" ]; then prev=$cur; still=0; continue; fi
        ((++still < 2)) && continue
        still=0
        if grep -q 'Cheap Text Editor' <<<"$cur"; then
            tm send-keys -t e2e Tab Enter
        elif grep -q 'choose a file' <<<"$cur" && ! grep -q 'home/notes.txt' <<<"$cur"; then
            tm send-keys -t e2e -l notes.txt
        else
            tm send-keys -t e2e Enter
        fi
    done
    echo "$script never ended; its screen:" >&2
    echo "$cur" >&2
    return 1
}
failed=0
for example in "simple_example.py|program is now finished" "demo.py|error number"; do
    script=${example%%|*}
    if run_example "$script" "${example#*|}"; then echo "ran    $script"; else echo "FAILED $script" >&2; failed=1; fi
done
[ $failed = 0 ] || fail "a python3-dialog example did not run through with korvane-box"
expect_terminal_given_back
echo "python3-dialog examples e2e: ok"
