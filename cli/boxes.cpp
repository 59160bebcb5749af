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

#include "box_frame.h"
#include "box_text.h"
#include "colours.h"
#include "gauge_reader.h"
#include "history_file.h"
#include "input_boxes.h"
#include "korvane/colortext.h"
#include "korvane/msgbox.h"
#include "korvane/msgdialog.h"
#include "korvane/msginputline.h"
#include "korvane/thermometer.h"
#include "limited_input.h"
#include "tag_list.h"

std::string wrapText(const std::string& text, int width) {
    std::string out;
    int col = 0;
    size_t lineStart = 0, lastBlank = std::string::npos; // in out
    for (size_t i = 0; i < text.size();) {
        const TTextChar c = textChar(text.data() + i, text.size() - i);
        const size_t bytes = size_t(std::max(c.bytes, 1));
        const char first = text[i];
        if (first == '\n') {
            out += '\n';
            col = 0, lineStart = out.size(), lastBlank = std::string::npos;
        } else if (col + c.width > width && first == ' ') {
            out += '\n'; // the blank that ends a full line is the break
            col = 0, lineStart = out.size(), lastBlank = std::string::npos;
        } else {
            if (col + c.width > width) {
                const size_t cut = lastBlank != std::string::npos ? lastBlank : out.size();
                if (lastBlank != std::string::npos) out.erase(cut, 1);
                out.insert(cut, 1, '\n');
                lineStart = cut + 1, lastBlank = std::string::npos;
                col = textWidth(out.data() + lineStart, out.size() - lineStart);
            }
            if (first == ' ') lastBlank = out.size();
            out.append(text, i, bytes);
            col += c.width;
        }
        i += bytes;
    }
    return out;
}

namespace {

// Commands of the buttons; the dialog ends with the one pressed. Cancel
// has its own, so that it can be told from Esc (cmCancel).
const ushort cmCancelButton = 1001;
const ushort cmExtraButton = 1002;
const ushort cmHelpButton = 1003;
const ushort cmFirstCallerButton = 1100;

// ---------------------------------------------------------------- the application

// No menu bar, no status line: the box alone over the backdrop. Keys and
// clicks restart the box's time-out, whatever view has the focus, and a
// resized terminal gets the box centred again.
class TBoxApp : public TApplication {
public:
    TBoxApp() : TProgInit(nullptr, nullptr, &makeBoxDeskTop) {}

    TPalette& getPalette() const override { return boxPalette(TApplication::getPalette()); }

    void getEvent(TEvent& event) override {
        TApplication::getEvent(event);
        if (shown && event.what == evCommand && event.message.command == cmScreenChanged)
            centre(shown);
        if (event.what == evKeyDown && event.keyDown.keyCode == kbCtrlC && !whiptail) {
            // Ctrl-C ends the tool as it ends dialog: status 1.
            interrupted = true;
            event = commandEvent(cmCancel);
        }
        if (box == nullptr) return;
        if (input) {
            // The line selected its whole text when the box took the focus;
            // typing goes after the initial text instead, as in dialog(1).
            input->selectAll(False);
            input->curPos = input->selStart = input->selEnd = 0;
            input->curPos = int(std::strlen(input->data));
            input->drawView();
            input = nullptr;
        }
        if (event.what & (evKeyDown | evMouseDown))
            message(box, evBroadcast, cmTimeOutReset, nullptr);
        if (box->stopTime != 0) lastStopTime = box->stopTime;
    }

    static void centre(TView* v) { placeBox(v); }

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
    bool whiptail = false;    // whiptail lets Ctrl-C pass
    bool interrupted = false; // Ctrl-C ended the box
};

// ---------------------------------------------------------------- the text

// The lines of `text`, none longer than a piece: a longer one is cut
// between two characters.
std::vector<std::string> pieceLines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0;;) {
        const size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        while (line.size() > size_t(msgMaxTextLength)) {
            const size_t cut = textCut(line.data(), line.size(), size_t(msgMaxTextLength));
            lines.push_back(line.substr(0, cut));
            line.erase(0, cut);
        }
        lines.push_back(std::move(line));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

// A piece ending in an empty line would lose that row (a text's last
// newline adds none): the line gets a blank; in a full piece it moves to
// the next piece instead (true), which then starts with it.
bool closePiece(std::string& piece) {
    if (piece.empty() || piece.back() != '\n') return false;
    if (piece.size() < size_t(msgMaxTextLength)) {
        piece += ' ';
        return false;
    }
    piece.pop_back();
    if (piece.back() == '\n') piece += ' ';
    return true;
}

// The wrapped text in the pieces the library takes (each at most
// msgMaxTextLength bytes), cut between lines. Never shortened: a text of
// more than msgMaxTexts pieces is refused, and the layout says what it
// would need.
std::vector<std::string> textPieces(const std::string& text) {
    const size_t limit = size_t(msgMaxTextLength);
    std::vector<std::string> pieces;
    std::string piece;
    bool open = false; // the piece holds a line
    for (const std::string& line : pieceLines(text)) {
        while (open && piece.size() + 1 + line.size() > limit) {
            const bool carried = closePiece(piece);
            pieces.push_back(std::move(piece));
            piece.clear();
            open = carried; // the piece holds the empty line
        }
        if (open) piece += '\n';
        piece += line;
        open = true;
    }
    pieces.push_back(std::move(piece));
    return pieces;
}

// ---------------------------------------------------------------- the buttons

struct ButtonPlan {
    std::vector<std::string> labels; // kept alive for the dialog
    std::vector<MsgButton> buttons;
    std::vector<int> statuses; // per caller button
    size_t defaultButton = 0;
};

// The default button: --default-button's, else the first, or the second
// with --defaultno (the one that cancels).
size_t defaultButtonOf(const BoxRequest& r, const ButtonPlan& p) {
    const std::string& name = r.common.defaultButton;
    const ushort wanted = name == "ok" || name == "yes"      ? cmOK
                          : name == "cancel" || name == "no" ? cmCancelButton
                          : name == "extra"                  ? cmExtraButton
                          : name == "help"                   ? cmHelpButton
                                                             : 0;
    for (size_t i = 0; wanted != 0 && i < p.buttons.size(); ++i) {
        const ushort c = p.buttons[i].command;
        if (c == wanted || (wanted == cmOK && c == cmYes) ||
            (wanted == cmCancelButton && c == cmNo))
            return i;
    }
    if (!r.defaultNo || p.buttons.size() < 2) return 0;
    for (size_t i = 0; i < p.buttons.size(); ++i)
        if (p.buttons[i].command == cmCancelButton || p.buttons[i].command == cmNo) return i;
    return 1;
}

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
            if (r.common.extraButton) add(label(r.common.extraLabel, "~E~xtra"), cmExtraButton);
            break;
        case BoxKind::yesno:
            add(label(r.yesLabel, "~Y~es"), cmYes);
            if (r.common.extraButton) add(label(r.common.extraLabel, "~E~xtra"), cmExtraButton);
            add(label(r.noLabel, "~N~o"), cmNo);
            break;
        case BoxKind::inputbox:
        case BoxKind::passwordbox:
        case BoxKind::menu:
        case BoxKind::checklist:
        case BoxKind::radiolist:
            if (!r.common.noOk) add(label(r.okLabel, "O~K~"), cmOK);
            if (r.common.extraButton) add(label(r.common.extraLabel, "~E~xtra"), cmExtraButton);
            if (!r.noCancel) add(label(r.cancelLabel, "~C~ancel"), cmCancelButton);
            break;
        default:
            break;
        }
        if (r.common.helpButton && !p.buttons.empty())
            add(label(r.common.helpLabel, "~H~elp"), cmHelpButton);
    }
    for (size_t i = 0; i < p.buttons.size(); ++i)
        p.buttons[i].label = p.labels[i].c_str();
    p.defaultButton = defaultButtonOf(r, p);
    if (!p.buttons.empty()) p.buttons[p.defaultButton].flags = bfDefault;
    return p;
}

// ---------------------------------------------------------------- the layout

bool noButtons(BoxKind k) {
    return k == BoxKind::infobox || k == BoxKind::gauge;
}

bool isList(BoxKind k) {
    return k == BoxKind::menu || k == BoxKind::checklist || k == BoxKind::radiolist;
}

bool isInput(BoxKind k) {
    return k == BoxKind::inputbox || k == BoxKind::passwordbox;
}

TagListMode listMode(BoxKind k) {
    return k == BoxKind::menu        ? TagListMode::menu
           : k == BoxKind::checklist ? TagListMode::check
                                     : TagListMode::radio;
}

int requested(int value, int screen) {
    return value < 0 ? screen : value;
}

TagListLook listLook(const BoxRequest& r) {
    TagListLook look;
    look.showTags = !r.common.noTags;
    look.showItems = !r.common.noItems;
    look.tabStop = r.common.whiptail;
    return look;
}

// A box may take the whole terminal: the library keeps a margin of the
// screen it lays out on free, so it is given one that much larger.
TPoint layoutScreen() {
    return TPoint{TScreen::screenWidth + msgScreenMargin, TScreen::screenHeight + msgScreenMargin};
}

// A box: its buttons, the description the library lays out, and that
// layout, whose body holds the box's own views (an input line, a list, a
// thermometer).
struct BoxPlan {
    ButtonPlan plan;
    MsgDescription description;
    MsgLayout layout;
    int listWidth = 0;
};

void describe(BoxPlan& p, const BoxRequest& r, const std::string& text) {
    MsgDescription& d = p.description;
    d.title = r.title.empty() ? nullptr : r.title.c_str();
    const int width = requested(r.width, TScreen::screenWidth);
    if (r.kind != BoxKind::gauge)
        d.texts = textPieces(
            wrapText(text, width > 0 ? std::max(width - 6, 10) : TScreen::screenWidth - 8));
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
        d.buttons = short(p.plan.buttons.size());
        d.userButtons = p.plan.buttons;
    }
    if (!isInput(r.kind) && !isList(r.kind)) d.focusButton = short(p.plan.defaultButton);
    d.minSize = TPoint{width, requested(r.height, TScreen::screenHeight)};
}

// The body of each kind of box: one row for an input line, the list's rows
// (as many as the terminal leaves, at least one), the thermometer's four.
void describeBody(BoxPlan& p, const BoxRequest& r, const std::string& text, int listRows) {
    MsgBody& body = p.description.body;
    if (isInput(r.kind)) {
        body.rows = 1;
    } else if (isList(r.kind)) {
        const long entries = long(r.entries.size());
        // Items wider than the terminal are cut at the box's edge, as
        // dialog cuts them.
        p.listWidth = std::min(TTagList::widthFor(r.entries, listMode(r.kind), listLook(r)) +
                                   (listRows < entries ? 1 : 0),
                               std::max(TScreen::screenWidth - 6, 10));
        body.rows = short(listRows);
        body.minWidth = short(p.listWidth);
    } else if (r.kind == BoxKind::gauge) {
        // The text's rows (at least one) above the bar's three; a height
        // given gives its rows to the text.
        size_t widest = 0;
        for (size_t from = 0; from <= text.size();) {
            const size_t nl = std::min(text.find('\n', from), text.size());
            widest = std::max(widest, nl - from);
            from = nl + 1;
        }
        // A width given is kept, as dialog keeps it; else the widest line.
        const int fitted = r.width > 0 ? r.width : std::max<int>(int(widest) + 8, 50);
        const int columns = std::clamp(fitted - 6, 10, std::max(TScreen::screenWidth - 8, 10));
        const std::string lines = wrapText(text, columns);
        const int textRows = int(std::count(lines.begin(), lines.end(), '\n')) + 1;
        body.rows = short(std::min(textRows, 20) + 3);
        body.minWidth = short(columns);
        body.stretch = true;
    }
}

void planBox(BoxPlan& p, const BoxRequest& r, const std::string& text) {
    p.plan = planButtons(r);
    describe(p, r, text);
    // Counted in a long: a list may hold more entries than 16 bits count.
    const long entries = long(r.entries.size());
    const int listRows = int(std::max(1L, std::min(r.listHeight > 0 ? long(r.listHeight) : entries,
                                                   long(TScreen::screenHeight))));
    describeBody(p, r, text, listRows);
    p.layout = layoutMsgDialog(p.description, layoutScreen());
    const int over = p.layout.size.y - TScreen::screenHeight;
    if (isList(r.kind) && over > 0 && listRows > 1) {
        // Fewer rows, and the list scrolls.
        describeBody(p, r, text, std::max(1, listRows - over));
        p.layout = layoutMsgDialog(p.description, layoutScreen());
    }
}

bool fits(const MsgLayout& l) {
    return l.size.x <= TScreen::screenWidth && l.size.y <= TScreen::screenHeight;
}

std::string tooBigMessage(const MsgLayout& l) {
    char s[200];
    if (fits(l) && l.status == meTooManyTexts)
        std::snprintf(s, sizeof s,
                      "korvane-box: the text is too long for one box (it takes more than %d "
                      "pieces of %d bytes)\n",
                      msgMaxTexts, msgMaxTextLength);
    else
        std::snprintf(s, sizeof s,
                      "korvane-box: the box needs %d x %d (columns x rows); the terminal has %d x "
                      "%d\n",
                      l.size.x, l.size.y, TScreen::screenWidth, TScreen::screenHeight);
    return s;
}

// ---------------------------------------------------------------- building

struct Built {
    TMsgDialog* dialog = nullptr;
    TMsgInputLine* input = nullptr;
    TTagList* list = nullptr;
    TThermometer* gauge = nullptr;
    TParamText* gaugeText = nullptr;
    TGaugeFigure* gaugeFigure = nullptr;
    short status = 0; // the library's, when dialog is null
};

// Bytes of an input line's record: the initial text whole, or --max-input
// bytes, whichever is longer, and the closing NUL (at most the 16 bits a
// record's size has).
int inputDataSize(const BoxRequest& r) {
    const size_t wanted = std::max(r.init.size(), size_t(std::max(r.common.maxInput, 1))) + 1;
    return int(std::min<size_t>(wanted, 0xFFFF));
}

void addInput(Built& b, const BoxRequest& r, THistoryFile* history, TGroup& d, const TRect& body) {
    const bool password = r.kind == BoxKind::passwordbox;
    TValidator* validator =
        r.picture.empty() ? nullptr : new TPXPictureValidator(r.picture.c_str(), True);
    const int right = body.b.x - (history ? 3 : 0);
    // The initial text is kept whole; typing stops at --max-input bytes.
    const int size = inputDataSize(r);
    b.input = new TLimitedInputLine(TRect(body.a.x, body.a.y, right, body.a.y + 1), size, validator,
                                    short(password ? 1 : 0), r.common.maxInput);
    d.insert(b.input);
    if (history)
        d.insert(
            new THistory(TRect(right, body.a.y, right + 3, body.a.y + 1), b.input, history->id()));
    std::vector<char> data(size_t(size), '\0');
    std::memcpy(data.data(), r.init.data(), std::min(r.init.size(), size_t(size - 1)));
    b.input->setData(data.data());
    b.input->select();
}

void addList(Built& b, const BoxRequest& r, int listWidth, TGroup& d, const TRect& body) {
    const int rows = body.b.y - body.a.y;
    const int x = body.a.x + (body.b.x - body.a.x - listWidth) / 2;
    const int y = body.a.y;
    TScrollBar* bar = nullptr;
    if (long(rows) < long(r.entries.size())) {
        bar = new TScrollBar(TRect(x + listWidth - 1, y, x + listWidth, y + rows));
        d.insert(bar);
    }
    b.list = new TTagList(TRect(x, y, x + listWidth - (bar ? 1 : 0), y + rows), bar, r.entries,
                          listMode(r.kind), listLook(r));
    d.insert(b.list);
    if (r.common.defaultItem) b.list->focusTag(*r.common.defaultItem);
    if (b.list->options & ofSelectable) b.list->select();
}

// The gauge's text takes the rows above the bar, its lines kept as lines;
// the bar sits in its frame on the last three rows, the figure over its
// middle, as dialog and whiptail show them.
void addGauge(Built& b, const BoxRequest& r, const std::string& text, TGroup& d,
              const TRect& body) {
    const int barTop = body.b.y - 3;
    b.gaugeText = new TParamText(TRect(body.a.x, body.a.y, body.b.x, barTop));
    b.gaugeText->setText("%s", text.c_str());
    d.insert(b.gaugeText);
    // The thermometer's own frame takes the margins beside the body.
    b.gauge = new TThermometer(TRect(body.a.x - 1, barTop, body.b.x + 1, body.b.y), nullptr, 100,
                               tfFrame, '\xB0', '\xDB', 0);
    b.gauge->setValue(uint32_t(r.percent));
    d.insert(b.gauge);
    const int middle = (body.a.x + body.b.x) / 2;
    b.gaugeFigure =
        new TGaugeFigure(TRect(middle - 2, barTop + 1, middle + 2, barTop + 2), r.percent);
    d.insert(b.gaugeFigure);
}

Built build(const BoxRequest& r, const BoxPlan& p, const std::string& text, THistoryFile* history) {
    Built b;
    b.dialog =
        makeMsgDialog(p.description, p.layout, b.status, [&](TMsgDialog& d, const TRect& body) {
            if (isInput(r.kind)) addInput(b, r, history, d, body);
            if (isList(r.kind)) addList(b, r, p.listWidth, d, body);
            if (r.kind == BoxKind::gauge) addGauge(b, r, text, d, body);
        });
    if (b.dialog) {
        b.dialog->options &= ushort(~ofCentered);
        // As dialog(1): N seconds after the last key, not at a second's start.
        b.dialog->exactTimeOut = True;
    }
    return b;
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
    case cmExtraButton:
        return s.extra;
    case cmHelpButton:
        return s.help;
    default:
        return app.timedOut() ? s.timeout : s.esc;
    }
}

// Follows standard input until it ends (OK) or a key or click stops it
// (cancel); standard input is then closed, so that its writer sees the
// pipe closed.
int runGauge(TBoxApp& app, const Built& b, const ExitStatuses& s) {
    GaugeReader reader;
    reader.onValue = [&b](int percent) {
        b.gauge->setValue(uint32_t(percent));
        b.gaugeFigure->setPercent(percent);
    };
    reader.onText = [&b](const std::string& text) { b.gaugeText->setText("%s", text.c_str()); };
    char buf[4096];
    for (;;) {
        // Sleeps until the pipe or the terminal has something.
        TIdleTicks::whenReadable(STDIN_FILENO);
        TEvent e;
        app.getEvent(e);
        if ((e.what & (evKeyDown | evMouseDown)) || app.interrupted) {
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

// What a box writes when it ends with `command`: the typed text, or the
// list's answer; after Help, "HELP" and the focused entry's tag (or its
// help text), with the list's state for --help-status.
std::string outputOf(const BoxRequest& r, const Built& b, ushort command) {
    if (b.input) {
        std::vector<char> data(size_t(b.input->dataSize()), '\0');
        b.input->getData(data.data());
        return data.data();
    }
    if (!b.list) return "";
    const CommonOptions& o = r.common;
    std::string answer;
    if (r.kind == BoxKind::checklist) answer = listOutput(b.list->onTags(), o);
    if (r.kind == BoxKind::radiolist) {
        auto on = b.list->onTags();
        answer = on.empty() ? "" : on.front();
    }
    if (command == cmHelpButton) {
        const ListEntry* e = b.list->focusedEntry();
        std::string help = "HELP ";
        // The item's help is quoted only when the caller asks for quotes.
        const bool quote = o.quoted || o.singleQuoted;
        if (e)
            help += o.itemHelp && !o.helpTags ? (quote ? quotedWord(e->help, o) : e->help) : e->tag;
        if (o.helpStatus && r.kind != BoxKind::menu)
            help += (o.separateOutput ? "\n" : " ") + answer;
        return help;
    }
    return r.kind == BoxKind::menu ? b.list->focusedTag() : answer;
}

// A dialog stored in a resource file: its closing command is the output,
// and decides the status as a button's would.
BoxOutcome runResource(const BoxRequest& r, const ExitStatuses& s) {
    BoxOutcome out;
    auto* stream =
        new fpstream(r.resourceFile.c_str(), pstream::in | pstream::binary | pstream::inputOnly);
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

// Shows the box: an info box stays on the screen, a gauge follows its
// input, the others run their modal loop. The exit status; what the user
// answered goes to `output` (and into the history: a history file that
// cannot take it is left alone, and `message` says so).
int showBox(TBoxApp& app, const BoxRequest& r, const ButtonPlan& plan, const Built& b,
            THistoryFile* history, const ExitStatuses& s, std::string& output,
            std::string& message) {
    if (r.kind == BoxKind::infobox) {
        app.insert(b.dialog);
        app.redraw();
        TScreen::flushScreen();
        return s.ok;
    }
    // Inserted here, so that the modal loop leaves it in place when it
    // ends: the screen is not redrawn without it before the end.
    app.insert(b.dialog);
    if (r.kind == BoxKind::gauge) {
        const int status = runGauge(app, b, s);
        return app.interrupted ? 1 : status;
    }
    app.box = b.dialog;
    app.input = b.input;
    const ushort command = app.execView(b.dialog);
    int status = statusOf(command, app, plan, s);
    if (command == cmHelpButton && r.common.itemHelp && b.list) status = s.itemHelp;
    // Ctrl-C ends the tool as it ends dialog.
    if (app.interrupted) status = 1;
    const bool answered = command != cmCancel && command != cmNo && command != cmCancelButton;
    if (answered) output = outputOf(r, b, command);
    if (answered && history && b.input && !output.empty()) {
        history->add(output);
        const std::string problem = history->problem(history->save());
        if (!problem.empty()) message += "korvane-box: " + problem + "\n";
    }
    app.box = nullptr;
    return status;
}

} // namespace

BoxOutcome runBox(const BoxRequest& r, const ExitStatuses& s) {
    BoxOutcome out;
    setBoxBackTitle(r.backtitle);
    boxPlacement = placementFor(r.common);
    if (r.kind == BoxKind::resource) return runResource(r, s);
    if (isInputBox(r.kind)) return runInputBox(r, s);
    if (isTextBox(r.kind)) return runTextBox(r, s);
    std::unique_ptr<THistoryFile> history;
    if (!r.historyFile.empty()) {
        history = std::make_unique<THistoryFile>(r.historyFile);
        history->load();
    }
    const std::string text =
        shapeText(r.common.colors ? withoutColourCodes(r.text) : r.text, r.common);

    TBoxApp app;
    app.whiptail = r.common.whiptail;
    // A message longer than the terminal holds scrolls, as dialog's does
    // (the terminal's size is known once the application has started).
    if (needsScrolling(r, text)) {
        app.shutDown();
        return runScrollingMessage(r, text, s);
    }
    if (r.clear) app.redraw();

    BoxPlan p;
    planBox(p, r, text);
    Built b;
    // The library refuses a box larger than the screen it is given, which
    // is the terminal and the library's margin; a box of many wide
    // buttons can still come out wider than the terminal.
    const bool tooBig = p.layout.status != 0 || !fits(p.layout);
    if (!tooBig) b = build(r, p, text, history.get());
    if (b.dialog == nullptr) {
        out.status = tooBig ? statusTooBig : s.esc;
        out.message = tooBig ? tooBigMessage(p.layout)
                             : "korvane-box: the box could not be built (status " +
                                   std::to_string(b.status) + ")\n";
        app.shutDown();
        return out;
    }
    TBoxApp::centre(b.dialog);
    app.shown = b.dialog;
    out.status = showBox(app, r, p.plan, b, history.get(), s, out.output, out.message);
    app.shown = nullptr;
    // The terminal is given back before the box comes down, so that nothing
    // more is sent (and an info box stays on the screen), and the shell's
    // screen is left as it was.
    TScreen::suspend(False);
    TObject::destroy(b.dialog);
    app.shutDown();
    return out;
}
