#!/usr/bin/env bash
# Real scripts' uses of dialog(1) and whiptail: installer wizards, a
# single-board computer's configuration menu, backup scripts, debconf-like
# questions. Each case runs the same shell line with the reference tool and
# with korvane-box (under the reference's name), side by side in two panes of
# the same size, with the same keys; both must give the same exit status, the
# same answer (stdout, stderr, fd 3) and a box of the same size and place
# with the same button labels.
source "$(dirname "$0")/common.sh" "$1" cli/korvane-box
command -v dialog >/dev/null || { echo "dialog(1) is not installed (scripts/common.sh installs it)" >&2; exit 1; }
command -v whiptail >/dev/null || { echo "whiptail is not installed (scripts/common.sh installs it)" >&2; exit 1; }
tm start-server
tm set -g exit-empty off 2>/dev/null || true

# korvane-box under the reference tools' names, as a script would find it.
mkdir -p "$work/ours"
ln -s "$program" "$work/ours/dialog"
ln -s "$program" "$work/ours/whiptail"
printf 'line %s\n' $(seq 1 40) >"$work/backup.log"
printf 'Größe: 5 €\n日本語のテキスト\n' >"$work/utf8.txt"

# pane SIDE COLS ROWS: a fresh shell pane named SIDE whose PATH finds the
# reference tool (theirs) or korvane-box (ours) first.
pane() {
    local dir=/usr/bin
    [[ $1 == ours* ]] && dir=$work/ours
    tm kill-session -t "$1" 2>/dev/null || true
    tm new-session -d -s "$1" -x "$2" -y "$3" \
        "env -u NO_COLOR LANG=C.UTF-8 NCURSES_NO_UTF8_ACS=1 PATH=$dir:\$PATH PS1='e2e\$ ' TERM=xterm-256color bash --norc --noprofile -i"
}

# shape SIDE: the box on SIDE's screen: its corners' rows and columns and the
# labels of its buttons (dialog's <Label>, korvane-box's Label▄).
shape() {
    tm capture-pane -p -t "$1" | /usr/bin/python3 -c '
import re, sys
rows = sys.stdin.read().split("\n")
top = [(y, l.find(c)) for y, l in enumerate(rows) for c in "┌╔" if c in l]
bottom = [(y, max(l.rfind(c) for c in "┘╝")) for y, l in enumerate(rows) if "┘" in l or "╝" in l]
labels = []
for l in rows:
    labels += [m.strip() for m in re.findall(r"<([^<>]+)>", l)]
    labels += [m.strip(" ►◄") for m in re.findall(r"([^▄║│]+)▄", l)]
print("box", top[:1], bottom[-1:], "buttons", [b for b in labels if b])'
}

# run SIDE SNIPPET: types the shell line SNIPPET ({T} is the tool, {W} the
# work folder) and, once it ran, prints its status and answer.
start() {
    local cmd=${2//\{W\}/$work}
    rm -f "$work/$1".{err,fd3}
    cmd=${cmd//\{E\}/$work/$1.err}
    cmd=${cmd//\{F\}/$work/$1.fd3}
    tm send-keys -t "$1" "clear; r=; $cmd; echo \"status=\$? r=[\${r//\$'\\n'/|}]\"" Enter
}
waitp() { # SIDE PATTERN [SECONDS]
    local i
    for ((i = 0; i < ${3:-10} * 10; i++)); do
        tm capture-pane -p -t "$1" | grep -Eq -- "$2" && return 0
        sleep 0.1
    done
    return 1
}
result() {
    echo "$(tm capture-pane -p -J -t "$1" | grep -Eo '^status=.*' | tr '\n' ' ')" \
        "err=[$(cat "$work/$1.err" 2>/dev/null | tr '\n' '|')] fd3=[$(cat "$work/$1.fd3" 2>/dev/null | tr '\n' '|')]"
}

# compare N NAME COLSxROWS CHECK SHOWS KEYS SNIPPET: case N on both sides
# (panes theirsN and oursN); prints "same" or "DIFFER" with both results.
# CHECK is "box" (the box's corners and buttons too) or "buttons" (the
# labels only: a box sized by the tool itself (0 0) has the look's size).
compare() {
    local n=$1 name=$2 size=$3 check=$4 shows=$5 keys=$6 snippet=$7 side k theirs ours
    local sides="theirs$n ours$n"
    for side in $sides; do pane "$side" "${size%x*}" "${size#*x}"; done
    for side in $sides; do waitp "$side" '^e2e\$' 20 || { echo "DIFFER $name: no shell"; return; }; done
    for side in $sides; do start "$side" "$snippet"; done
    for side in $sides; do
        # The box, once the echo of the command line has been cleared.
        for ((k = 0; k < 100; k++)); do
            tm capture-pane -p -t "$side" | grep -q '^e2e\$ clear;' || break
            sleep 0.1
        done
        [ -z "$shows" ] || waitp "$side" "$shows" 10 || true
    done
    sleep 0.4
    theirs=$(shape "theirs$n") ours=$(shape "ours$n")
    if [ "$check" = buttons ]; then theirs=${theirs#*buttons} ours=${ours#*buttons}; fi
    for k in $keys; do
        # "@TEXT": until both screens show TEXT (the next box of a chain).
        if [[ $k == @* ]]; then
            for side in $sides; do waitp "$side" "${k#@}" 10 || true; done
            continue
        fi
        for side in $sides; do
            if [[ $k == =* ]]; then tm send-keys -t "$side" -l "${k#=}"; else tm send-keys -t "$side" "$k"; fi
        done
        sleep 0.2
    done
    for side in $sides; do waitp "$side" '^status=' 20 || true; done
    theirs="$(result "theirs$n") $theirs" ours="$(result "ours$n") $ours"
    theirs=${theirs//theirs$n/SIDE} ours=${ours//ours$n/SIDE}
    if [ "$theirs" = "$ours" ]; then
        echo "same   $name: $ours"
    else
        printf 'DIFFER %s:\n  theirs %s\n  ours   %s\n' "$name" "$theirs" "$ours"
    fi
}

wt='whiptail --title "Raspi Config" --menu "Setup Options" 20 60 10 --ok-button Select --cancel-button Finish'
opts='"1" "Change Password" "2" "Network Options" "3" "Boot Options"'
fruit='a Apple b Banana c Cherry'
cases=(
    # name | size | check | shows | keys | shell line
    # A single-board computer's configuration menu, as whiptail runs it.
    "config menu default item|80x24|box|Finish|Down Enter|r=\$($wt --default-item 2 $opts 3>&1 1>&2 2>&3)"
    "config menu Tab to Select|80x24|box|Finish|Down Tab Enter|r=\$($wt $opts 3>&1 1>&2 2>&3)"
    "config menu Finish|80x24|box|Finish|Tab Tab Enter|r=\$($wt $opts 3>&1 1>&2 2>&3)"
    "config menu Esc|80x24|box|Finish|Escape|r=\$($wt $opts 3>&1 1>&2 2>&3)"
    "config menu notags|80x24|box|Cherry|Down Enter|r=\$(whiptail --notags --menu Pick 15 50 5 $fruit 3>&1 1>&2 2>&3)"
    "config checklist separate|80x24|box|Cherry|Space Down Down Space Enter|r=\$(whiptail --separate-output --checklist Pick 15 50 5 a Apple OFF b Banana ON c Cherry OFF 3>&1 1>&2 2>&3)"
    "config checklist quoted|80x24|box|Cherry|Space Enter|r=\$(whiptail --checklist Pick 15 50 5 a Apple OFF b Banana ON c Cherry OFF 3>&1 1>&2 2>&3)"
    "config checklist Tab Cancel|80x24|box|Cherry|Space Tab Tab Enter|r=\$(whiptail --checklist Pick 15 50 5 a Apple OFF b Banana ON 3>&1 1>&2 2>&3)"
    "config radiolist|80x24|box|Cherry|Down Down Space Enter|r=\$(whiptail --radiolist Pick 15 50 5 a Apple ON b Banana OFF c Cherry OFF 3>&1 1>&2 2>&3)"
    "config yesno defaultno between|80x24|box|enabled|Enter|D=--defaultno; whiptail --yesno 'Would you like SSH enabled?' \$D 20 60 2"
    "config yesno defaultno after|80x24|box|enabled|Enter|whiptail --yesno 'Would you like SSH enabled?' 20 60 --defaultno"
    "config yesno yes|80x24|box|Reboot|Enter|whiptail --yesno 'Reboot now?' 10 40"
    "config yesno Tab No|80x24|box|Reboot|Tab Enter|whiptail --yes-button Sure --no-button Later --yesno 'Reboot now?' 10 40"
    "config yesno Esc|80x24|box|Reboot|Escape|whiptail --yesno 'Reboot now?' 10 40"
    "config msgbox newline|80x24|box|second|Enter|whiptail --title Info --msgbox 'first line\\nsecond line' 10 40"
    "config inputbox initial|80x24|box|Hostname|=x Enter|r=\$(whiptail --inputbox Hostname 10 40 raspberrypi 3>&1 1>&2 2>&3)"
    "config inputbox Cancel|80x24|box|Hostname|Tab Tab Enter|r=\$(whiptail --inputbox Hostname 10 40 raspberrypi 3>&1 1>&2 2>&3)"
    "config passwordbox|80x24|box|Password|=pw Enter|r=\$(whiptail --passwordbox Password 10 40 3>&1 1>&2 2>&3)"
    "config backtitle yesno|80x24|box|Sure|Enter|whiptail --backtitle Installer --title Confirm --yesno Sure? 8 30"
    "config textbox log|80x24|box|line 1|Enter|whiptail --textbox {W}/backup.log 12 50"
    "config gauge|80x24|box||| for i in 0 50 100; do echo \$i; sleep 0.1; done | whiptail --gauge Copying 6 50 0"
    # An installer wizard, as dialog runs it.
    "wizard menu default item|80x24|buttons|Pick|Enter|r=\$(dialog --default-item b --menu Pick 0 0 0 $fruit 3>&1 1>&2 2>&3)"
    "wizard menu stdout|80x24|box|Pick|Down Enter|r=\$(dialog --stdout --menu Pick 15 50 5 $fruit)"
    "wizard menu output-fd|80x24|box|Pick|Down Enter|dialog --output-fd 3 --menu Pick 15 50 5 $fruit 3>{F}"
    "wizard menu Cancel label|80x24|box|Pick|Tab Enter|r=\$(dialog --stdout --cancel-label Back --menu Pick 15 50 5 $fruit)"
    "wizard menu no cancel|80x24|buttons|Pick|Enter|r=\$(dialog --stdout --no-cancel --menu Pick 0 0 0 a Apple)"
    "wizard checklist separator|80x24|buttons|Pick|Space Down Space Enter|r=\$(dialog --stdout --separator , --checklist Pick 0 0 0 a Apple off b Banana off c Cherry on)"
    "wizard checklist separate|80x24|buttons|Pick|Space Enter|r=\$(dialog --stdout --separate-output --checklist Pick 0 0 0 a Apple off b Banana on)"
    "wizard radiolist debconf|80x24|box|Locale|Down Space Enter|r=\$(dialog --stdout --title Locale --radiolist Locale 12 40 4 en_US English on de_DE Deutsch off)"
    "wizard help button|80x24|buttons|Pick|Tab Tab Enter|r=\$(dialog --stdout --help-button --menu Pick 0 0 0 a Apple b Banana)"
    "wizard extra button|80x24|buttons|Pick|Tab Enter|r=\$(dialog --stdout --extra-button --extra-label Rename --menu Pick 0 0 0 a Apple b Banana)"
    "wizard yesno extra|80x24|buttons|Sure|Tab Enter|dialog --extra-button --yesno Sure? 0 0"
    "wizard yesno help|80x24|buttons|Sure|Tab Tab Enter|dialog --help-button --yesno Sure? 0 0"
    "wizard yesno labels|80x24|box|Sure|Tab Enter|dialog --yes-label Install --no-label Quit --yesno Sure? 8 40"
    "wizard default button|80x24|box|Sure|Enter|dialog --default-button no --yesno Sure? 8 40"
    "wizard inputbox help|80x24|buttons|Name|Tab Tab Tab Enter|r=\$(dialog --stdout --help-button --inputbox Name 0 0 Ada)"
    "wizard inputbox extra|80x24|buttons|Name|Tab Tab Enter|r=\$(dialog --stdout --extra-button --inputbox Name 0 0 Ada)"
    "wizard inputbox stderr|80x24|box|Name|=Ada Enter|dialog --inputbox Name 10 40 2>{E}"
    "wizard passwordbox insecure|80x24|box|Password|=pw Enter|r=\$(dialog --stdout --insecure --passwordbox Password 10 40)"
    "wizard and-widget|80x24|box|Name|=Ada Enter =Lovelace Enter|r=\$(dialog --stdout --inputbox Name 10 40 --and-widget --inputbox Surname 10 40)"
    "wizard and-widget separator|80x24|buttons|Name|=Ada Enter Enter|r=\$(dialog --stdout --separate-widget : --inputbox Name 0 0 --and-widget --menu Pick 0 0 0 a Apple)"
    "wizard chain goes on after No|80x24|box|Sure|Tab Enter @Name =Ada Enter|r=\$(dialog --stdout --yesno Sure? 10 40 --and-widget --inputbox Name 10 40)"
    "wizard chain ends on Esc|80x24|box|Name|Escape|r=\$(dialog --stdout --inputbox Name 10 40 --and-widget --inputbox Surname 10 40)"
    "wizard msgbox ok label|80x24|box|Done|Enter|dialog --ok-label Close --msgbox Done 8 30"
    "wizard timeout|80x24|box|Wait||dialog --timeout 1 --yesno Wait 8 30"
    "wizard gauge XXX|80x24|buttons||| (echo 10; echo XXX; echo 50; echo 'Step two'; echo XXX; sleep 0.2; echo 100) | dialog --gauge Installing 8 50 0"
    "wizard maxsize|80x24|box|||dialog --print-maxsize 2>{E}"
    "wizard unicode|80x24|box|Größe|Enter|dialog --title Größe --msgbox '日本語のテキスト €' 8 40"
    "wizard colors|80x24|box|bold|Enter|dialog --colors --msgbox '\\Z1red\\Zn and \\Zbbold\\ZB' 8 40"
    # A backup script's progress and logs.
    "backup tailbox|80x24|box|line 40|Enter|dialog --tailbox {W}/backup.log 12 50"
    "backup textbox|80x24|box|line 1|Enter|dialog --textbox {W}/backup.log 12 50"
    "backup programbox|80x24|box|line 5|Enter|seq -f 'line %g' 1 5 | dialog --programbox Output 12 50"
    "backup tiny terminal|30x10|buttons|Hello|Enter|dialog --msgbox 'Hello world, a longer text to wrap' 0 0"
)

# Four cases at a time, each in its own pair of panes.
failed=0
for ((c = 0; c < ${#cases[@]}; c += 4)); do
    for ((n = c; n < c + 4 && n < ${#cases[@]}; n++)); do
        IFS='|' read -r name size check shows keys snippet <<<"${cases[n]}"
        compare "$n" "$name" "$size" "$check" "$shows" "$keys" "$snippet" >"$work/case.$n" &
    done
    wait
done
for ((n = 0; n < ${#cases[@]}; n++)); do
    cat "$work/case.$n"
    grep -q '^DIFFER' "$work/case.$n" && failed=1
done
[ $failed = 0 ] || fail "korvane-box and the tool it stands in for answered differently"
echo "box scripts e2e: ok"
