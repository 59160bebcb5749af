// The frame of korvane-box's input and selection boxes: a dialog with the
// title, the request's text wrapped at its top, a body block that the box
// fills with its own views, and a row of buttons; and the application that
// runs one of them over the back title, re-centres it when the terminal is
// resized, ends it on the time-out and ticks it while it waits.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <tv/app.h>
#include <tv/windows.h>

#include "args.h"

// The commands the frame's buttons end the box with, beside cmOK; Esc
// ends it with cmCancel.
const ushort cmBoxCancel = 1001;
const ushort cmBoxExtra = 1002;
const ushort cmBoxHelp = 1003;
const ushort cmBoxTimedOut = 1004;

struct FrameButton {
    std::string label; // with '~' marks around the hot key
    ushort command;
};

// OK, the extra button, Cancel and Help as the request asks for them
// (--no-ok, --extra-button, --no-cancel, --help-button and their labels);
// `extra` is a box's own extra button (the input menu's Rename).
//   std::vector<FrameButton> b = standardButtons(request, "~R~ename");
std::vector<FrameButton> standardButtons(const BoxRequest& r, const char* extra = nullptr);

// What the body needs: its size, and whether it takes the rows and columns
// a larger box than needed leaves.
struct BodyNeed {
    int width = 0, height = 0;
    bool stretches = false;
};

struct BoxFrame {
    TDialog* dialog = nullptr;
    TRect body; // in the dialog's coordinates
};

// Lets the box see each command before the dialog does (a button pressed,
// Esc's cmCancel, Enter's cmOK): true when the box took it, and the dialog
// goes on.
//   setCommandHook(frame, [&](ushort c) { return c == cmBoxExtra && startRename(); });
void setCommandHook(BoxFrame& f, std::function<bool(ushort)> hook);

// Builds the box for the request's HEIGHT and WIDTH (0: as the text, the
// body and the buttons need; -1: the whole terminal), never larger than the
// terminal. The buttons are inserted after the body's views go in, so the
// caller inserts its views first and then calls addButtons.
//   BoxFrame f = makeBoxFrame(request, text, {20, 5, false});
//   f.dialog->insert(new TMyView(f.body));
//   addButtons(f, standardButtons(request));
BoxFrame makeBoxFrame(const BoxRequest& r, const std::string& text, BodyNeed need,
                      const std::vector<FrameButton>& buttons);
void addButtons(BoxFrame& f, const std::vector<FrameButton>& buttons, int defaultButton = 0);
// Gives the focus to the n-th button (0 the first).
//   selectButton(frame, 0);   // the box starts on OK
void selectButton(BoxFrame& f, int n);

// Lines of at most `width` columns, broken at blanks (a longer word is
// cut between characters); newlines and "\n" pairs break lines.
//   wrapColumns("Größe und Breite", 8) == {"Größe", "und", "Breite"}
std::vector<std::string> wrapColumns(const std::string& text, int width);

// How a box ended.
struct BoxEnd {
    ushort command = cmCancel; // cmOK, cmBoxCancel, cmBoxExtra, cmBoxHelp, cmCancel (Esc)
    bool timedOut = false;
};

// Runs the box in its modal loop; `tick` runs on every idle pass (a pause
// counting down) and asks TIdleTicks for the next one it needs. The terminal is given back before
// the box comes down.
//   BoxEnd end = runBoxFrame(request, frame);
BoxEnd runBoxFrame(const BoxRequest& r, BoxFrame& f, std::function<void()> tick = {});

// The exit status of an end, as dialog gives it.
//   int status = statusOfEnd(end, statuses);
int statusOfEnd(const BoxEnd& end, const ExitStatuses& s);

// Takes the box down and gives the terminal back (nothing more is sent, and
// the shell's screen is left as it was).
void closeBoxFrame(BoxFrame& f);

// Where a box goes on the terminal: --begin's row and column, else
// centred as dialog centres it, in the screen less the shadow's two
// columns and one row (whiptail, and dialog with --no-shadow, in the whole
// screen). runBox sets it from each box's options.
struct BoxPlacement {
    bool shadow = false;
    int beginY = -1, beginX = -1;
};
BoxPlacement placementFor(const CommonOptions& o);
extern BoxPlacement boxPlacement;
void placeBox(TView* v);

// One row of text in one of the dialog's colours: the static text's
// (boxStaticText) or a label's (boxLabelText).
//   d->insert(new TBoxCaption(TRect(1, 1, 12, 2), "Directories", boxLabelText));
const uchar boxStaticText = 6, boxLabelText = 7;
class TBoxCaption : public TView {
public:
    TBoxCaption(const TRect& r, const char* aText, uchar dialogEntry);
    void draw() override;
    TPalette& getPalette() const override;

private:
    const char* text;
    mutable TPalette palette; // one entry: the dialog colour it draws in
};

// The desk top of korvane-box's applications: blanks in the user's screen
// colour with the back title on the top row. The title is set before the
// application that makes the desk top is constructed.
//   setBoxBackTitle(request.backtitle);   TProgInit(nullptr, nullptr, &makeBoxDeskTop)
void setBoxBackTitle(std::string title);
TDeskTop* makeBoxDeskTop(TRect r);

// The application the boxes run in: no menu bar, no status line, the back
// title over a plain backdrop.
//   TInputBoxApp app(request.backtitle);   ... runBoxFrame(request, frame);
class TInputBoxApp : public TApplication {
public:
    explicit TInputBoxApp(std::string backTitle);

    void getEvent(TEvent& event) override;
    // The user's colours over the application's (cli/colours.h).
    TPalette& getPalette() const override;
    // Puts the box in its place on the terminal (placeBox).
    static void centre(TView* v);

    TView* box = nullptr;
    std::function<void()> tick;
    int timeout = 0; // seconds without a key or click that end the box
    bool timedOut = false;

private:
    uint64_t lastInput = 0;
};
