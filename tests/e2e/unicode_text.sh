#!/usr/bin/env bash
# UTF-8 in a real terminal (tmux): korvane-box shows a French and a Japanese
# message with their accents and wide characters in place, and what the
# user types (accented and wide characters, deleted and moved over as whole
# characters) comes back as the same UTF-8.
export LC_ALL=C.UTF-8
source "$(dirname "$0")/common.sh" "$1" cli/korvane-box
start_shell

run() {
    local args
    printf -v args '%q ' "$@"
    tm send-keys -t e2e "clear; $program $args 2>$work/out; echo status=\$?" Enter
}

run --msgbox "Größe déjà vue — 日本語のテキスト ✓" 0 0
wait_for 'Größe déjà vue — 日本語のテキスト ✓'
tm send-keys -t e2e Enter
wait_for '^status=0$'

# Typed: "Ça" and "日本", then Backspace takes 本 whole, Home and Right
# step over Ç, and "é" goes in after it.
run --inputbox "Nom / 名前:" 0 40
wait_for 'Nom / 名前:'
tm send-keys -t e2e -l 'Ça日本'
wait_for 'Ça日本'
tm send-keys -t e2e BSpace Home Right
tm send-keys -t e2e -l 'é'
wait_for 'Çéa日'
tm send-keys -t e2e Enter
wait_for '^status=0$'
[ "$(cat "$work/out")" = 'Çéa日' ] || fail "output '$(cat "$work/out")', not 'Çéa日'"
echo "unicode text e2e: ok"
