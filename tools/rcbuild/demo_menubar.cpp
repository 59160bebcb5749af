// "MenuBar": the demonstration's menus.
#include <tv/menus.h>
#include <tv/platform.h>
#include <tv/streams.h>

#include "commands.h"
#include "rcbuild.h"

// Builds five submenus, joins them into one menu bar and stores it under its key. Choosing an item
// only yields its command, so the work behind it is done by whichever view handles that command. A
// key code makes the shortcut work, while the string after the help context is just the text shown
// beside the item, so the two must be changed together.
void putDemoMenuBar(ResourceWriter& w) {
    TSubMenu& demo =
        *new TSubMenu("~D~emo", kbAltD) +
        *new TMenuItem("~A~bout...", cmAbout, kbNoKey, hcNoContext) +
        *new TMenuItem("~B~utton menu...", cmButtonMenu, kbF9, hcNoContext, "F9") +
        *new TMenuItem("~F~ormatted string test...", cmFormatTest, kbNoKey, hcNoContext) +
        *new TMenuItem("~M~essage box parameters...", cmParamDemo, kbNoKey, hcNoContext) +
        *new TMenuItem("~C~hange demo text...", cmChangeText, kbNoKey, hcNoContext) + newLine() +
        *new TMenuItem("~D~OS shell", cmDosShell, kbNoKey, hcNoContext) +
        *new TMenuItem("~U~ser screen", cmUserScreen, kbAltF5, hcNoContext, "Alt-F5") + newLine() +
        *new TMenuItem("E~x~it", cmQuit, kbAltX, hcNoContext, "Alt-X");
    // The letter between tildes picks an item in the open menu and has to be unique there: "Input
    // boxes..." already has I, so the stream version uses S.
    TSubMenu& boxes =
        *new TSubMenu("~B~oxes", kbAltB) +
        *new TMenuItem("~I~nput boxes...", cmInputBoxes, kbNoKey, hcNoContext) +
        *new TMenuItem("~M~essage box from stream...", cmStreamMsgBox, kbNoKey, hcNoContext) +
        *new TMenuItem("Input boxes from ~s~tream...", cmStreamInputBoxes, kbNoKey, hcNoContext);
    TSubMenu& views =
        *new TSubMenu("~V~iews", kbAltV) +
        *new TMenuItem("~E~xploding window", cmExplodeDemo, kbF8, hcNoContext, "F8") +
        *new TMenuItem("Exploding window from ~r~esource", cmExplodeResource, kbNoKey,
                       hcNoContext) +
        newLine() +
        *new TMenuItem("~T~hermometer bar options...", cmOptionsDemo, kbNoKey, hcNoContext) +
        *new TMenuItem("T~i~me thermometers", cmThermoDemo, kbNoKey, hcNoContext) +
        *new TMenuItem("Time thermometers from resource ~w~indow", cmWindowDemo, kbNoKey,
                       hcNoContext) +
        *new TMenuItem("~D~irectory listing...", cmBarDemo, kbNoKey, hcNoContext);
    TSubMenu& options =
        *new TSubMenu("~O~ptions", kbAltO) +
        *new TMenuItem("~C~olors...", cmColors, kbNoKey, hcNoContext) +
        *new TMenuItem("~N~ext palette", cmNextPalette, kbF7, hcNoContext, "F7") +
        *new TMenuItem("~R~efresh screen", cmRefreshScreen, kbNoKey, hcNoContext) +
        *new TMenuItem("~T~oggle screen size", cmToggleScreen, kbAltF9, hcNoContext, "Alt-F9") +
        newLine() +
        *new TMenuItem("~L~oad configuration...", cmLoadConfig, kbF3, hcNoContext, "F3") +
        *new TMenuItem("~S~ave configuration...", cmSaveConfig, kbF2, hcNoContext, "F2");
    // Zoom, Next and Close send the standard window commands, which a window enables when it is
    // selected if it supports them. With no window open, these items are disabled.
    TSubMenu& window = *new TSubMenu("~W~indow", kbAltW) +
                       *new TMenuItem("~T~ile", cmTile, kbNoKey, hcNoContext) +
                       *new TMenuItem("C~a~scade", cmCascade, kbNoKey, hcNoContext) +
                       *new TMenuItem("Close a~l~l", cmCloseAll, kbNoKey, hcNoContext) + newLine() +
                       *new TMenuItem("~Z~oom", cmZoom, kbF5, hcNoContext, "F5") +
                       *new TMenuItem("~N~ext", cmNext, kbF6, hcNoContext, "F6") +
                       *new TMenuItem("~C~lose", cmClose, kbAltF3, hcNoContext, "Alt-F3");

    // The tool may run without a screen, where the width can be 0; 80 columns then stand in,
    // giving (0, 0, 80, 1).
    TRect r(0, 0, TScreen::screenWidth > 0 ? TScreen::screenWidth : 80, 1);
    // The submenus are joined only when complete, since an item added to a chain would land in its
    // last submenu. They appear on the bar from left to right in this order.
    TMenuBar* bar = new TMenuBar(r, demo + boxes + views + options + window);
    w.store(bar, "MenuBar");
}
