// The demonstration's three message box styles, written once: errors,
// information and warnings. Each call shows one box with the library's
// msgBox and returns what msgBox returns (the closing command, or a negative
// status when the box could not be built). The format and its arguments are
// msgBox's: a printf format and exactly the arguments it consumes, passed on
// unchanged (never put outside text into the format itself).
#pragma once

#include <type_traits>

#include <korvane/msgbox.h>

// Text colours of the styles (TColorText's colour numbers).
const ushort errorTextColor = 4, warningTextColor = 3;
const ushort errorBoxOptions = moTimeOut | moBeep | (errorTextColor << 8); // 0x0403
const ushort warningBoxOptions = moBeep | (warningTextColor << 8);         // 0x0302
// The beep of the error and warning boxes, in Hz.
const int boxBeepFrequency = 100;
// The error box's usual time-out (seconds) and beep (quarter seconds).
const int errorBoxTimeOut = 5, errorBoxBeep = 1;

namespace boxdetail {
// What a C argument list can carry: numbers and pointers.
template <class... Args> constexpr bool passable = (std::is_scalar_v<Args> && ...);
} // namespace boxdetail

// An error box: "! Error !", a Cancel button, text colour 4, a beep of
// `beepQuarters` quarter seconds at 100 Hz, closed by itself after `timeOut`
// seconds.
//
//   timedErrorBox(20, 1, "Format test failed: %d", status);
template <class... Args>
int timedErrorBox(int timeOut, int beepQuarters, const char* format, Args... args) {
    static_assert(boxdetail::passable<Args...>, "only numbers and pointers");
    return msgBox("! Error !", 1, btCancel, errorBoxOptions, timeOut, beepQuarters,
                  boxBeepFrequency, format, args...);
}

// The usual error box: a quarter-second beep, closed after 5 seconds.
//
//   errorBox("Invalid command line parameter: %s", arg);
template <class... Args> int errorBox(const char* format, Args... args) {
    return timedErrorBox(errorBoxTimeOut, errorBoxBeep, format, args...);
}

// An information box: "* Information *" with an OK button, one text.
//
//   infoBox("The current help context is %u", unsigned(ctx));
template <class... Args> int infoBox(const char* format, Args... args) {
    static_assert(boxdetail::passable<Args...>, "only numbers and pointers");
    return msgBox("* Information *", 1, btOK, 0, format, args...);
}

// An information box with options of the caller's (a colour, a time-out)
// and `lines` texts; the rest of the list follows msgBox's grammar (the
// time-out first when `options` has moTimeOut, then the texts).
//
//   infoBoxWith(moTimeOut, 1, 10, "Message Dialog returned %d", command);
//   infoBoxWith(0x0100, 2, "First %d", 1, "Second %s", "two");
template <class... Args> int infoBoxWith(ushort options, short lines, Args... args) {
    static_assert(boxdetail::passable<Args...>, "only numbers and pointers");
    return msgBox("* Information *", lines, btOK, options, args...);
}

// A warning box: ">> Warning <<", a Cancel button, text colour 3, a
// quarter-second beep at 100 Hz.
//
//   warningBox("Not enough memory for this operation.");
template <class... Args> int warningBox(const char* format, Args... args) {
    static_assert(boxdetail::passable<Args...>, "only numbers and pointers");
    return msgBox(">> Warning <<", 1, btCancel, warningBoxOptions, 1, boxBeepFrequency, format,
                  args...);
}

// The warning box as a question: Yes and No buttons; cmYes when the user
// agrees.
//
//   if (warningQuestion("Replace %s?", name) == cmYes) save();
// The formatted string test's box (TDemoApp::formatTest): six texts with
// arguments of every kind a format takes.
//   showFormatTest();
void showFormatTest();

template <class... Args> int warningQuestion(const char* format, Args... args) {
    static_assert(boxdetail::passable<Args...>, "only numbers and pointers");
    return msgBox(">> Warning <<", 1, btYesNo, warningBoxOptions, 1, boxBeepFrequency, format,
                  args...);
}
