#!/usr/bin/env bash
# The sample program's file editor in a real terminal: a file chosen in the
# file dialog opens in an edit window, typed text (a wide character too)
# shows with the cursor's place, Ctrl-S saves it, and closing with changes
# asks first: No closes without writing them.
source "$(dirname "$0")/common.sh" "$1" sample/tvsample

printf 'hello\nworld\n' >"$work/notes.txt"
start_shell
tm send-keys -t e2e "clear; cd $work && $program; echo exited=\$?" Enter
wait_for 'Alt-X Exit'

# Views, Edit file..., the name, Enter.
press M-v 'Change directory'
press e 'Edit a file'
tm send-keys -t e2e -l 'notes.txt'
press Enter 'notes.txt ═'
wait_for '║hello'

# Typing at the end of the first line; the indicator shows line 1, column 11
# (the wide character takes two columns) and the change.
tm send-keys -t e2e End
tm send-keys -t e2e -l ' 日本'
wait_for '║hello 日本'
wait_for '\*═+ 1:11 '

# Ctrl-S writes the file.
tm send-keys -t e2e C-s
for ((i = 0; i < 100; i++)); do
    grep -q '^hello 日本$' "$work/notes.txt" && break
    sleep 0.1
done
grep -q '^hello 日本$' "$work/notes.txt" || fail "Ctrl-S did not save: $(cat "$work/notes.txt")"
wait_gone '\*═+ 1:11 '

# More typing, then Window, Close: the editor asks; No closes and writes
# nothing.
tm send-keys -t e2e -l '!'
wait_for 'hello 日本!'
press M-w 'Cascade'
press c 'modified\. Save'
press n 'Notes'
wait_gone 'hello 日本'
[ "$(cat "$work/notes.txt")" = "$(printf 'hello 日本\nworld')" ] || fail "closing wrote the file"

alt_x_ends_cleanly
echo "sample editor e2e: ok"
