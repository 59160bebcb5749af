// The demonstration's own resources, each stored under its key.
#pragma once

class TResourceFile;

// "MenuBar": every command of the demonstration and cmQuit, in five menus.
void putDemoMenuBar(TResourceFile& rf);
// "StatusLine": Alt-X, F10, F1 and the window keys F5, F6 and Alt-F3.
void putDemoStatusLine(TResourceFile& rf);
// "ExpWinDemo": an exploding window with a few lines of text.
void putExpWinDemo(TResourceFile& rf);
