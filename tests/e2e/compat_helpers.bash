# Shared by the compatibility tables (box_compat*.sh): the same arguments
# and keys given to a reference tool and to korvane-box in a tmux pane.
# Source it after common.sh and start_shell.

# marker ARGS...: what the box shows once it is up: the text after the box
# option (a file's first line for the boxes that show files).
marker() {
    local a prev=
    for a in "$@"; do
        if [[ $prev =~ ^--(msgbox|yesno|inputbox|passwordbox|menu|checklist|radiolist|programbox|prgbox)$ ]]; then
            sed 's/[?]/\\?/g' <<<"${a:0:20}"
            return
        fi
        [[ $prev =~ ^--(textbox|tailbox)$ ]] && { echo 'Line [0-9]+ of the file'; return; }
        prev=$a
    done
    echo '.'
}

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
        tm send-keys -t e2e "clear; v=\$($feed$tool $args 2>$work/err); s=\$?; clear; echo status=\$s; printf %s \"\$v\" >$work/out" Enter
    else
        tm send-keys -t e2e "clear; $feed$tool $args 2>$work/err; s=\$?; clear; echo status=\$s" Enter
    fi
    if [ -n "$keys" ]; then
        wait_for "$(marker "$@")"
        sleep 0.3
        for k in $keys; do
            case $k in
            =*) tm send-keys -t e2e -l "${k#=}" ;;
            @*) wait_for "${k#@}" ;; # the next box of a chain
            *) tm send-keys -t e2e "$k" ;;
            esac
            sleep 0.2
        done
    fi
    wait_for '^status=[0-9]+$' 10
    echo "$(tm capture-pane -p -t e2e | grep -Eo '^status=[0-9]+$') stderr=$(cat "$work/err") stdout=$(cat "$work/out")"
}

# compare REFERENCE CASES...: runs each case ("name | feed | keys |
# arguments separated by ;") with REFERENCE and with korvane-box (with the
# same options after it as REFERENCE's own, e.g. "whiptail" and
# "$program --whiptail") and fails when any answer differs.
compare() {
    local reference=$1 ours=$2 failed=0 c name feed keys argline theirs mine
    shift 2
    for c in "$@"; do
        IFS='|' read -r name feed keys argline <<<"$c"
        IFS=';' read -r -a args <<<"$argline"
        theirs=$(answer "$reference" "$feed" "$keys" "${args[@]}")
        mine=$(answer "$ours" "$feed" "$keys" "${args[@]}")
        if [ "$theirs" = "$mine" ]; then
            echo "same   $name: $mine"
        else
            echo "DIFFER $name: $reference $theirs, korvane-box $mine" >&2
            failed=1
        fi
    done
    [ $failed = 0 ] || fail "korvane-box and $reference answered differently"
}
