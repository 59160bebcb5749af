#!/usr/bin/env bash
# The sample's text viewer in a real terminal: a file given on the command
# line opens at its first line, Ctrl-End and Ctrl-Home go to its ends,
# Ctrl-F finds a text, Ctrl-W wraps a long line, Ctrl-T follows lines added
# to the file, and Alt-X leaves the terminal as it was.
source "$(dirname "$0")/common.sh" "$1" sample/tvsample

file=$work/view.txt
{
    seq -f 'row %g of the file' 1 2000
    echo "the needle is here"
    printf 'long:%0200d:end\n' 0
    seq -f 'tail %g' 1 50
} >"$file"

start_shell
tm send-keys -t e2e "clear; $program $file; echo exited=\$?" Enter
wait_for 'row 1 of the file'
wait_for 'view.txt'

press C-End 'tail 50'
press C-Home 'row 1 of the file'

# Find: a dialog for the text, then its line at the top of the view.
press C-f 'Find'
tm send-keys -t e2e -l 'NEEDLE'
press Enter 'the needle is here'
wait_gone 'row 1 of the file'

# The long line is cut; wrapped, its end shows.
press Down 'long:0000'
tm capture-pane -p -t e2e | grep -q ':end' && fail "the long line was not cut"
press C-w ':end'

# Followed, a line added to the file shows at the end.
press C-t 'tail 50'
echo "a line added later" >>"$file"
wait_for 'a line added later'

alt_x_ends_cleanly
echo "sample text viewer e2e: ok"
