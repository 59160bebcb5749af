// korvane-box's text boxes: a scroller over a file or a pipe's last lines,
// in a box with dialog's rows (the text, then the buttons), and the mixed
// gauge.
#include "box_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <tv/app.h>
#include <tv/controls.h>
#include <tv/platform.h>
#include <tv/scroller.h>
#include <tv/text.h>
#include <tv/windows.h>

#include "box_frame.h"
#include "korvane/msgbox.h"
#include "korvane/thermometer.h"

// ---------------------------------------------------------------- sources

namespace {

const size_t indexChunkBytes = 1 << 16;
const long screenfulLines = 256; // lines indexed ahead of what is asked

} // namespace

FileText::FileText(const std::string& path) {
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (fstat(fd, &st) == 0) fileSize = uint64_t(st.st_size);
    starts.push_back(0);
}

FileText::~FileText() {
    if (fd >= 0) close(fd);
}

void FileText::indexChunk() {
    char buf[indexChunkBytes];
    const ssize_t n = pread(fd, buf, sizeof buf, off_t(indexedTo));
    if (n <= 0) {
        fileSize = indexedTo; // shrank, or cannot be read further
        return;
    }
    const char* p = buf;
    const char* end = buf + n;
    while (const void* nl = std::memchr(p, '\n', size_t(end - p))) {
        p = static_cast<const char*>(nl) + 1;
        starts.push_back(indexedTo + uint64_t(p - buf));
    }
    indexedTo += uint64_t(n);
    partial = starts.back() < indexedTo;
}

void FileText::reach(long n) {
    while (fd >= 0 && indexedTo < fileSize && long(starts.size()) <= n + 1)
        indexChunk();
}

long FileText::lineCount() {
    // The start after the last newline opens a line only if bytes follow.
    return long(starts.size()) - (partial ? 0 : 1);
}

std::string FileText::line(long n) {
    reach(n + screenfulLines);
    if (n < 0 || n >= lineCount()) return "";
    const uint64_t from = starts[size_t(n)];
    const uint64_t to = size_t(n) + 1 < starts.size() ? starts[size_t(n) + 1] : indexedTo;
    // A line is shown as far as a screen can hold it.
    std::string s(size_t(std::min<uint64_t>(to - from, 4096)), '\0');
    const ssize_t got = pread(fd, s.data(), s.size(), off_t(from));
    s.resize(size_t(std::max<ssize_t>(got, 0)));
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
        s.pop_back();
    return s;
}

bool FileText::refresh() {
    if (fd < 0) return false;
    struct stat st {};
    if (fstat(fd, &st) != 0) return false;
    const uint64_t now = uint64_t(st.st_size);
    if (now < indexedTo) {
        // Cut short (a log rotated in place): read again from the start.
        starts.assign(1, 0);
        indexedTo = 0;
        partial = false;
    }
    if (now == fileSize && indexedTo >= fileSize) return false;
    const long before = lineCount();
    fileSize = now;
    while (indexedTo < fileSize)
        indexChunk();
    return lineCount() != before || partial;
}

PipeText::PipeText(int aFd, size_t aKeep) : fd(aFd), keep(std::max<size_t>(aKeep, 1)) {
    if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

std::string PipeText::line(long n) {
    const long first = total - long(lines.size());
    if (n >= first && n < total) return lines[size_t(n - first)];
    // The line being written, not yet ended.
    if (n == total && !pending.empty()) return pending;
    return "";
}

void PipeText::take(const char* bytes, size_t n) {
    size_t at = 0;
    while (at < n) {
        const void* nl = std::memchr(bytes + at, '\n', n - at);
        const size_t end = nl ? size_t(static_cast<const char*>(nl) - bytes) : n;
        pending.append(bytes + at, end - at);
        if (!nl) break;
        lines.push_back(std::move(pending));
        pending.clear();
        ++total;
        if (lines.size() > keep) lines.pop_front();
        at = end + 1;
    }
}

bool PipeText::refresh() {
    if (closed || fd < 0) return false;
    const long before = total;
    const size_t pendingBefore = pending.size();
    char buf[1 << 16];
    // A bounded share per pass, so that keys are still seen under a flood.
    for (int round = 0; round < 64; ++round) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) {
            take(buf, size_t(n));
            continue;
        }
        if (n < 0 && (errno == EINTR)) continue;
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            closed = true;
            if (!pending.empty()) take("\n", 1);
        }
        break;
    }
    return total != before || pending.size() != pendingBefore || closed;
}

std::string displayLine(const std::string& line, int tabLength, int from) {
    std::string out;
    int column = 0;
    for (size_t k = 0; k < line.size(); ++k) {
        const unsigned char c = static_cast<unsigned char>(line[k]);
        if (c == '\t') {
            const int stop = (column / tabLength + 1) * tabLength;
            for (; column < stop; ++column)
                if (column >= from) out += ' ';
            continue;
        }
        // One column per character; the bytes after a lead byte follow it.
        const bool continuation = (c & 0xC0) == 0x80;
        if (!continuation && column++ < from) {
            while (k + 1 < line.size() && (static_cast<unsigned char>(line[k + 1]) & 0xC0) == 0x80)
                ++k;
            continue;
        }
        out += c < ' ' || c == 0x7F ? ' ' : char(c);
    }
    return out;
}

std::string mixedGaugeState(const std::string& state) {
    static const char* const names[] = {"Succeeded", "Failed", "Passed",  "Completed",
                                        "Checked",   "Done",   "Skipped", "In Progress",
                                        "",          "N/A"};
    char* end = nullptr;
    const long n = std::strtol(state.c_str(), &end, 10);
    if (state.empty() || *end != '\0') return state;
    if (n < 0) return std::to_string(-n) + "%";
    return n < 10 ? names[n] : state;
}

// ---------------------------------------------------------------- the views

TGaugeFigure::TGaugeFigure(const TRect& bounds, int aPercent) : TView(bounds), percent(aPercent) {}

void TGaugeFigure::draw() {
    char s[16];
    std::snprintf(s, sizeof s, "%3d%%", std::clamp(percent, 0, 100));
    TDrawBuffer b;
    b.moveChar(0, ' ', getColor(1), ushort(size.x));
    b.moveStr(ushort(std::max(0, (size.x - int(std::strlen(s))) / 2)), s, getColor(1));
    writeLine(0, 0, size.x, 1, b);
}

void TGaugeFigure::setPercent(int aPercent) {
    if (aPercent == percent) return;
    percent = aPercent;
    drawView();
}

TPalette& TGaugeFigure::getPalette() const {
    // The dialog's normal text.
    static TPalette p("\x06", 1);
    return p;
}

namespace {

// The text: rows from delta.y, columns from delta.x; Home and End go to the
// first and last line as in dialog, 0 back to the first column, and vi's
// keys move as the arrows do.
class TTextPane : public TScroller {
public:
    TTextPane(const TRect& bounds, TScrollBar* bar, TextSource& aSource, int aTabLength)
        : TScroller(bounds, nullptr, bar), source(aSource), tabLength(aTabLength) {
        growMode = 0;
        // No stop of Tab, which goes between the buttons as in dialog: the
        // pane takes its keys before the focused button does.
        options &= ushort(~ofSelectable);
        options |= ofPreProcess;
        update(false);
    }

    void draw() override {
        const ushort colour = getColor(1);
        TDrawBuffer b;
        for (int row = 0; row < size.y; ++row) {
            b.moveChar(0, ' ', colour, ushort(size.x));
            const long n = long(delta.y) + row;
            if (n < source.lineCount() || (n == source.lineCount() && !source.complete()))
                b.moveStr(1, displayLine(source.line(n), tabLength, delta.x).c_str(), colour);
            writeLine(0, short(row), size.x, 1, b);
        }
        if (companion) companion->drawView();
    }

    // A view drawn again whenever the pane is (the percentage).
    TView* companion = nullptr;

    // Takes in the source's new lines; `follow` keeps the end in view.
    void update(bool follow) {
        source.reach(long(delta.y) + size.y);
        const long known = source.lineCount();
        const int rows = int(std::min<long>(known, 0x7FFFFFFF));
        // Until the end is known there is always a screen more below.
        const int below = source.complete() ? 0 : size.y;
        setLimit(std::max(widest, 1024), rows + below);
        if (follow) scrollTo(delta.x, std::max(0, rows - size.y));
        drawView();
    }

    // The share of the text above the bottom row, as dialog shows it.
    int percent() {
        const long known = source.lineCount();
        if (known == 0) return 100;
        const long bottom = std::min<long>(long(delta.y) + size.y, known);
        return int(bottom * 100 / known);
    }

    bool atEnd() { return long(delta.y) + size.y >= source.lineCount(); }

protected:
    Boolean keyTarget(ushort keyCode, TPoint& target) override {
        switch (keyCode) {
        case kbHome:
        case kbCtrlHome:
            target.y = 0;
            return True;
        case kbEnd:
        case kbCtrlEnd:
            reachEnd();
            target.y = limit.y;
            return True;
        default:
            break;
        }
        return TScroller::keyTarget(keyCode, target);
    }

public:
    void handleEvent(TEvent& event) override {
        // Enter and Tab belong to the buttons.
        if (event.what == evKeyDown &&
            (event.keyDown.keyCode == kbEnter || event.keyDown.keyCode == kbTab ||
             event.keyDown.keyCode == kbShiftTab))
            return;
        if (event.what == evKeyDown) {
            const char c = char(event.keyDown.charScan.charCode);
            const char* vi = std::strchr("jkhlgG0BbNnF", c);
            if (c != 0 && vi) {
                viKey(c);
                clearEvent(event);
                return;
            }
        }
        TScroller::handleEvent(event);
        if (event.what == evNothing) update(false);
    }

private:
    TextSource& source;
    int tabLength;
    int widest = 0;

    void reachEnd() {
        while (!source.complete()) {
            const long known = source.lineCount();
            source.reach(known + (1 << 20));
            if (source.lineCount() == known) break;
        }
        update(false);
    }

    void viKey(char c) {
        const int page = std::max(size.y - 1, 1);
        switch (c) {
        case 'j':
            scrollTo(delta.x, delta.y + 1);
            break;
        case 'k':
            scrollTo(delta.x, delta.y - 1);
            break;
        case 'h':
            scrollTo(delta.x - 1, delta.y);
            break;
        case 'l':
            scrollTo(delta.x + 1, delta.y);
            break;
        case '0':
            scrollTo(0, delta.y);
            break;
        case 'g':
            scrollTo(delta.x, 0);
            break;
        case 'G':
            reachEnd();
            scrollTo(delta.x, limit.y);
            break;
        case 'B':
        case 'b':
            scrollTo(delta.x, delta.y - page);
            break;
        default:
            scrollTo(delta.x, delta.y + page);
            break; // N, n, F, f: a page on
        }
        update(false);
    }
};

// The percentage on the row under the text, as dialog shows it.
class TPercentView : public TView {
public:
    TPercentView(const TRect& r, TTextPane* aPane) : TView(r), pane(aPane) {
        eventMask |= evBroadcast;
    }
    void draw() override {
        TDrawBuffer b;
        char s[8];
        std::snprintf(s, sizeof s, "%3d%%", pane->percent());
        b.moveChar(0, ' ', getColor(1), ushort(size.x));
        b.moveStr(ushort(std::max(0, size.x - 4)), s, getColor(1));
        writeLine(0, 0, size.x, 1, b);
    }
    TPalette& getPalette() const override {
        static TPalette p("\x06", 1);
        return p;
    }

private:
    TTextPane* pane;
};

// The box: its buttons end it, Esc as dialog's Esc.
class TTextDialog : public TDialog {
public:
    TTextDialog(const TRect& r, const char* title)
        : TWindowInit(&TDialog::initFrame), TDialog(r, title) {}
    void handleEvent(TEvent& event) override {
        TDialog::handleEvent(event);
        if (event.what != evCommand) return;
        const ushort c = event.message.command;
        if (c == cmBoxCancel || c == cmBoxExtra || c == cmBoxHelp || c == cmBoxTimedOut) {
            endModal(c);
            clearEvent(event);
        }
    }
};

bool showsFile(BoxKind k) {
    return k == BoxKind::textbox || k == BoxKind::tailbox || k == BoxKind::tailboxbg;
}

bool follows(BoxKind k) {
    return k != BoxKind::textbox;
}

// The size of a box whose HEIGHT or WIDTH is 0: the text's, within the
// terminal.
TPoint boxSize(const BoxRequest& r, TextSource& source, const std::vector<std::string>& caption) {
    const int W = TScreen::screenWidth, H = TScreen::screenHeight;
    int width = r.width < 0 ? W : r.width, height = r.height < 0 ? H : r.height;
    if (width == 0) {
        int widest = 0;
        source.reach(H);
        for (long n = 0; n < std::min<long>(source.lineCount(), H); ++n)
            widest = std::max(widest, textWidth(displayLine(source.line(n), 8, 0).c_str()));
        for (const std::string& c : caption)
            widest = std::max(widest, textWidth(c.c_str()));
        width = std::max(widest + 4, 20);
    }
    if (height == 0) height = int(std::min<long>(source.lineCount(), H)) + 4 + int(caption.size());
    return {std::min(std::max(width, 12), W), std::min(std::max(height, 6), H)};
}

struct TextBox {
    TTextDialog* dialog = nullptr;
    TTextPane* pane = nullptr;
    TPercentView* percent = nullptr;
    int buttonRow = 0;
};

void addButton(TextBox& b, const std::string& label, ushort command, bool isDefault) {
    const int w = textWidth(label.c_str()) + 4 - (label.find('~') != std::string::npos ? 2 : 0);
    const int x = std::max(1, (b.dialog->size.x - w) / 2);
    auto* button = new TButton(TRect(x, b.buttonRow, x + w, b.buttonRow + 2), label.c_str(),
                               command, isDefault ? bfDefault : bfNormal);
    b.dialog->insert(button);
    button->select();
}

// Buttons side by side, centred on the button row.
void addButtonRow(TextBox& b, const std::vector<FrameButton>& buttons, int defaultButton) {
    auto widthOf = [](const FrameButton& f) {
        return textWidth(f.label.c_str()) + 4 - (f.label.find('~') != std::string::npos ? 2 : 0);
    };
    int total = 0;
    for (const FrameButton& f : buttons)
        total += widthOf(f) + 2;
    int x = std::max(1, (b.dialog->size.x - total + 2) / 2);
    TButton* focused = nullptr;
    for (size_t k = 0; k < buttons.size(); ++k) {
        const int w = widthOf(buttons[k]);
        auto* button =
            new TButton(TRect(x, b.buttonRow, x + w, b.buttonRow + 2), buttons[k].label.c_str(),
                        buttons[k].command, int(k) == defaultButton ? bfDefault : bfNormal);
        b.dialog->insert(button);
        if (int(k) == defaultButton) focused = button;
        x += w + 2;
    }
    if (focused) focused->select();
}

// The box's rows: the caption (the programs' boxes' text) and a blank row,
// the text, the percentage row, the button row and its shadow.
TextBox buildTextBox(const BoxRequest& r, TextSource& source, bool withButton) {
    const std::string caption = r.text.empty() || showsFile(r.kind) ? "" : expandNewlines(r.text);
    std::vector<std::string> lines;
    const TPoint probe = boxSize(r, source, {});
    if (!caption.empty()) lines = wrapColumns(caption, std::max(probe.x - 4, 8));
    const TPoint size = boxSize(r, source, lines);
    TextBox b;
    b.dialog = new TTextDialog(TRect(0, 0, size.x, size.y), r.title.c_str());
    b.dialog->options &= ushort(~ofCentered);
    int top = 1;
    if (!lines.empty()) {
        const int shown = std::min(int(lines.size()), std::max(size.y - 6, 1));
        for (int k = 0; k < shown; ++k)
            b.dialog->insert(new TStaticText(TRect(2, top + k, size.x - 2, top + k + 1),
                                             lines[size_t(k)].c_str()));
        top += shown + 1;
    }
    const int bottom = withButton ? size.y - 4 : size.y - 1;
    b.buttonRow = size.y - 3;
    TRect area(1, top, size.x - 1, std::max(bottom, top + 1));
    b.pane = new TTextPane(area, nullptr, source, r.common.tabLen);
    b.dialog->insert(b.pane);
    if (withButton) {
        b.percent = new TPercentView(TRect(1, bottom, size.x - 2, bottom + 1), b.pane);
        b.dialog->insert(b.percent);
        b.pane->companion = b.percent;
    }
    return b;
}

const char* exitLabel(const BoxRequest& r) {
    if (r.common.exitLabel) return r.common.exitLabel->c_str();
    return r.common.whiptail ? "Ok" : "~E~XIT";
}

// Runs the box; a file that grows or a pipe that feeds it is read on each
// idle pass (the loop wakes when the pipe has more, or every 250 ms for a
// file); at the end of the pipe a progress box ends and a program box
// shows its OK button.
BoxEnd runText(const BoxRequest& r, TextBox& b, TextSource& source, int pipeFd) {
    bool ended = false;
    auto tick = [&] {
        if (follows(r.kind) && !ended) {
            const bool atEnd = b.pane->atEnd() || pipeFd >= 0;
            if (source.refresh()) b.pane->update(atEnd);
            if (b.percent) b.percent->drawView();
            if (pipeFd >= 0 && source.complete()) {
                ended = true;
                if (r.kind == BoxKind::progressbox) {
                    TEvent e = commandEvent(cmOK);
                    TProgram::application->putEvent(e);
                } else {
                    addButton(b, r.okLabel ? *r.okLabel : (r.common.whiptail ? "Ok" : "O~K~"), cmOK,
                              true);
                }
            }
        }
        if (pipeFd >= 0 && !ended)
            TIdleTicks::whenReadable(pipeFd);
        else if (follows(r.kind) && pipeFd < 0)
            TIdleTicks::within(250);
    };
    tick();
    BoxFrame frame{b.dialog, TRect()};
    return runBoxFrame(r, frame, tick);
}

// The command of --prgbox, run by the shell (running it is the box's job)
// with its output and errors into a pipe.
int startCommand(const std::string& command, pid_t& child) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return -1;
    child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return -1;
    }
    if (child == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        const int null = open("/dev/null", O_RDONLY);
        if (null >= 0) dup2(null, STDIN_FILENO);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    return fds[0];
}

BoxOutcome finish(const BoxRequest& r, TextBox& b, const BoxEnd& end, const ExitStatuses& s) {
    BoxOutcome out;
    out.status = statusOfEnd(end, s);
    if (end.command == cmOK) out.status = s.ok;
    BoxFrame frame{b.dialog, TRect()};
    (void)r;
    closeBoxFrame(frame);
    return out;
}

BoxOutcome runFileBox(const BoxRequest& r, const ExitStatuses& s) {
    FileText file(r.text);
    if (!file.isOpen()) {
        BoxOutcome out;
        out.status = s.esc;
        out.message =
            "korvane-box: " + std::string(r.kind == BoxKind::textbox ? "--textbox" : "--tailbox") +
            ": cannot open '" + r.text + "': " + std::strerror(errno) + "\n";
        return out;
    }
    TextBox b = buildTextBox(r, file, true);
    addButton(b, exitLabel(r), cmOK, true);
    // A tail box starts at the end of its file.
    if (follows(r.kind)) {
        file.refresh();
        b.pane->update(true);
    }
    const BoxEnd end = runText(r, b, file, -1);
    return finish(r, b, end, s);
}

BoxOutcome runPipeBox(const BoxRequest& r, const ExitStatuses& s) {
    pid_t child = -1;
    const int fd = r.kind == BoxKind::prgbox ? startCommand(r.command, child) : STDIN_FILENO;
    if (fd < 0) {
        BoxOutcome out;
        out.status = s.esc;
        out.message = "korvane-box: --prgbox: cannot run '" + r.command + "'\n";
        return out;
    }
    PipeText pipeText(fd, size_t(std::max<int>(TScreen::screenHeight, 1)));
    TextBox b = buildTextBox(r, pipeText, r.kind != BoxKind::progressbox);
    const BoxEnd end = runText(r, b, pipeText, fd);
    if (r.kind == BoxKind::prgbox) close(fd);
    return finish(r, b, end, s);
}

// The tasks with their states in brackets, the text, and the bar with its
// figure; drawn once and left on the screen, as an info box is.
BoxOutcome runMixedGauge(const BoxRequest& r, const ExitStatuses& s) {
    const int W = TScreen::screenWidth, H = TScreen::screenHeight;
    const std::string text = expandNewlines(r.text);
    int width = r.width < 0 ? W : r.width;
    int stateWidth = 12;
    int nameWidth = 0;
    for (const ListEntry& e : r.entries) {
        stateWidth = std::max(stateWidth, textWidth(mixedGaugeState(e.item).c_str()) + 2);
        nameWidth = std::max(nameWidth, textWidth(e.tag.c_str()));
    }
    if (width == 0) width = std::max({nameWidth + stateWidth + 8, textWidth(text.c_str()) + 6, 50});
    width = std::min(width, W);
    const std::vector<std::string> lines = wrapColumns(text, std::max(width - 6, 8));
    int height = r.height < 0 ? H : r.height;
    const int needed = 2 + int(r.entries.size()) + (lines.empty() ? 0 : int(lines.size()) + 1) + 4;
    if (height < needed) height = needed;
    height = std::min(height, H);
    auto* d = new TTextDialog(TRect(0, 0, width, height), r.title.c_str());
    int y = 1;
    for (const ListEntry& e : r.entries) {
        if (y >= height - 5) break;
        const std::string state = "[" + mixedGaugeState(e.item) + "]";
        d->insert(new TStaticText(TRect(2, y, width - stateWidth - 3, y + 1), e.tag.c_str()));
        d->insert(
            new TStaticText(TRect(width - stateWidth - 3, y, width - 2, y + 1), state.c_str()));
        ++y;
    }
    ++y;
    for (const std::string& l : lines) {
        if (y >= height - 5) break;
        d->insert(new TStaticText(TRect(2, y, width - 2, y + 1), l.c_str()));
        ++y;
    }
    auto* bar = new TThermometer(TRect(2, height - 5, width - 2, height - 1), nullptr, 100, tfFrame,
                                 '\xB0', '\xDB', 0);
    bar->setValue(uint32_t(std::clamp(r.percent, 0, 100)));
    d->insert(bar);
    d->insert(
        new TGaugeFigure(TRect(width / 2 - 3, height - 3, width / 2 + 3, height - 2), r.percent));
    TInputBoxApp::centre(d);
    TProgram::application->insert(d);
    TProgram::application->redraw();
    TScreen::flushScreen();
    TScreen::suspend(False);
    TObject::destroy(d);
    BoxOutcome out;
    out.status = s.ok;
    return out;
}

} // namespace

bool needsScrolling(const BoxRequest& r, const std::string& text) {
    if (r.kind != BoxKind::msgbox && r.kind != BoxKind::yesno) return false;
    if (text.size() > size_t(msgMaxTexts) * size_t(msgMaxTextLength) / 2) return true;
    const int W = TScreen::screenWidth, H = TScreen::screenHeight;
    const int width = r.width > 0 ? std::min(r.width, W) : W - 4;
    const std::string wrapped = wrapText(text, std::max(width - 6, 10));
    const long rows = long(std::count(wrapped.begin(), wrapped.end(), '\n')) + 1;
    const int height = r.height > 0 ? std::min(r.height, H) : H;
    return rows > height - 6;
}

BoxOutcome runScrollingMessage(const BoxRequest& r, const std::string& text,
                               const ExitStatuses& s) {
    TInputBoxApp app(r.backtitle);
    if (r.clear) app.redraw();
    const int W = TScreen::screenWidth, H = TScreen::screenHeight;
    // As wide as asked, else most of the terminal; as tall as asked, else
    // the whole terminal.
    BoxRequest sized = r;
    sized.width = r.width > 0 ? std::min(r.width, W) : std::min(W, 76);
    sized.height = r.height > 0 ? std::min(r.height, H) : H;
    std::vector<std::string> lines;
    const std::string wrapped = wrapText(text, std::max(sized.width - 4, 10));
    for (size_t start = 0;;) {
        const size_t nl = wrapped.find('\n', start);
        lines.push_back(wrapped.substr(start, nl == std::string::npos ? nl : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    StringText source(std::move(lines));
    sized.text.clear();
    sized.kind = BoxKind::textbox;
    TextBox b = buildTextBox(sized, source, true);
    std::vector<FrameButton> buttons;
    const bool yesno = r.kind == BoxKind::yesno;
    buttons.push_back(
        {yesno ? (r.yesLabel ? *r.yesLabel : "~Y~es") : (r.okLabel ? *r.okLabel : "O~K~"), cmOK});
    if (r.common.extraButton)
        buttons.push_back({r.common.extraLabel ? *r.common.extraLabel : "~E~xtra", cmBoxExtra});
    if (yesno) buttons.push_back({r.noLabel ? *r.noLabel : "~N~o", cmBoxCancel});
    if (r.common.helpButton)
        buttons.push_back({r.common.helpLabel ? *r.common.helpLabel : "~H~elp", cmBoxHelp});
    addButtonRow(b, buttons, r.defaultNo && yesno ? 1 : 0);
    BoxFrame frame{b.dialog, TRect()};
    const BoxEnd end = runBoxFrame(r, frame, {});
    BoxOutcome out;
    out.status = statusOfEnd(end, s);
    closeBoxFrame(frame);
    app.shutDown();
    return out;
}

bool isTextBox(BoxKind kind) {
    switch (kind) {
    case BoxKind::textbox:
    case BoxKind::tailbox:
    case BoxKind::tailboxbg:
    case BoxKind::programbox:
    case BoxKind::progressbox:
    case BoxKind::prgbox:
    case BoxKind::mixedgauge:
        return true;
    default:
        return false;
    }
}

BoxOutcome runTextBox(const BoxRequest& r, const ExitStatuses& s) {
    TInputBoxApp app(r.backtitle);
    if (r.clear) app.redraw();
    BoxOutcome out;
    if (showsFile(r.kind))
        out = runFileBox(r, s);
    else if (r.kind == BoxKind::mixedgauge)
        out = runMixedGauge(r, s);
    else
        out = runPipeBox(r, s);
    app.shutDown();
    return out;
}
