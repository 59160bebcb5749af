// korvane-box's boxes: a message dialog from the library's builder, grown
// to the size asked for and given an input line, a list or a thermometer,
// run over a plain backdrop.
#include "boxes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <poll.h>
#include <unistd.h>

#include <tv/app.h>
#include <tv/controls.h>
#include <tv/lists.h>
#include <tv/platform.h>
#include <tv/streams.h>
#include <tv/validate.h>
#include <tv/windows.h>

#include "gauge_reader.h"
#include "history_file.h"
#include "input_boxes.h"
#include "korvane/colortext.h"
#include "korvane/msgbox.h"
#include "korvane/msgdialog.h"
#include "korvane/msginputline.h"
#include "korvane/thermometer.h"
#include "tag_list.h"

namespace {

// Commands of the buttons; the dialog ends with the one pressed. Cancel
// has its own, so that it can be told from Esc (cmCancel).
const ushort cmCancelButton = 1001;
const ushort cmFirstCallerButton = 1100;

const int inputSize = 256; // an input line holds 255 characters
const int maxTextLength = 254;
const int maxTexts = 16;

// ---------------------------------------------------------------- the application

// The backdrop: blanks in the terminal's own colours (nothing to send over a
// cleared screen), the back title on the top row.
class TBackdrop : public TBackground {
public:
    TBackdrop(const TRect& bounds, const std::string& aTitle)
        : TBackground(bounds, ' '), title(aTitle) {}
    void draw() override {
        TDrawBuffer b;
        b.moveChar(0, ' ', 0x07, ushort(size.x));
        for (short y = 1; y < size.y; ++y)
            writeLine(0, y, size.x, 1, b);
        if (!title.empty()) b.moveStr(1, title.c_str(), 0x07);
        writeLine(0, 0, size.x, 1, b);
    }

private:
    std::string title;
};

std::string backTitle;

TBackground* makeBackdrop(TRect r) {
    return new TBackdrop(r, backTitle);
}

class TBoxDeskTop : public TDeskTop {
public:
    explicit TBoxDeskTop(const TRect& r) : TDeskInit(&makeBackdrop), TDeskTop(r) {}
};

TDeskTop* makeDeskTop(TRect r) {
    return new TBoxDeskTop(r);
}

// No menu bar, no status line: the box alone over the backdrop. Keys and
// clicks restart the box's time-out, whatever view has the focus, and a
// resized terminal gets the box centred again.
class TBoxApp : public TApplication {
public:
    TBoxApp() : TProgInit(nullptr, nullptr, &makeDeskTop) {}

    void getEvent(TEvent& event) override {
        TApplication::getEvent(event);
        if (shown && event.what == evCommand && event.message.command == cmScreenChanged)
            centre(shown);
        if (box == nullptr) return;
        if (input) {
            // The line selected its whole text when the box took the focus;
            // typing goes after the initial text instead, as in dialog(1).
            input->selectAll(False);
            input->curPos = input->selStart = input->selEnd = int(std::strlen(input->data));
            input->drawView();
            input = nullptr;
        }
        if (event.what & (evKeyDown | evMouseDown))
            message(box, evBroadcast, cmTimeOutReset, nullptr);
        if (box->stopTime != 0) lastStopTime = box->stopTime;
    }

    static void centre(TView* v) {
        v->moveTo(short((TScreen::screenWidth - v->size.x) / 2),
                  short((TScreen::screenHeight - v->size.y) / 2));
    }

    // Whether the box that just ended with cmCancel was ended by its
    // time-out rather than by Esc: the time it was last armed for has come.
    bool timedOut() const {
        return box && box->timeOut != 0 && lastStopTime != 0 &&
               int32_t(uint32_t(theClock().seconds()) - uint32_t(lastStopTime)) >= 0;
    }

    TView* shown = nullptr;      // centred again when the terminal is resized
    TMsgDialog* box = nullptr;   // a box in its modal loop
    TInputLine* input = nullptr; // until its initial text is unselected
    int32_t lastStopTime = 0;
};

// ---------------------------------------------------------------- layout helpers

bool isFrame(TView* v) {
    return dynamic_cast<TFrame*>(v) != nullptr;
}

// Makes `rows` more rows at row `at` of the dialog: the views at or below
// it move down, those that reach over it grow.
void openRows(TGroup* d, int at, int rows) {
    if (rows <= 0) return;
    d->growTo(d->size.x, short(d->size.y + rows));
    for (TView* v = d->first(); v; v = v->nextView()) {
        if (isFrame(v)) continue;
        if (v->origin.y >= at)
            v->moveTo(v->origin.x, short(v->origin.y + rows));
        else if (v->origin.y + v->size.y > at)
            v->growTo(v->size.x, short(v->size.y + rows));
    }
}

// Makes the dialog `columns` wider: the views move right by half of it,
// those that span the whole interior grow.
void widen(TGroup* d, int columns) {
    if (columns <= 0) return;
    const int oldWidth = d->size.x;
    d->growTo(short(d->size.x + columns), d->size.y);
    for (TView* v = d->first(); v; v = v->nextView()) {
        if (isFrame(v)) continue;
        if (v->origin.x <= 1 && v->size.x >= oldWidth - 2)
            v->growTo(short(v->size.x + columns), v->size.y);
        else
            v->moveTo(short(v->origin.x + columns / 2), v->origin.y);
    }
}

// The row where a block goes: above the buttons, or above the bottom edge
// of a box without buttons.
int blockRow(TGroup* d) {
    for (TView* v = d->first(); v; v = v->nextView())
        if (dynamic_cast<TButton*>(v)) return std::min(int(v->origin.y), int(d->size.y - 1));
    return d->size.y - 1;
}

// The buttons in the order they were inserted, which is the plan's (a
// group lists its views from the one inserted last).
TButton* nthButton(TGroup* d, size_t n) {
    std::vector<TButton*> buttons;
    for (TView* v = d->first(); v; v = v->nextView())
        if (auto* b = dynamic_cast<TButton*>(v)) buttons.insert(buttons.begin(), b);
    return n < buttons.size() ? buttons[n] : nullptr;
}

// ---------------------------------------------------------------- the description

// The text in pieces the builder takes: at most 16 texts of at most 254
// characters, cut at newlines where it can be.
std::vector<std::string> textPieces(const std::string& text) {
    std::vector<std::string> pieces;
    std::string piece;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        while (line.size() > size_t(maxTextLength)) {
            if (!piece.empty()) pieces.push_back(piece), piece.clear();
            pieces.push_back(line.substr(0, maxTextLength));
            line.erase(0, maxTextLength);
        }
        const size_t joined = piece.empty() ? line.size() : piece.size() + 1 + line.size();
        if (joined > size_t(maxTextLength)) {
            pieces.push_back(piece);
            piece = line;
        } else {
            piece = piece.empty() && start == 0 ? line : piece + "\n" + line;
        }
        start = end + 1;
    }
    pieces.push_back(piece);
    if (pieces.size() > size_t(maxTexts)) pieces.resize(maxTexts);
    return pieces;
}

struct ButtonPlan {
    std::vector<std::string> labels; // kept alive for the builder
    std::vector<MsgButton> buttons;
    std::vector<int> statuses; // per caller button
};

std::string label(const std::optional<std::string>& given, const char* standard) {
    return given ? *given : standard;
}

ButtonPlan planButtons(const BoxRequest& r) {
    ButtonPlan p;
    auto add = [&](std::string text, ushort command) {
        p.labels.push_back(std::move(text));
        p.buttons.push_back(MsgButton{nullptr, command, bfNormal});
    };
    if (!r.buttons.empty()) {
        for (size_t i = 0; i < r.buttons.size(); ++i) {
            add(r.buttons[i].label, ushort(cmFirstCallerButton + i));
            p.statuses.push_back(r.buttons[i].status);
        }
    } else {
        switch (r.kind) {
        case BoxKind::msgbox:
            add(label(r.okLabel, "O~K~"), cmOK);
            break;
        case BoxKind::yesno:
            add(label(r.yesLabel, "~Y~es"), cmYes);
            add(label(r.noLabel, "~N~o"), cmNo);
            break;
        case BoxKind::inputbox:
        case BoxKind::passwordbox:
        case BoxKind::menu:
        case BoxKind::checklist:
        case BoxKind::radiolist:
            add(label(r.okLabel, "O~K~"), cmOK);
            if (!r.noCancel) add(label(r.cancelLabel, "~C~ancel"), cmCancelButton);
            break;
        default:
            break;
        }
    }
    for (size_t i = 0; i < p.buttons.size(); ++i)
        p.buttons[i].label = p.labels[i].c_str();
    // The default button: the first, or the second with --defaultno.
    const size_t def = r.defaultNo && p.buttons.size() > 1 ? 1 : 0;
    if (!p.buttons.empty()) p.buttons[def].flags = bfDefault;
    return p;
}

bool noButtons(BoxKind k) {
    return k == BoxKind::infobox || k == BoxKind::gauge;
}

MsgDescription describe(const BoxRequest& r, const ButtonPlan& plan, const std::string& text) {
    MsgDescription d;
    d.title = r.title.empty() ? nullptr : r.title.c_str();
    if (r.kind != BoxKind::gauge) d.texts = textPieces(text);
    d.options = ushort((r.explode ? moExplode : 0) | ((r.color & 7) << 8));
    d.timeOut = short(r.timeout);
    if (r.beep) {
        d.beepDuration = 1;
        d.beepFrequency = 880;
    }
    if (noButtons(r.kind)) {
        // No buttons is the builder's box with a time-out; these boxes never
        // run a modal loop of their own, so it never fires.
        d.buttons = btNone;
        d.timeOut = 1;
    } else {
        d.buttons = short(plan.buttons.size());
        d.userButtons = plan.buttons;
    }
    return d;
}

// ---------------------------------------------------------------- building

struct Built {
    TMsgDialog* dialog = nullptr;
    TMsgInputLine* input = nullptr;
    TTagList* list = nullptr;
    TThermometer* gauge = nullptr;
    short status = 0; // the builder's, when dialog is null
};

int requested(int value, int screen) {
    return value < 0 ? screen : value;
}

void addInput(Built& b, const BoxRequest& r, THistoryFile* history) {
    TMsgDialog* d = b.dialog;
    const int at = blockRow(d);
    openRows(d, at, 2);
    const bool password = r.kind == BoxKind::passwordbox;
    TValidator* validator =
        r.picture.empty() ? nullptr : new TPXPictureValidator(r.picture.c_str(), True);
    const int right = d->size.x - 3 - (history ? 3 : 0);
    b.input = new TMsgInputLine(TRect(3, at, right, at + 1), inputSize, validator,
                                short(password ? 1 : 0));
    d->insert(b.input);
    if (history)
        d->insert(new THistory(TRect(right, at, right + 3, at + 1), b.input, history->id()));
    char data[inputSize] = {};
    std::strncpy(data, r.init.c_str(), inputSize - 1);
    b.input->setData(data);
    b.input->select();
}

void addList(Built& b, const BoxRequest& r) {
    TMsgDialog* d = b.dialog;
    const TagListMode mode = r.kind == BoxKind::menu        ? TagListMode::menu
                             : r.kind == BoxKind::checklist ? TagListMode::check
                                                            : TagListMode::radio;
    const int entries = int(r.entries.size());
    int rows = r.listHeight > 0 ? r.listHeight : entries;
    // As many rows as the screen leaves, at least one.
    rows = std::max(1, std::min(rows, TScreen::screenHeight - d->size.y - 3));
    const int listWidth = TTagList::widthFor(r.entries, mode) + (rows < entries ? 1 : 0);
    if (listWidth + 6 > d->size.x) widen(d, listWidth + 6 - d->size.x);
    const int at = blockRow(d);
    openRows(d, at, rows + 1);
    const int x = (d->size.x - listWidth) / 2;
    TScrollBar* bar = nullptr;
    if (rows < entries) {
        bar = new TScrollBar(TRect(x + listWidth - 1, at, x + listWidth, at + rows));
        d->insert(bar);
    }
    b.list =
        new TTagList(TRect(x, at, x + listWidth - (bar ? 1 : 0), at + rows), bar, r.entries, mode);
    d->insert(b.list);
}

void addGauge(Built& b, const BoxRequest& r, const std::string& text) {
    TMsgDialog* d = b.dialog;
    const int wanted = std::max<int>(int(text.size()) + 8, 50);
    if (wanted > d->size.x) widen(d, wanted - d->size.x);
    // A box without texts: the message line and the framed bar from its
    // first row, a blank row under them.
    d->growTo(d->size.x, 7);
    b.gauge = new TThermometer(TRect(2, 1, d->size.x - 2, 5), nullptr, 100,
                               tfMessageAbove | tfFrame, '\xB0', '\xDB', 0);
    b.gauge->setMessage("%s", text.c_str());
    b.gauge->setValue(uint32_t(r.percent));
    d->insert(b.gauge);
}

Built build(const BoxRequest& r, const std::string& text, THistoryFile* history) {
    Built b;
    ButtonPlan plan = planButtons(r);
    std::string shown = text;
    const int width = requested(r.width, TScreen::screenWidth);
    if (width > 0 && r.kind != BoxKind::gauge) shown = wrapText(shown, std::max(width - 6, 10));
    MsgDescription d = describe(r, plan, shown);
    b.dialog = buildMsgDialog(d, b.status);
    if (b.dialog == nullptr) return b;
    b.dialog->options &= ushort(~ofCentered);
    if (r.kind == BoxKind::inputbox || r.kind == BoxKind::passwordbox) addInput(b, r, history);
    if (r.kind == BoxKind::menu || r.kind == BoxKind::checklist || r.kind == BoxKind::radiolist)
        addList(b, r);
    if (r.kind == BoxKind::gauge) addGauge(b, r, text);
    if (width > b.dialog->size.x) widen(b.dialog, width - b.dialog->size.x);
    const int height = requested(r.height, TScreen::screenHeight);
    if (height > b.dialog->size.y)
        openRows(b.dialog, blockRow(b.dialog), height - b.dialog->size.y);
    if (r.defaultNo && !b.input && !b.list)
        if (TButton* no = nthButton(b.dialog, 1)) no->select();
    return b;
}

// The size the box would need: built again against a screen too large to
// refuse it.
TPoint neededSize(const BoxRequest& r, const std::string& text) {
    const ushort w = TScreen::screenWidth, h = TScreen::screenHeight;
    TScreen::screenWidth = 1000;
    TScreen::screenHeight = 1000;
    BoxRequest wide = r;
    if (wide.width < 0) wide.width = w;
    if (wide.height < 0) wide.height = h;
    // Texts wrap as they would on the real screen.
    const std::string wrapped = r.width > 0 ? text : wrapText(text, w - 9);
    Built b = build(wide, wrapped, nullptr);
    TScreen::screenWidth = w;
    TScreen::screenHeight = h;
    TPoint size{std::max(wide.width, 0), std::max(wide.height, 0)};
    if (b.dialog) {
        size = b.dialog->size;
        TObject::destroy(b.dialog);
    }
    return size;
}

std::string tooBigMessage(TPoint need) {
    char s[160];
    std::snprintf(s, sizeof s,
                  "korvane-box: the box needs %d x %d (columns x rows); the terminal has %d x %d\n",
                  need.x, need.y, TScreen::screenWidth, TScreen::screenHeight);
    return s;
}

// ---------------------------------------------------------------- running

int statusOf(ushort command, TBoxApp& app, const ButtonPlan& plan, const ExitStatuses& s) {
    if (command >= cmFirstCallerButton && command < cmFirstCallerButton + plan.statuses.size())
        return plan.statuses[command - cmFirstCallerButton];
    switch (command) {
    case cmOK:
    case cmYes:
        return s.ok;
    case cmNo:
    case cmCancelButton:
        return s.cancel;
    default:
        return app.timedOut() ? s.timeout : s.esc;
    }
}

// Follows standard input until it ends (OK) or a key or click stops it
// (cancel); standard input is then closed, so that its writer sees the
// pipe closed.
int runGauge(TBoxApp& app, TThermometer* gauge, const ExitStatuses& s) {
    GaugeReader reader;
    reader.onValue = [gauge](int percent) { gauge->setValue(uint32_t(percent)); };
    reader.onText = [gauge](const std::string& text) { gauge->setMessage("%s", text.c_str()); };
    char buf[4096];
    for (;;) {
        // Sleeps until the pipe or the terminal has something.
        TIdleTicks::whenReadable(STDIN_FILENO);
        TEvent e;
        app.getEvent(e);
        if (e.what & (evKeyDown | evMouseDown)) {
            close(STDIN_FILENO);
            return s.cancel;
        }
        pollfd p{STDIN_FILENO, POLLIN, 0};
        const int ready = poll(&p, 1, 0);
        if (ready > 0) {
            const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            reader.feed(buf, size_t(n));
        } else if (ready < 0 && errno != EINTR) {
            break;
        }
    }
    reader.finish();
    TScreen::flushScreen();
    return s.ok;
}

std::string outputOf(const BoxRequest& r, const Built& b) {
    if (b.input) {
        char data[inputSize] = {};
        b.input->getData(data);
        return data;
    }
    if (!b.list) return "";
    if (r.kind == BoxKind::checklist) return checklistOutput(b.list->onTags());
    if (r.kind == BoxKind::radiolist) {
        auto on = b.list->onTags();
        return on.empty() ? "" : on.front();
    }
    return b.list->focusedTag();
}

// A dialog stored in a resource file: its closing command is the output,
// and decides the status as a button's would.
BoxOutcome runResource(const BoxRequest& r, const ExitStatuses& s) {
    BoxOutcome out;
    auto* stream = new fpstream(r.resourceFile.c_str(), ios::in | ios::binary | pstream::inputOnly);
    if (!stream->good()) {
        delete stream;
        out.status = statusBadArguments;
        out.message = "korvane-box: --resource: cannot read '" + r.resourceFile + "'\n";
        return out;
    }
    TResourceFile file(stream);
    TBoxApp app;
    // Only a dialog runs: it ends on its buttons and Esc, where a window, a
    // menu bar or a thermometer would never end or end with nothing.
    TDialog* dialog = loadObject<TDialog>(file, r.resourceKey.c_str());
    const int command = dialog ? app.execView(dialog) : -1;
    if (dialog) TObject::destroy(dialog);
    app.shutDown();
    if (command < 0) {
        out.status = statusBadArguments;
        out.message = "korvane-box: --key: no dialog under '" + r.resourceKey + "' in '" +
                      r.resourceFile + "'\n";
        return out;
    }
    out.output = std::to_string(command);
    out.status = command == cmCancel ? s.esc : command == cmNo ? s.cancel : s.ok;
    return out;
}

} // namespace

BoxOutcome runBox(const BoxRequest& r, const ExitStatuses& s) {
    BoxOutcome out;
    backTitle = r.backtitle;
    if (r.kind == BoxKind::resource) return runResource(r, s);
    if (isInputBox(r.kind)) return runInputBox(r, s);
    std::unique_ptr<THistoryFile> history;
    if (!r.historyFile.empty()) {
        history = std::make_unique<THistoryFile>(r.historyFile);
        history->load();
    }
    const std::string text = expandNewlines(r.text);

    TBoxApp app;
    if (r.clear) app.redraw();

    const int W = TScreen::screenWidth, H = TScreen::screenHeight;
    const int width = requested(r.width, W), height = requested(r.height, H);
    ButtonPlan plan = planButtons(r);
    Built b;
    if (width <= W && height <= H) b = build(r, text, history.get());
    if (b.dialog && (b.dialog->size.x > W || b.dialog->size.y > H)) {
        TObject::destroy(b.dialog);
        b.dialog = nullptr;
        b.status = meTooWide;
    }
    if (b.dialog == nullptr) {
        const bool tooBig = width > W || height > H || b.status == meTooWide ||
                            b.status == meTooTall || b.status == meButtonsTooWide;
        out.status = tooBig ? statusTooBig : s.esc;
        out.message = tooBig ? tooBigMessage(neededSize(r, text))
                             : "korvane-box: the box could not be built (status " +
                                   std::to_string(b.status) + ")\n";
        app.shutDown();
        return out;
    }
    TBoxApp::centre(b.dialog);
    app.shown = b.dialog;

    if (r.kind == BoxKind::infobox) {
        app.insert(b.dialog);
        app.redraw();
        TScreen::flushScreen();
        out.status = s.ok;
    } else if (r.kind == BoxKind::gauge) {
        app.insert(b.dialog);
        out.status = runGauge(app, b.gauge, s);
    } else {
        app.box = b.dialog;
        app.input = b.input;
        // Inserted here, so that the modal loop leaves it in place when it
        // ends: the screen is not redrawn without it before the end.
        app.insert(b.dialog);
        const ushort command = app.execView(b.dialog);
        out.status = statusOf(command, app, plan, s);
        const bool answered = command != cmCancel && command != cmNo && command != cmCancelButton;
        if (answered) out.output = outputOf(r, b);
        if (answered && history && b.input && !out.output.empty()) {
            history->add(out.output);
            history->save();
        }
        app.box = nullptr;
    }
    app.shown = nullptr;
    // The terminal is given back before the box comes down, so that nothing
    // more is sent (and an info box stays on the screen), and the shell's
    // screen is left as it was.
    TScreen::suspend(False);
    TObject::destroy(b.dialog);
    app.shutDown();
    return out;
}
