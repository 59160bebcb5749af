// Standard dialogs: message boxes and input boxes.
#pragma once

#include "tv/core.h"

// ---------------------------------------------------------------- message boxes

// The kind of box (its title), in the low bits.
const ushort mfWarning = 0x0000, mfError = 0x0001, mfInformation = 0x0002, mfConfirmation = 0x0003;
// Run in the application rather than the desk top.
const ushort mfInsertInApp = 0x0080;
// The buttons, laid out left to right in this order; the first is the default.
const ushort mfYesButton = 0x0100, mfNoButton = 0x0200, mfOKButton = 0x0400,
             mfCancelButton = 0x0800;
const ushort mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
const ushort mfOKCancel = mfOKButton | mfCancelButton;

// Shows msg in a 40 x 9 box centred in the desk top (in the application when
// there is no desk top, or with mfInsertInApp), runs it modally and returns
// the command of the button that closed it (cmYes, cmNo, cmOK, cmCancel;
// cmCancel for Esc, or when there is no application to show it in).
//
//   if (messageBox("Save changes?", mfConfirmation | mfYesNoCancel) == cmYes) ...
ushort messageBox(const char* msg, ushort aOptions);
// The same with printf-style formatting (the text is cut at 255 characters).
//
//   messageBox(mfError | mfOKButton, "Cannot open %s", fileName);
ushort messageBox(ushort aOptions, const char* fmt, ...);
// The same in a box of the given bounds (relative to the desk top or the
// application).
ushort messageBoxRect(const TRect& r, const char* msg, ushort aOptions);
ushort messageBoxRect(const TRect& r, ushort aOptions, const char* fmt, ...);

// Asks for one line of text. s is the data record, `limit` bytes long: the
// line edits at most limit - 1 characters and its text is copied back into s
// unless the box was cancelled. Returns cmOK or cmCancel.
//
//   char name[21] = "";
//   if (inputBox("Open", "~N~ame", name, sizeof name) == cmOK) ...
ushort inputBox(const char* title, const char* aLabel, char* s, uchar limit);
ushort inputBoxRect(const TRect& bounds, const char* title, const char* aLabel, char* s,
                    uchar limit);
