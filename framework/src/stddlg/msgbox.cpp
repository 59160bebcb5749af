// messageBox and inputBox: small modal dialogs built on the spot.
#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "tv/app.h"
#include "tv/controls.h"
#include "tv/stddlg.h"
#include "tv/windows.h"

namespace {

// Indexed by the low two bits of the options, so the order must follow the mf values.
const char* const titles[] = {"Warning", "Error", "Information", "Confirm"};
const char* const buttonNames[] = {"~Y~es", "~N~o", "O~K~", "Cancel"};
// Runs parallel to buttonNames: entry i belongs to the option bit mfYesButton << i, so entry 2 is
// the OK button.
const ushort buttonCommands[] = {cmYes, cmNo, cmOK, cmCancel};

bool insideDeskTop(TView* view) {
    for (; view; view = view->owner)
        if (view == TProgram::deskTop) return true;
    return false;
}

// Where a box runs: the desk top, unless asked for the application, or there
// is no desk top, or the view running now is modal in the application above
// the desk top (an input box, a box of the library): a box in the desk top
// would open behind it, unseen, and still take the keys.
TGroup* hostFor(ushort aOptions) {
    // The result is null when there is neither an application nor a desk top; callers must allow
    // for that.
    TProgram* app = TProgram::application;
    if ((aOptions & mfInsertInApp) || !TProgram::deskTop) return app;
    TView* running = app ? app->TopView() : nullptr;
    if (running && running != app && !insideDeskTop(running)) return app;
    return TProgram::deskTop;
}

// A 40 by 9 box in an 80 by 23 host lands at (20, 7). Without a host the box stays at the origin.
TRect centredIn(TGroup* host, int width, int height) {
    TRect r(0, 0, width, height);
    if (host) r.move((host->size.x - width) / 2, (host->size.y - height) / 2);
    return r;
}

// execView returns once the dialog has ended, and only then may it be destroyed, together with the
// controls inserted in it. host must not be null.
ushort runBox(TGroup* host, TDialog* dialog) {
    const ushort c = host->execView(dialog);
    TObject::destroy(dialog);
    return c;
}

} // namespace

// Answers cmCancel without showing anything when there is no host.
ushort messageBoxRect(const TRect& r, const char* msg, ushort aOptions) {
    TGroup* host = hostFor(aOptions);
    if (!host) return cmCancel;
    auto* dialog = new TDialog(r, titles[aOptions & 0x3]);
    dialog->insert(new TStaticText(TRect(3, 2, dialog->size.x - 2, dialog->size.y - 3), msg));

    TButton* buttons[4];
    int count = 0;
    // Each button adds its width and a gap of 2; starting at -2 takes off the gap after the last.
    // Two buttons of 10 make 22, so in a box 40 wide they stand at 9 and 21.
    int width = -2;
    for (int i = 0; i < 4; ++i) {
        if (aOptions & (mfYesButton << i)) {
            // The first button asked for becomes the default. Buttons are inserted only later,
            // when the total width is known.
            buttons[count] = new TButton(TRect(0, 0, 10, 2), buttonNames[i], buttonCommands[i],
                                         count == 0 ? bfDefault : bfNormal);
            width += buttons[count]->size.x + 2;
            ++count;
        }
    }
    int x = (dialog->size.x - width) / 2;
    for (int i = 0; i < count; ++i) {
        dialog->insert(buttons[i]);
        buttons[i]->moveTo(short(x), short(dialog->size.y - 3));
        x += buttons[i]->size.x + 2;
    }
    dialog->selectNext(False);
    return runBox(host, dialog);
}

ushort messageBoxRect(const TRect& r, ushort aOptions, const char* fmt, ...) {
    char msg[256];
    va_list ap;
    va_start(ap, fmt);
    // Longer text is cut to 255 characters, and a null format gives an empty message.
    vsnprintf(msg, sizeof msg, fmt ? fmt : "", ap);
    va_end(ap);
    return messageBoxRect(r, msg, aOptions);
}

ushort messageBox(const char* msg, ushort aOptions) {
    // messageBoxRect picks the host again from the same options, so the box is centred in the
    // group it runs in.
    return messageBoxRect(centredIn(hostFor(aOptions), 40, 9), msg, aOptions);
}

ushort messageBox(ushort aOptions, const char* fmt, ...) {
    char msg[256];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(msg, sizeof msg, fmt ? fmt : "", ap);
    va_end(ap);
    return messageBox(msg, aOptions);
}

ushort inputBoxRect(const TRect& bounds, const char* title, const char* aLabel, char* s,
                    uchar limit) {
    TGroup* host = hostFor(0);
    // These early returns leave s untouched.
    if (!host || !s || limit == 0) return cmCancel;
    auto* dialog = new TDialog(bounds, title);
    // cstrlen leaves out the '~' marks: "~N~ame" counts 4, so the input line starts at column 8
    // and the label covers columns 2 to 6.
    const int x = 4 + (aLabel ? cstrlen(aLabel) : 0);
    TRect r(x, 2, std::min(x + limit + 2, dialog->size.x - 3), 3);
    auto* control = new TInputLine(r, limit);
    dialog->insert(control);
    r = TRect(2, 2, 3 + (aLabel ? cstrlen(aLabel) : 0), 3);
    dialog->insert(new TLabel(r, aLabel, control));
    r = TRect(dialog->size.x - 24, dialog->size.y - 4, dialog->size.x - 14, dialog->size.y - 2);
    dialog->insert(new TButton(r, "O~K~", cmOK, bfDefault));
    // Cancel stands 12 columns right of OK: 10 for the button, 2 for the gap.
    r.a.x += 12;
    r.b.x += 12;
    dialog->insert(new TButton(r, "Cancel", cmCancel, bfNormal));
    dialog->selectNext(False);
    // The controls must already be inserted, as the dialog hands the data on to them.
    dialog->setData(s);
    const ushort c = host->execView(dialog);
    // The text has to be fetched before the dialog is destroyed, so runBox will not do here. After
    // a cancel, s keeps what it held.
    if (c != cmCancel) dialog->getData(s);
    TObject::destroy(dialog);
    return c;
}

ushort inputBox(const char* title, const char* aLabel, char* s, uchar limit) {
    return inputBoxRect(centredIn(hostFor(0), 60, 8), title, aLabel, s, limit);
}
