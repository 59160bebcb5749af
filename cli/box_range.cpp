// korvane-box's --pause (a bar of the seconds left, the box ending when
// they run out) and --rangebox (a value between two bounds shown as a bar,
// changed by the arrows, the Page keys, Home and End, or digit by digit).
#include "input_boxes.h"

#include <algorithm>
#include <string>

#include <tv/lists.h>
#include <tv/platform.h>

#include "box_frame.h"

namespace {

// A framed bar: the share `filled` of its width highlighted, a figure in
// its middle.
class TMeter : public TView {
public:
    explicit TMeter(const TRect& r) : TView(r) {}

    void set(double aFilled, std::string aFigure) {
        aFilled = std::clamp(aFilled, 0.0, 1.0);
        if (aFilled == filled && aFigure == figure) return;
        filled = aFilled;
        figure = std::move(aFigure);
        drawView();
    }

    void draw() override {
        const ushort frame = getColor(2), bar = getColor(3);
        const int inner = size.x - 2;
        const int lit = int(filled * inner + 0.5);
        const int at = (inner - int(figure.size())) / 2;
        for (short y = 0; y < size.y; ++y) {
            TDrawBuffer b;
            b.moveChar(0, ' ', frame, ushort(size.x));
            if (y == 0 || y == size.y - 1) {
                b.moveStr(0, y == 0 ? "┌" : "└", frame);
                for (int x = 1; x <= inner; ++x)
                    b.moveStr(ushort(x), "─", frame);
                b.moveStr(ushort(inner + 1), y == 0 ? "┐" : "┘", frame);
            } else {
                b.moveStr(0, "│", frame);
                b.moveStr(ushort(inner + 1), "│", frame);
                b.moveChar(1, ' ', bar, ushort(lit));
                for (size_t k = 0; k < figure.size(); ++k) {
                    const int x = at + int(k);
                    b.moveChar(ushort(1 + x), figure[k], x < lit ? bar : frame, 1);
                }
                if (cursorColumn >= 0) setCursor(short(1 + at + cursorColumn), y);
            }
            writeLine(0, y, size.x, 1, b);
        }
    }

    TPalette& getPalette() const override {
        static TPalette palette(cpListViewer, sizeof(cpListViewer) - 1);
        return palette;
    }

    int cursorColumn = -1; // in the figure; -1: no cursor

private:
    double filled = 0;
    std::string figure;
};

// The value of a range box: its keys work wherever the focus is (Up and
// Down by one, + and - the digit under the cursor, Page keys by a column
// of the bar, Home and End to the bounds); with the focus on the bar, Left
// and Right choose the digit and a digit key sets it.
class TRangeValue : public TMeter {
public:
    TRangeValue(const TRect& r, int aLow, int aHigh, int aValue)
        : TMeter(r), low(aLow), high(aHigh), value(std::clamp(aValue, aLow, aHigh)) {
        options |= ofSelectable | ofPreProcess | ofFirstClick;
        show();
    }

    int current() const { return value; }

    void handleEvent(TEvent& event) override {
        TMeter::handleEvent(event);
        if (event.what == evMouseDown) {
            const int x = makeLocal(event.mouse.where).x - 1;
            const int inner = size.x - 2;
            if (inner > 0)
                setValue(low + int((long long)(high - low) * std::clamp(x, 0, inner) / inner));
            select();
            clearEvent(event);
            return;
        }
        if (event.what != evKeyDown) return;
        if (key(event.keyDown.keyCode, char(event.keyDown.charScan.charCode))) clearEvent(event);
    }

    void setState(ushort aState, Boolean enable) override {
        TMeter::setState(aState, enable);
        if (aState & sfFocused) {
            if (enable)
                showCursor();
            else
                hideCursor();
            show();
        }
    }

private:
    int low, high, value;
    int digit = 0; // counted from the right

    bool focusedHere() const { return state & sfFocused; }

    long long power() const {
        long long p = 1;
        for (int k = 0; k < digit; ++k)
            p *= 10;
        return p;
    }

    bool key(ushort code, char c) {
        const int inner = std::max(1, size.x - 2);
        const int column = std::max(1, int(((long long)high - low + inner - 1) / inner));
        switch (code) {
        case kbUp:
            return setValue(value - 1LL);
        case kbDown:
            return setValue(value + 1LL);
        case kbPgUp:
            return setValue(value - (long long)column);
        case kbPgDn:
            return setValue(value + (long long)column);
        case kbHome:
            return setValue(low);
        case kbEnd:
            return setValue(high);
        default:
            break;
        }
        if (c == '+' || c == '-') return setValue(value + (c == '+' ? power() : -power()));
        if (!focusedHere()) return false;
        const int digits = int(std::to_string(std::abs(value)).size());
        if (code == kbLeft || code == kbRight) {
            digit = std::clamp(digit + (code == kbLeft ? 1 : -1), 0, digits - 1);
            show();
            return true;
        }
        if (c >= '0' && c <= '9') {
            const long long p = power();
            const long long magnitude = std::abs((long long)value);
            const long long old = magnitude / p % 10;
            const long long changed = magnitude + (c - '0' - old) * p;
            return setValue(value < 0 ? -changed : changed);
        }
        return false;
    }

    bool setValue(long long v) {
        value = int(std::clamp<long long>(v, low, high));
        show();
        return true;
    }

    void show() {
        const std::string figure = std::to_string(value);
        digit = std::min(digit, int(figure.size()) - 1);
        cursorColumn = focusedHere() ? int(figure.size()) - 1 - digit : -1;
        set(high > low ? double((long long)value - low) / double((long long)high - low) : 1.0,
            figure);
        drawView();
    }
};

} // namespace

BoxOutcome runPauseBox(const BoxRequest& r, const ExitStatuses& s) {
    const int seconds = r.details.values[0];
    const std::vector<FrameButton> buttons = standardButtons(r);
    BoxFrame frame = makeBoxFrame(r, r.text, {40, 3, false}, buttons);
    auto* meter =
        new TMeter(TRect(frame.body.a.x, frame.body.a.y, frame.body.b.x, frame.body.a.y + 3));
    frame.dialog->insert(meter);
    addButtons(frame, buttons);
    selectButton(frame, 0);
    const uint64_t start = theClock().milliseconds();
    const uint64_t total = uint64_t(seconds) * 1000;
    TDialog* dialog = frame.dialog;
    auto tick = [=] {
        const uint64_t gone = theClock().milliseconds() - start;
        const uint64_t left = gone >= total ? 0 : total - gone;
        meter->set(total ? double(left) / double(total) : 0.0, std::to_string((left + 999) / 1000));
        if (left == 0)
            dialog->endModal(cmOK);
        else
            TIdleTicks::within(unsigned(std::min<uint64_t>(left % 1000 + 1, 100)));
    };
    tick();
    // The pause is its own time-out: --timeout does not end it sooner.
    BoxRequest untimed = r;
    untimed.timeout = 0;
    const BoxEnd end = runBoxFrame(untimed, frame, tick);
    BoxOutcome out;
    out.status = statusOfEnd(end, s);
    closeBoxFrame(frame);
    return out;
}

BoxOutcome runRangeBox(const BoxRequest& r, const ExitStatuses& s) {
    const int* v = r.details.values;
    const std::vector<FrameButton> buttons = standardButtons(r);
    BoxFrame frame = makeBoxFrame(r, r.text, {30, 3, true}, buttons);
    const TRect body = frame.body;
    auto* value =
        new TRangeValue(TRect(body.a.x, body.a.y, body.b.x, body.a.y + 3), v[0], v[1], v[2]);
    frame.dialog->insert(value);
    addButtons(frame, buttons);
    selectButton(frame, 0);
    const BoxEnd end = runBoxFrame(r, frame);
    BoxOutcome out;
    out.status = statusOfEnd(end, s);
    if (end.command == cmOK || end.command == cmBoxExtra || end.command == cmBoxHelp)
        out.output = std::to_string(value->current());
    closeBoxFrame(frame);
    return out;
}
