// The frame and the application of korvane-box's input and selection boxes.
#include "box_frame.h"

#include "colours.h"

#include <algorithm>
#include <cstdlib>

#include <tv/controls.h>
#include <tv/platform.h>
#include <tv/text.h>

namespace {

// The backdrop of every box: blanks in the user's screen colour, the back
// title on the top row.
class TTitledBackdrop : public TBackground {
public:
    // The title is copied into the view, so a later change to the pending title leaves a backdrop
    // already made as it is.
    TTitledBackdrop(const TRect& bounds, std::string aTitle)
        : TBackground(bounds, ' '), title(std::move(aTitle)) {}
    void draw() override {
        TDrawBuffer b;
        const uchar colour = backdropColour(0x07);
        b.moveChar(0, ' ', colour, ushort(size.x));
        // The blank rows go out before the title enters the buffer; the other way round, the title
        // would show on every row.
        for (short y = 1; y < size.y; ++y)
            writeLine(0, y, size.x, 1, b);
        if (!title.empty()) b.moveStr(1, title.c_str(), colour);
        writeLine(0, 0, size.x, 1, b);
    }

private:
    std::string title;
};

// The desk top factory is a plain function, so the title waits here.
std::string pendingBackTitle;

TBackground* makeBackdrop(TRect r) {
    return new TTitledBackdrop(r, pendingBackTitle);
}

class TBoxDeskTop : public TDeskTop {
public:
    // TDeskInit is a virtual base, so the most derived class has to hand it the backdrop's
    // factory; TDeskTop's own initialiser for it would be ignored.
    explicit TBoxDeskTop(const TRect& r) : TDeskInit(&makeBackdrop), TDeskTop(r) {}
};

} // namespace

// Keeps the pointer and not a copy of the text, so the caller's string must outlive the view. The
// one-byte palette makes getColor(1) look up the given entry of the dialog's palette.
TBoxCaption::TBoxCaption(const TRect& r, const char* aText, uchar dialogEntry)
    : TView(r), text(aText), palette(reinterpret_cast<const char*>(&dialogEntry), 1) {}

void TBoxCaption::draw() {
    TDrawBuffer b;
    b.moveChar(0, ' ', getColor(1), ushort(size.x));
    b.moveStr(0, text, getColor(1));
    writeLine(0, 0, size.x, 1, b);
}

TPalette& TBoxCaption::getPalette() const {
    return palette;
}

void setBoxBackTitle(std::string title) {
    pendingBackTitle = std::move(title);
}

// The desk top takes the whole rectangle it is given; no rows are cut off for a menu bar or a
// status line.
TDeskTop* makeBoxDeskTop(TRect r) {
    return new TBoxDeskTop(r);
}

namespace {

// The box's dialog: its buttons' own commands end it too, and the arrows
// go from a button to the next view, as Tab does.
class TFrameDialog : public TDialog {
public:
    TFrameDialog(const TRect& r, const char* title)
        : TWindowInit(&TDialog::initFrame), TDialog(r, title) {}
    void handleEvent(TEvent& event) override {
        // The hook comes before TDialog, which would end the box on cmOK or cmCancel. It sees
        // cmBoxTimedOut too, so a hook that returns true for that keeps the box open.
        if (event.what == evCommand && hook && hook(event.message.command)) {
            clearEvent(event);
            return;
        }
        TDialog::handleEvent(event);
        // Tested after TDialog has had the key: a view that used the arrow has cleared the event,
        // and only an arrow left over while a button is current moves the focus.
        if (event.what == evKeyDown && dynamic_cast<TButton*>(current)) {
            const ushort k = event.keyDown.keyCode;
            if (k == kbLeft || k == kbUp || k == kbRight || k == kbDown) {
                // The direction is that of the Z order, where views inserted later lie in front:
                // True goes back to the view inserted before, False goes on as Tab does.
                focusNext(k == kbLeft || k == kbUp ? True : False);
                clearEvent(event);
                return;
            }
        }
        if (event.what != evCommand) return;
        const ushort c = event.message.command;
        if (c == cmBoxCancel || c == cmBoxExtra || c == cmBoxHelp || c == cmBoxTimedOut) {
            endModal(c);
            clearEvent(event);
        }
    }

    // Empty until setCommandHook fills it, which is why handleEvent tests it before the call.
    std::function<bool(ushort)> hook;
};

// Shows lines of text as they are, from the left.
class TTextLines : public TView {
public:
    TTextLines(const TRect& r, std::vector<std::string> aLines)
        : TView(r), lines(std::move(aLines)) {}
    void draw() override {
        const ushort color = getColor(1);
        for (short y = 0; y < size.y; ++y) {
            // A new buffer for each row, blanked first, so that a short line keeps nothing of the
            // one above and rows past the last line come out blank.
            TDrawBuffer b;
            b.moveChar(0, ' ', color, ushort(size.x));
            if (size_t(y) < lines.size()) b.moveStr(0, lines[size_t(y)].c_str(), color);
            writeLine(0, y, size.x, 1, b);
        }
    }
    TPalette& getPalette() const override {
        static TPalette palette("\x06", 1); // the dialog's static text
        return palette;
    }

private:
    std::vector<std::string> lines;
};

// The '~' marks take no column: "~C~ancel" counts 6 and gets the minimum of 10, while a label of 8
// columns gets 12.
int buttonWidth(const FrameButton& b) {
    return std::max(10, cstrlen(b.label.c_str()) + 4);
}

// Counts a gap of two columns after each button, the last one included: two buttons of 10 give 24.
// addButtons takes the final gap off again.
int buttonsWidth(const std::vector<FrameButton>& buttons) {
    int w = 0;
    for (const FrameButton& b : buttons)
        w += buttonWidth(b) + 2;
    return w;
}

int longest(const std::vector<std::string>& lines) {
    int w = 0;
    for (const std::string& l : lines)
        w = std::max(w, textWidth(l.c_str()));
    return w;
}

} // namespace

// Builds a word character by character and moves it to the line when a blank, a break or the end
// comes. With width 7, "one two three" gives "one two" (3 + 1 + 3 = 7 still fits) and then
// "three".
std::vector<std::string> wrapColumns(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line, word;
    int lineWidth = 0, wordWidth = 0;
    auto endWord = [&] {
        if (word.empty()) return;
        if (lineWidth > 0 && lineWidth + 1 + wordWidth > width) {
            lines.push_back(line);
            line.clear();
            lineWidth = 0;
        }
        if (lineWidth > 0) line += ' ', ++lineWidth;
        line += word;
        lineWidth += wordWidth;
        word.clear();
        wordWidth = 0;
    };
    for (size_t k = 0; k < text.size();) {
        // A backslash that ends the text has no 'n' after it and stays an ordinary character. Two
        // breaks in a row push an empty line, which keeps blank lines between paragraphs.
        if (text[k] == '\n' || (text[k] == '\\' && k + 1 < text.size() && text[k + 1] == 'n')) {
            endWord();
            lines.push_back(line);
            line.clear();
            lineWidth = 0;
            k += text[k] == '\n' ? 1 : 2;
            continue;
        }
        // A run of blanks ends one word and adds nothing itself; endWord puts a single space
        // between words, so indentation and double spaces are lost.
        if (text[k] == ' ' || text[k] == '\t') {
            endWord();
            ++k;
            continue;
        }
        const TTextChar c = textChar(text.data() + k, text.size() - k);
        // At least one byte is taken on each pass, or the loop could stay at the same place.
        const int bytes = std::max(c.bytes, 1);
        // With width 4, "abcdefghij" becomes "abcd", "efgh" and "ij". The test for an empty word
        // lets a character wider than the whole width through on a line of its own.
        if (wordWidth + c.width > width && !word.empty()) {
            // A word wider than the box: the part that fits on its own line.
            endWord();
            if (lineWidth > 0) lines.push_back(line), line.clear(), lineWidth = 0;
        }
        word.append(text, k, size_t(bytes));
        wordWidth += c.width;
        k += size_t(bytes);
    }
    endWord();
    // Empty text still gives one empty line, and the loop below, which drops empty lines at the
    // end, leaves at least that one.
    if (!line.empty() || lines.empty()) lines.push_back(line);
    while (lines.size() > 1 && lines.back().empty())
        lines.pop_back();
    return lines;
}

// The order here is the order on the screen and the numbering that addButtons and selectButton
// use; without OK, number 0 is the next button present. A box's own `extra` shows its button even
// when the request has none, but the request's label goes before it.
std::vector<FrameButton> standardButtons(const BoxRequest& r, const char* extra) {
    const CommonOptions& o = r.common;
    std::vector<FrameButton> b;
    if (!o.noOk) b.push_back({r.okLabel ? *r.okLabel : "O~K~", cmOK});
    if (extra || o.extraButton)
        b.push_back({o.extraLabel ? *o.extraLabel : extra ? extra : "~E~xtra", cmBoxExtra});
    if (!r.noCancel) b.push_back({r.cancelLabel ? *r.cancelLabel : "~C~ancel", cmBoxCancel});
    if (o.helpButton) b.push_back({o.helpLabel ? *o.helpLabel : "~H~elp", cmBoxHelp});
    return b;
}

BoxFrame makeBoxFrame(const BoxRequest& r, const std::string& text, BodyNeed need,
                      const std::vector<FrameButton>& buttons) {
    const int screenW = TScreen::screenWidth, screenH = TScreen::screenHeight;
    const int askedW = r.width < 0 ? screenW : r.width;
    const int askedH = r.height < 0 ? screenH : r.height;
    // The text wraps at the width asked for, or at what the body and the
    // buttons take (at least 50 columns, as dialog's own boxes start).
    int wrapAt = askedW > 0 ? askedW - 4 : std::max({need.width, buttonsWidth(buttons), 46});
    // The four columns are the frame and one blank on each side.
    wrapAt = std::max(8, std::min(wrapAt, screenW - 4));
    std::vector<std::string> lines =
        text.empty() ? std::vector<std::string>{} : wrapColumns(text, wrapAt);
    // The 46 above is only a wrapping width; the box itself shrinks to its contents. The text
    // "Save?" with no title, no body and two buttons of 10 gives 24 + 4 = 28 columns.
    int W = askedW > 0 ? askedW
                       : std::max({longest(lines), need.width, buttonsWidth(buttons),
                                   textWidth(r.title.c_str()) + 6}) +
                             4;
    // A body of fixed parts (a calendar, a bar) is never cut: the box grows
    // to it, as far as the terminal allows.
    if (!need.stretches) W = std::max(W, need.width + 4);
    // The terminal's width is applied last, so it wins over the minimum of 16.
    W = std::min(std::max(W, 16), screenW);
    const int textRows = lines.empty() ? 0 : int(lines.size()) + 1;
    // Two lines of text take 3 rows with the blank below them, which makes 8 fixed rows; a body of
    // 5 then needs a box of 13.
    const int fixedRows = 1 + textRows + 1 + 2 + 1; // frame, text, gap, buttons, frame
    int H = askedH > 0 ? askedH : fixedRows + need.height;
    H = std::max(H, fixedRows + (need.stretches ? 1 : need.height));
    H = std::min(H, screenH);
    // On a terminal of 10 rows that same body gets 10 - 8 = 2. It gets one row even when nothing
    // is left.
    const int bodyRows =
        std::max(1, need.stretches ? H - fixedRows : std::min(need.height, H - fixedRows));
    const int bodyCols = need.stretches ? W - 4 : std::min(need.width, W - 4);

    BoxFrame f;
    f.dialog = new TFrameDialog(TRect(0, 0, W, H), r.title.c_str());
    // With the flag set, inserting the dialog into the application would centre it and undo the
    // position placeBox gave it.
    f.dialog->options &= ushort(~ofCentered);
    if (!lines.empty()) {
        const int shown = std::min(int(lines.size()), H - fixedRows - 1 + 1);
        lines.resize(size_t(std::max(shown, 0)));
        f.dialog->insert(new TTextLines(TRect(2, 1, W - 2, 1 + int(lines.size())), lines));
    }
    const int bodyTop = 1 + textRows;
    // A fixed body is centred between the margins: 20 columns in a box of 50 start at 2 + (46 -
    // 20) / 2 = 15.
    const int bodyLeft = need.stretches ? 2 : 2 + (W - 4 - bodyCols) / 2;
    f.body = TRect(bodyLeft, bodyTop, bodyLeft + bodyCols, bodyTop + bodyRows);
    return f;
}

// Call it once the body's views are in, since only views already in the dialog are moved in front
// of the buttons. A defaultButton outside the list, such as -1, leaves no default.
void addButtons(BoxFrame& f, const std::vector<FrameButton>& buttons, int defaultButton) {
    TDialog* d = f.dialog;
    const int total = buttonsWidth(buttons) - 2;
    int x = std::max(1, (d->size.x - total) / 2);
    // A button is two rows high, so this leaves the last row to the frame.
    const int y = d->size.y - 3;
    for (size_t k = 0; k < buttons.size(); ++k) {
        const int w = buttonWidth(buttons[k]);
        d->insert(new TButton(TRect(x, y, x + w, y + 2), buttons[k].label.c_str(),
                              buttons[k].command, int(k) == defaultButton ? bfDefault : bfNormal));
        x += w + 2;
    }
    // A focused button takes Space and Enter before the views behind it: the
    // body's views that take their keys first (a list) go in front of them.
    std::vector<TView*> first;
    // Collected first and moved afterwards, because makeFirst relinks the very list this loop
    // walks.
    for (TView* v = d->first(); v; v = v->nextView())
        if ((v->options & ofPreProcess) && !dynamic_cast<TButton*>(v)) first.push_back(v);
    for (TView* v : first)
        v->makeFirst();
}

// The cast relies on the dialog being one that makeBoxFrame built.
void setCommandHook(BoxFrame& f, std::function<bool(ushort)> hook) {
    static_cast<TFrameDialog*>(f.dialog)->hook = std::move(hook);
}

void selectButton(BoxFrame& f, int n) {
    std::vector<TButton*> buttons; // in the order inserted
    // The walk runs from the front, so it meets the last button inserted first; putting each at
    // the beginning restores the order. A number out of range changes nothing.
    for (TView* v = f.dialog->first(); v; v = v->nextView())
        if (auto* b = dynamic_cast<TButton*>(v)) buttons.insert(buttons.begin(), b);
    if (n >= 0 && size_t(n) < buttons.size()) buttons[size_t(n)]->select();
}

// The application must be a TInputBoxApp. The dialog is still alive on return, so the caller reads
// its views' data before closeBoxFrame.
BoxEnd runBoxFrame(const BoxRequest& r, BoxFrame& f, std::function<void()> tick) {
    auto* app = static_cast<TInputBoxApp*>(TProgram::application);
    TInputBoxApp::centre(f.dialog);
    app->box = f.dialog;
    app->tick = std::move(tick);
    app->timeout = r.timeout;
    app->timedOut = false;
    // Inserted here, so that the modal loop leaves it in place when it ends
    // and the screen is not redrawn without it.
    app->insert(f.dialog);
    BoxEnd end;
    end.command = app->execView(f.dialog);
    end.timedOut = end.command == cmBoxTimedOut;
    // The function may refer to the caller's locals, so it is dropped as soon as the loop ends.
    app->tick = nullptr;
    return end;
}

void closeBoxFrame(BoxFrame& f) {
    auto* app = static_cast<TInputBoxApp*>(TProgram::application);
    app->box = nullptr;
    // Suspended before the dialog is destroyed, so that the redraw its removal causes does not
    // reach the terminal. The destruction takes the views inside the dialog with it.
    TScreen::suspend(False);
    TObject::destroy(f.dialog);
    f.dialog = nullptr;
}

int statusOfEnd(const BoxEnd& end, const ExitStatuses& s) {
    // Comes before the switch, where cmBoxTimedOut would fall to the default and count as Esc.
    if (end.timedOut) return s.timeout;
    switch (end.command) {
    case cmOK:
        return s.ok;
    case cmBoxCancel:
        return s.cancel;
    case cmBoxExtra:
        return s.extra;
    case cmBoxHelp:
        return s.help;
    default:
        return s.esc;
    }
}

// TProgInit is set up before the base that makes the desk top, and the comma expression stores the
// title at that moment; setting it in the constructor's body would be too late.
TInputBoxApp::TInputBoxApp(std::string backTitle)
    : TProgInit(nullptr, nullptr, (setBoxBackTitle(std::move(backTitle)), &makeBoxDeskTop)) {
    // Until the first key or click, the time-out counts from here.
    lastInput = theClock().milliseconds();
}

BoxPlacement boxPlacement;

BoxPlacement placementFor(const CommonOptions& o) {
    BoxPlacement p;
    p.shadow = !o.whiptail && !o.noShadow;
    p.beginY = o.beginY;
    p.beginX = o.beginX;
    return p;
}

// On 80 by 25 with a shadow, a box of 50 by 13 goes to column (78 - 50) / 2 = 14 and row (24 - 13)
// / 2 = 5.
void placeBox(TView* v) {
    const BoxPlacement& p = boxPlacement;
    const int width = TScreen::screenWidth - (p.shadow ? 2 : 0);
    const int height = TScreen::screenHeight - (p.shadow ? 1 : 0);
    int x = std::max(0, (width - v->size.x) / 2), y = std::max(0, (height - v->size.y) / 2);
    // A place given with --begin, kept on the screen.
    if (p.beginX >= 0) x = std::max(0, std::min(p.beginX, TScreen::screenWidth - v->size.x));
    if (p.beginY >= 0) y = std::max(0, std::min(p.beginY, TScreen::screenHeight - v->size.y));
    v->moveTo(short(x), short(y));
}

void TInputBoxApp::centre(TView* v) {
    placeBox(v);
}

TPalette& TInputBoxApp::getPalette() const {
    return boxPalette(TApplication::getPalette());
}

void TInputBoxApp::getEvent(TEvent& event) {
    TApplication::getEvent(event);
    // The event is passed on after the move; only the position changes, not the box's size.
    if (box && event.what == evCommand && event.message.command == cmScreenChanged) centre(box);
    const uint64_t now = theClock().milliseconds();
    if (event.what & (evKeyDown | evMouseDown)) lastInput = now;
    // What follows is for idle passes with a box up; real events go straight back to the loop.
    if (event.what != evNothing || box == nullptr) return;
    if (tick) tick(); // it asks for the idle passes it needs
    if (timeout <= 0) return;
    // Widened before the multiplication, so a long time-out does not overflow an int. With 5
    // seconds and the last key at 12000, the end is 17000, and a pass at 14000 asks for the next
    // within 3000 ms.
    const uint64_t end = lastInput + uint64_t(timeout) * 1000;
    if (now >= end) {
        timedOut = true;
        // The idle pass is turned into a command, which reaches TFrameDialog like a button's and
        // ends the modal loop there.
        event.what = evCommand;
        event.message.command = cmBoxTimedOut;
        event.message.infoPtr = nullptr;
        return;
    }
    // The loop sleeps unless asked: the next pass when the time-out comes.
    TIdleTicks::within(unsigned(end - now));
}
