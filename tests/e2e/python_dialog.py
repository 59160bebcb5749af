#!/usr/bin/python3
"""python3-dialog's calls made with a backend in a tmux pane, each answered
with keys by a helper thread once the box is on the screen; one line per
call (its name and what the call returned) goes to the results file.

    python_dialog.py BACKEND RESULTS TMUX_SERVER SESSION WORK_DIR
"""
import os
import subprocess
import sys
import threading
import time

import dialog

backend, results, server, session, work = sys.argv[1:6]


def tmux(*args):
    return subprocess.run(["tmux", "-L", server, "-f", "/dev/null", *args],
                          capture_output=True, text=True).stdout


def answer(marker, keys):
    """Once the screen shows marker, sends keys ("=text" types text)."""
    def run():
        deadline = time.time() + 15
        while marker not in tmux("capture-pane", "-p", "-t", session):
            if time.time() > deadline:
                return
            time.sleep(0.05)
        time.sleep(0.3)
        for k in keys:
            if k.startswith("="):
                tmux("send-keys", "-t", session, "-l", k[1:])
            else:
                tmux("send-keys", "-t", session, k)
            time.sleep(0.15)
    thread = threading.Thread(target=run)
    thread.start()
    return thread


d = dialog.Dialog(dialog=backend)
out = open(results, "w")


def case(name, marker, keys, call):
    thread = answer(marker, keys) if keys else None
    try:
        value = call()
    except dialog.error as e:
        value = "error " + type(e).__name__
    if thread:
        thread.join()
    out.write(f"{name}: {value!r}\n")
    out.flush()


text_file = f"{work}/lines.txt"
with open(text_file, "w") as f:
    f.write("".join(f"Line {n} of the file\n" for n in range(1, 41)))
fruit = [("a", "Apple"), ("b", "Banana"), ("c", "Cherry")]
checks = [("a", "Apple", True), ("b", "Banana", False), ("c", "Cherry", False)]

case("version", "", [], d.backend_version)
case("msgbox ok", "Q01 Hello", ["Enter"], lambda: d.msgbox("Q01 Hello"))
case("msgbox esc", "Q02 Hello", ["Escape"], lambda: d.msgbox("Q02 Hello"))
case("msgbox extra", "Q03 More", ["Tab", "Enter"],
     lambda: d.msgbox("Q03 More", extra_button=True, help_button=True))
case("msgbox help", "Q04 More", ["Tab", "Tab", "Enter"],
     lambda: d.msgbox("Q04 More", extra_button=True, help_button=True))
case("yesno yes", "Q05 Go on?", ["Enter"], lambda: d.yesno("Q05 Go on?"))
case("yesno no", "Q06 Go on?", ["Tab", "Enter"], lambda: d.yesno("Q06 Go on?"))
case("yesno help", "Q07 Go on?", ["Tab", "Tab", "Enter"],
     lambda: d.yesno("Q07 Go on?", help_button=True))
case("infobox", "", [], lambda: d.infobox("Q08 Working"))
case("inputbox", "Q09 Name:", ["=Ada", "Enter"], lambda: d.inputbox("Q09 Name:", init="x"))
case("inputbox cancel", "Q10 Name:", ["Tab", "Tab", "Enter"],
     lambda: d.inputbox("Q10 Name:"))
case("inputbox help", "Q11 Name:", ["=Ada", "Tab", "Tab", "Tab", "Enter"],
     lambda: d.inputbox("Q11 Name:", help_button=True))
case("passwordbox", "Q12 Password:", ["=secret", "Enter"],
     lambda: d.passwordbox("Q12 Password:"))
case("menu", "Q13 Pick", ["Down", "Enter"], lambda: d.menu("Q13 Pick", choices=fruit))
case("menu extra", "Q14 Pick", ["Down", "Tab", "Enter"],
     lambda: d.menu("Q14 Pick", choices=fruit, extra_button=True))
case("menu help", "Q15 Pick", ["Down", "Tab", "Tab", "Enter"],
     lambda: d.menu("Q15 Pick", choices=fruit, help_button=True))
case("menu item help", "Q16 Pick", ["Down", "Tab", "Tab", "Enter"],
     lambda: d.menu("Q16 Pick", choices=[("a", "Apple", "fruit a"), ("b", "Banana", "fruit b")],
                    help_button=True, item_help=True))
case("checklist", "Q17 Pick", ["Down", "Space", "Enter"],
     lambda: d.checklist("Q17 Pick", choices=checks))
case("checklist help status", "Q18 Pick", ["Down", "Space", "Tab", "Tab", "Enter"],
     lambda: d.checklist("Q18 Pick", choices=checks, help_button=True, help_status=True))
case("radiolist", "Q19 Pick", ["Down", "Down", "Space", "Enter"],
     lambda: d.radiolist("Q19 Pick", choices=checks))
case("radiolist esc", "Q20 Pick", ["Escape"], lambda: d.radiolist("Q20 Pick", choices=checks))
case("textbox", "Line 3 of the file", ["Enter"], lambda: d.textbox(text_file))
case("tailbox", "Line 40 of the file", ["Enter"], lambda: d.tailbox(text_file))
case("scrollbox", "Q21 first", ["Enter"],
     lambda: d.scrollbox("Q21 first\n" + "more\n" * 50))
case("programbox", "Line 40 of the file", ["Enter"],
     lambda: d.programbox(file_path=text_file, text="Q22 Output"))
case("progressbox", "", [], lambda: d.progressbox(file_path=text_file, text="Q23 Output"))


def gauge():
    d.gauge_start("Q24 Working")
    for p in (10, 50, 90):
        d.gauge_update(p, f"Q24 at {p}", update_text=True)
        time.sleep(0.05)
    return d.gauge_stop()


case("gauge", "", [], gauge)
case("mixedgauge", "", [],
     lambda: d.mixedgauge("Q25 Tasks", percent=40, elements=[("one", 0), ("two", -30)]))
# The input and selection boxes.
form = [("Name:", 1, 1, "Ada", 1, 10, 20, 0), ("City:", 2, 1, "", 2, 10, 20, 0)]
mixed = [("User:", 1, 1, "ada", 1, 10, 20, 0, 0), ("Pass:", 2, 1, "", 2, 10, 20, 0, 1),
         ("Host:", 3, 1, "here", 3, 10, 20, 0, 2)]
build = [("a", "Apple", False), ("b", "Banana", True), ("c", "Cherry", False)]
tree = [("r", "Root", True, 0), ("a", "Apple", False, 1), ("b", "Banana", False, 2)]
chooser = f"{work}/chooser/"
os.makedirs(chooser + "alpha", exist_ok=True)
open(chooser + "notes.txt", "w").close()
edit_file = f"{work}/edit.txt"
with open(edit_file, "w") as f:
    f.write("one\ntwo\n")
case("form", "Q30 Fill", ["=X", "Down", "=Paris", "Enter"], lambda: d.form("Q30 Fill", form))
case("form cancel", "Q31 Fill", ["Tab", "Tab", "Enter"], lambda: d.form("Q31 Fill", form))
case("mixedform", "Q32 Log", ["Down", "=pw", "Enter"], lambda: d.mixedform("Q32 Log", mixed))
case("passwordform", "Q33 Secret", ["=pw", "Enter"], lambda: d.passwordform("Q33 Secret", form))
case("inputmenu", "Q34 Rename", ["Down", "Enter"],
     lambda: d.inputmenu("Q34 Rename", choices=fruit))
case("inputmenu renamed", "Q35 Rename", ["Down", "Tab", "Enter", "=X", "Enter"],
     lambda: d.inputmenu("Q35 Rename", choices=fruit))
case("fselect", "notes.txt", ["=notes.txt", "Enter"], lambda: d.fselect(chooser))
case("dselect", "alpha", ["BTab", "Down", "Down", "Space", "Enter"], lambda: d.dselect(chooser))
case("calendar", "Q36 Day", ["Tab", "Tab", "Tab", "Tab", "Down", "Enter"],
     lambda: d.calendar("Q36 Day", day=5, month=3, year=2024))
case("timebox", "Q37 When", ["Tab", "Tab", "Down", "Enter"],
     lambda: d.timebox("Q37 When", hour=9, minute=5, second=7))
case("pause", "", [], lambda: d.pause("Q38 Wait", seconds=1))
case("pause cancel", "Q39 Wait", ["Tab", "Enter"], lambda: d.pause("Q39 Wait", seconds=30))
case("rangebox", "Q40 How many", ["Down", "Down", "Enter"],
     lambda: d.rangebox("Q40 How many", min=1, max=50, init=20))
case("buildlist", "Q41 Pick", ["Space", "Enter"], lambda: d.buildlist("Q41 Pick", items=build))
case("treeview", "Q42 Pick", ["Down", "Down", "Space", "Enter"],
     lambda: d.treeview("Q42 Pick", nodes=tree))
case("editbox", "two", ["=X", "Tab", "Enter"], lambda: d.editbox(edit_file))
case("editbox_str", "two", ["Down", "=Y", "Tab", "Enter"], lambda: d.editbox_str("one\ntwo\n"))
out.write("done\n")
out.close()
