#!/usr/bin/env bash
# The demonstration in a real terminal (tmux, 80 x 25): the menu bar on the
# top row and the status line on the bottom row, Alt-X ends it, the report
# follows an empty line on the normal screen, exit status 0; started with
# /MM it shows no colours.
set -euo pipefail
BUILD=${1:?build directory}
DEMO=$(cd "$BUILD/demo" && pwd)/demo
[ -x "$DEMO" ] || { echo "no demo program at $DEMO"; exit 1; }
command -v tmux >/dev/null || { echo "tmux missing"; exit 1; }

SOCKET=korvane-e2e-demo-$$
T() { tmux -L "$SOCKET" "$@"; }
cleanup() { T kill-server 2>/dev/null || true; }
trap cleanup EXIT

fail() { echo "FAIL: $*"; echo "--- screen:"; T capture-pane -p -t demo 2>/dev/null || true; exit 1; }

# Waits until the pane shows `pattern` (grep -E), at most ~10 s.
wait_for() {
    local pattern=$1
    for _ in $(seq 100); do
        if T capture-pane -p -t demo | grep -qE -- "$pattern"; then return 0; fi
        sleep 0.1
    done
    return 1
}

start() {
    T new-session -d -s demo -x 80 -y 25 \
        "TERM=xterm-256color '$DEMO' $*; echo \"EXIT=\$?\"; sleep 60"
}

# Waits until the About box the program shows at start has come and gone
# by itself (it takes no key).
wait_about() {
    wait_for 'Korvane Library Version' || fail "no About box at start"
    for _ in $(seq 100); do
        T capture-pane -p -t demo | grep -q 'Korvane Library Version' || return 0
        sleep 0.1
    done
    fail "the About box did not go away"
}

# ---- a normal run
start
wait_for 'Alt-X' || fail "the status line did not come up"
wait_about
screen=$(T capture-pane -p -t demo)
row0=$(sed -n 1p <<<"$screen")
row24=$(sed -n 25p <<<"$screen")
grep -q 'Demo' <<<"$row0" || fail "no menu bar on row 0: '$row0'"
grep -q 'Window' <<<"$row0" || fail "menu bar incomplete on row 0: '$row0'"
grep -q 'Alt-X Exit' <<<"$row24" || fail "no status line on row 24: '$row24'"
grep -q 'F10 Menu' <<<"$row24" || fail "status line incomplete: '$row24'"

T send-keys -t demo M-x
wait_for 'EXIT=' || fail "Alt-X did not end the program"
screen=$(T capture-pane -p -t demo)
grep -q 'EXIT=0' <<<"$screen" || fail "exit status is not 0"
line=$(grep -n 'Thank you for using this demo program\.' <<<"$screen" | head -1 | cut -d: -f1)
[ -n "$line" ] || fail "no exit report"
[ "$line" -gt 1 ] || fail "the report is not preceded by a line"
before=$(sed -n "$((line - 1))p" <<<"$screen")
[ -z "${before// /}" ] || fail "the line before the report is not empty: '$before'"
T kill-session -t demo

# ---- monochrome: only black, white and gray on the screen
start /MM
wait_for 'Alt-X' || fail "/MM: the status line did not come up"
wait_about
colours=$(T capture-pane -e -p -t demo | grep -oE $'\e\\[[0-9;]*m' | tr -d $'\e[m' | tr ';' '\n' | sort -u)
# SGR numbers that name a colour other than black, white or gray.
bad=""
for n in $colours; do
    case $n in
    3[1-6] | 4[1-6] | 9[1-6] | 10[1-6]) bad="$bad $n" ;;
    esac
done
# 256-colour forms (38;5;N / 48;5;N): only 0, 7, 8 and 15 are grays.
while read -r idx; do
    case $idx in 0 | 7 | 8 | 15 | "") ;; *) bad="$bad 5;$idx" ;; esac
done < <(T capture-pane -e -p -t demo | grep -oE $'\e\\[[0-9;]*m' | grep -oE '[34]8;5;[0-9]+' | sed 's/.*;//' | sort -u)
[ -z "$bad" ] || fail "/MM shows colours:$bad"
T send-keys -t demo M-x
wait_for 'EXIT=0' || fail "/MM: Alt-X did not end the program with status 0"
echo "PASS"
