#!/usr/bin/env bash
# The thermometer demonstrations in a real terminal (tmux, 80x25): the clock
# window follows the time until a key closes it; the bar demonstration runs
# from its options dialog and a key stops it; the directory listing lists a
# small directory typed into its dialog; Alt-X leaves the terminal as it was.
source "$(dirname "$0")/common.sh" "$1" demo/demo

screen() { tm capture-pane -p -t e2e; }
# views_menu LETTER: the Views menu, then its item with that hot letter.
views_menu() {
    tm send-keys -t e2e M-v
    wait_for 'Directory listing'
    tm send-keys -t e2e "$1"
}

start_shell
tm send-keys -t e2e "clear; $program; echo exited=\$?" Enter
wait_about

# The clock: the hundredths move between two looks; a key closes it.
views_menu i
wait_for 'Time thermometers \(HH:MM:SS\.hh\)'
wait_for '[0-9]+ - [0-9]+\.[0-9]{2}%'
first=$(screen)
sleep 0.3
[ "$first" != "$(screen)" ] || fail "the clock stood still"
tm send-keys -t e2e x
wait_gone 'Time thermometers \(HH'

# The bar: OK in the options dialog gives the bar dialog; Start runs the
# iterations (100 of 10 ms); a key stops them, and "All Done" follows.
views_menu t
wait_for 'TThermometer Bar Options'
wait_for 'Light Crosshatch'
tm send-keys -t e2e Enter
wait_for 'Demo TThermometer Bar'
wait_for 'Background Character: Light Crosshatch'
tm send-keys -t e2e M-s
wait_for 'Iteration #: [0-9]+'
tm send-keys -t e2e x
wait_for '\* Demo process cancelled \*'
wait_for 'All Done'
tm send-keys -t e2e Enter
wait_for 'Test message'
screen | grep -q 'Iteration #' && fail "the saved message did not come back"
tm send-keys -t e2e Escape
wait_for 'TThermometer Bar Options'
tm send-keys -t e2e Escape
wait_gone 'TThermometer Bar Options'

# The directory listing of a directory with twenty files (50 ms each).
mkdir "$work/listing"
for i in $(seq 10 29); do : >"$work/listing/file$i.txt"; done
views_menu d
wait_for 'Directory Listing'
tm send-keys -t e2e "$work/listing" Enter
wait_for '[0-9]+: file[0-9]+\.txt'
wait_gone 'file[0-9]+\.txt'
tm send-keys -t e2e Escape
wait_gone 'Directory Listing'

alt_x_ends_cleanly
echo "thermometers: ok"
