// Events: mouse, keyboard, commands and broadcasts, as the views receive
// them.
#pragma once

#include <string>

#include "tv/geometry.h"
#include "tv/types.h"

const ushort evMouseDown = 0x0001, evMouseUp = 0x0002, evMouseMove = 0x0004, evMouseAuto = 0x0008,
             evKeyDown = 0x0010, evCommand = 0x0100, evBroadcast = 0x0200;
const ushort evNothing = 0x0000, evMouse = 0x000F, evKeyboard = 0x0010, evMessage = 0xFF00;
// A turn of the mouse wheel (mouse.wheel says which way), delivered like a
// click to the view under the mouse when its eventMask asks for it.
const ushort evMouseWheel = 0x0020;
const ushort positionalEvents = evMouse | evMouseWheel, focusedEvents = evKeyboard | evCommand;

// Mouse buttons and the double-click flag.
const uchar mbLeftButton = 0x01, mbRightButton = 0x02, mbMiddleButton = 0x04;
const uchar meMouseMoved = 0x01, meDoubleClick = 0x02;
// Directions of a wheel event.
const uchar mwUp = 0x01, mwDown = 0x02, mwLeft = 0x04, mwRight = 0x08;

// Shift states in controlKeyState.
const ushort kbRightShift = 0x0001, kbLeftShift = 0x0002, kbShift = 0x0003, kbCtrlShift = 0x0004,
             kbAltShift = 0x0008, kbScrollState = 0x0010, kbNumState = 0x0020, kbCapsState = 0x0040,
             kbInsState = 0x0080;

struct MouseEventType {
    TPoint where;
    uchar buttons;
    uchar eventFlags; // meDoubleClick, meMouseMoved
    ushort controlKeyState;
    Boolean doubleClick;
    uchar wheel; // mwUp, mwDown, mwLeft or mwRight for evMouseWheel
};

struct CharScanType {
    uchar charCode;
    uchar scanCode;
};

// A key. A key that types a character also carries it as UTF-8 in `text`
// (textLength bytes, not terminated): charCode is then the character's code
// page 437 byte, or 0 with keyCode kbNoKey for one outside the code page.
//     if (e.keyDown.textLength) insert(e.keyDown.text, e.keyDown.textLength);
struct KeyDownEvent {
    union {
        ushort keyCode;
        CharScanType charScan;
    };
    ushort controlKeyState;
    char text[4];
    uchar textLength;
};

// The UTF-8 text a key event types: its own text, else its printable
// character (code page 437 above 0x7F) as UTF-8; empty for other keys.
std::string typedText(const KeyDownEvent& key);

struct MessageEvent {
    ushort command;
    union {
        void* infoPtr;
        long infoLong;
        ushort infoWord;
        short infoInt;
        uchar infoByte;
        char infoChar;
    };
};

struct TEvent {
    ushort what;
    union {
        MouseEventType mouse;
        KeyDownEvent keyDown;
        MessageEvent message;
    };
    // Read the next mouse or key event from the display (evNothing if none).
    void getMouseEvent();
    void getKeyEvent();
};

// An evCommand event carrying `command` and `infoPtr`: what a view puts in
// the queue to have a command carried out, or hands on in place of the key
// or click that stood for it.
//     TEvent close = commandEvent(cmClose, window);
//     putEvent(close);
inline TEvent commandEvent(ushort command, void* infoPtr = nullptr) {
    TEvent event{};
    event.what = evCommand;
    event.message.command = command;
    event.message.infoPtr = infoPtr;
    return event;
}
