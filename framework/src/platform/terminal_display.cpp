#include <vector>
// The terminal display: cells out (only what changed, with the capabilities
// of the terminal's terminfo entry as ncursesw reads it), keys, mouse and
// resizes in, and the terminal given back intact on every way out (the
// signal handlers and what they restore are in terminal_restore, how a cell
// looks in terminal_style).
//
// The update is our own rather than curses' screen refresh: we keep the
// attributes between updates and send no reset at the end of each, so a
// changed cell costs a cursor move, a colour change and the character.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <utf8proc.h>

#include "terminal_input.h"
#include "terminal_restore.h"
#include "terminal_style.h"
#include "tv/platform.h"

// After our own headers, and in a namespace of their own: curses declares
// a getch of its own and term.h defines macros (buttons, lines, ...) that
// would clash with the framework's names.
namespace nc {
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
} // namespace nc
using nc::cur_term;
using nc::del_curterm;
using nc::set_curterm;
using nc::setupterm;
using nc::TERMINAL;
using nc::tigetflag;
using nc::tigetnum;
using nc::tigetstr;
using nc::tiparm;
#undef lines
#undef columns
#undef bell
#undef buttons
#undef getch

namespace {

using platform::Style;

// NO_COLOR set and not empty, the convention's test, unless the program
// turned it off for a colour choice of its user's.
bool noColorAsked() {
    const char* value = std::getenv("NO_COLOR");
    return TScreen::respectNoColor && value != nullptr && value[0] != '\0';
}

// A terminfo string without its padding ("$<5>"): delays were for real
// serial terminals, and sent as they stand they would show as text.
std::string unpadded(const char* s) {
    std::string out;
    if (!s || s == (const char*)-1) return out;
    for (const char* p = s; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* q = p + 2;
            while (*q && (std::isdigit((unsigned char)*q) || *q == '.' || *q == '*' || *q == '/'))
                ++q;
            if (*q == '>') {
                p = q;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

const char* capability(const char* name) {
    char* s = tigetstr(name);
    return (s == nullptr || s == (char*)-1) ? nullptr : s;
}

// The xterm mouse: button presses and releases, motion while a button is
// held, reported in the SGR form (with the old form as the fallback).
const char mouseOn[] = "\033[?1000h\033[?1002h\033[?1006h";
const char mouseOff[] = "\033[?1006l\033[?1002l\033[?1000l";

class TerminalDisplay;
TerminalDisplay* activeTerminal = nullptr;
void shutDownAtExit();

class TerminalDisplay : public TDisplayDevice {
public:
    explicit TerminalDisplay(const TTerminalOptions& options) : opts(options) {}
    ~TerminalDisplay() override { shutDown(); }

    bool start();
    void shutDown();

    TPoint size(ushort) override { return TPoint{width, height}; }
    ushort startupMode() override { return colours > 0 && !noColorAsked() ? smCO80 : smMono; }
    void setMode(ushort mode) override;
    void flush(const TScreenCell* cells, int w, int h) override;
    void setCursor(TPoint where, bool visible, bool block) override;
    bool getEvent(TEvent& event, int timeoutMs) override;
    void sound(unsigned frequency) override;
    void suspend() override;
    void resume() override;
    void clearNormalScreen() override;

private:
    void emit(const char* s) { out += unpadded(s); }
    void send() {
        if (!out.empty()) platform::writeAll(opts.outputFd, out.data(), out.size());
        out.clear();
    }
    void moveTo(int x, int y, const TScreenCell* row = nullptr);
    void setStyle(const Style& s);
    Style styleOf(uchar attr, bool& hidden) const {
        return platform::styleOf(attr, hidden, monoRendering, colours);
    }
    void putGlyph(std::string& to, uint32_t code) const { platform::appendGlyph(to, code, utf8); }
    void putCell(int x, int y, const TScreenCell* row, TScreenCell c, int columns);
    // The steps of flush: the cells of a row that differ from what the
    // terminal shows, then the cursor's place and shape.
    void putChangedCells(const TScreenCell* row, TScreenCell* seen, int y, int maxX);
    void placeCursor();
    // The steps of start: the terminal's capabilities and styles, the
    // modes it will run in, and what gives it back on every way out.
    bool readCapabilities(const char* term);
    void readStyles();
    void prepareModes();
    void armRestore();
    void enter();
    void leave();
    void querySize();
    void forgetScreen();
    void takeResize(TEvent& event);
    bool readInput(int waitMs);

    TTerminalOptions opts;
    TERMINAL* terminal = nullptr;
    bool running = false;
    bool suspendedNow = false;
    bool utf8 = true;
    int colours = 0; // 0 (monochrome), 8 or 16
    bool monoRendering = false;
    bool linuxConsole = false;
    bool autoMarginGlitch = false; // writing the last cell would scroll
    bool eatsNewline = true;       // the cursor stays in the row after its last cell
    bool colourErase = false;      // clearing fills with the current background
    bool inputClosed = false;
    bool watchedReady = false; // a descriptor the idle passes watch can be read
    int width = 80, height = 24;
    bool haveModes = false; // the input is a terminal whose modes we set
    termios shellModes{};   // as the shell left them
    termios ourModes{};     // raw: every key comes to us as it is typed

    // Capabilities, looked up once.
    const char *cup = nullptr, *sgr0 = nullptr, *setaf = nullptr, *setab = nullptr;
    const char *clearCap = nullptr, *civis = nullptr, *cnorm = nullptr, *cvvis = nullptr;
    const char *smcup = nullptr, *rmcup = nullptr, *ss = nullptr, *se = nullptr, *bel = nullptr;
    const char *cuf = nullptr, *cuf1 = nullptr;
    platform::StyleStrings styles; // made once

    std::string out;                // bytes of the update being built
    std::vector<TScreenCell> shown; // what the terminal shows, cell by cell
    int shownW = 0, shownH = 0;
    int atX = -1, atY = -1; // where the terminal's cursor is (-1: unknown)
    bool styleKnown = false;
    Style current;

    TPoint cursorWhere{0, 0};
    bool cursorVisible = false, cursorBlock = false;
    int shownCursor = -1;      // 0 hidden, 1 underline, 2 block; -1 unknown
    bool pitchChanged = false; // the Linux console's bell was given a pitch
    bool cursorShaped = false; // the cursor's shape was set (Ss) and must be reset

    platform::TerminalInput input;
    bool ownsSignals = false;
    platform::TerminalSignals signalHandlers;
};

bool TerminalDisplay::start() {
    const char* term = opts.term && *opts.term ? opts.term : std::getenv("TERM");
    if (!term || !*term) return false;

    // Cells are shown as Unicode, written as UTF-8; a terminal in another
    // character set gets ASCII stand-ins.
    setlocale(LC_CTYPE, "");
    if (strcmp(nl_langinfo(CODESET), "UTF-8") != 0 && !setlocale(LC_CTYPE, "C.UTF-8"))
        setlocale(LC_CTYPE, "");
    utf8 = strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

    if (!readCapabilities(term)) return false;
    prepareModes();
    platform::openWakePipe();
    running = true;
    armRestore();
    enter();
    return true;
}

bool TerminalDisplay::readCapabilities(const char* term) {
    int error = 0;
    TERMINAL* previous = cur_term;
    if (setupterm(term, opts.outputFd, &error) != OK) {
        set_curterm(previous);
        return false;
    }
    terminal = cur_term;
    cup = capability("cup");
    if (!cup) {
        // A terminal that cannot place its cursor cannot show a screen.
        del_curterm(terminal);
        terminal = nullptr;
        set_curterm(previous);
        return false;
    }
    sgr0 = capability("sgr0");
    setaf = capability("setaf");
    setab = capability("setab");
    clearCap = capability("clear");
    civis = capability("civis");
    cnorm = capability("cnorm");
    cvvis = capability("cvvis");
    smcup = capability("smcup");
    rmcup = capability("rmcup");
    // Drawing on the shell's own screen: what was drawn stays there after the
    // end, as on a terminal without an alternate screen.
    if (opts.keepScreen) smcup = rmcup = nullptr;
    ss = capability("Ss");
    se = capability("Se");
    bel = capability("bel");
    cuf = capability("cuf");
    cuf1 = capability("cuf1");
    readStyles();
    eatsNewline = tigetflag("xenl") > 0 || tigetflag("am") <= 0;
    autoMarginGlitch = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
    colourErase = tigetflag("bce") > 0;
    linuxConsole = strncmp(term, "linux", 5) == 0;
    input.setLinuxConsole(linuxConsole);
    querySize();
    return true;
}

void TerminalDisplay::readStyles() {
    int n = tigetnum("colors");
    colours = (setaf && setab && n >= 16) ? 16 : (setaf && setab && n >= 8) ? 8 : 0;
    // NO_COLOR: monochrome from the first clear on.
    monoRendering = colours == 0 || noColorAsked();
    styles.colours = colours;
    styles.reset = unpadded(sgr0);
    styles.bold = unpadded(capability("bold"));
    styles.blink = unpadded(capability("blink"));
    styles.reverse = unpadded(capability("rev"));
    styles.underline = unpadded(capability("smul"));
    for (int c = 0; c < colours; ++c)
        styles.foreground[c] = unpadded(tiparm(setaf, c));
    for (int c = 0; c < 8 && colours > 0; ++c)
        styles.background[c] = unpadded(tiparm(setab, c));
}

void TerminalDisplay::prepareModes() {
    haveModes = isatty(opts.inputFd) && tcgetattr(opts.inputFd, &shellModes) == 0;
    if (!haveModes) return;
    ourModes = shellModes;
    ourModes.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    ourModes.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    ourModes.c_cflag |= CS8;
    ourModes.c_cc[VMIN] = 1;
    ourModes.c_cc[VTIME] = 0;
}

void TerminalDisplay::armRestore() {
    if (!opts.restoreOnSignals) return;
    // What a signal handler writes to give the terminal back, and what it
    // writes to take it again after a stop.
    platform::prepareRestore(opts.inputFd, opts.outputFd, haveModes ? &shellModes : nullptr,
                             ourModes);
    for (const char* s : {(const char*)mouseOff, sgr0, cnorm, rmcup})
        platform::appendRestore(unpadded(s));
    if (!rmcup) {
        platform::appendRestore(unpadded(tiparm(cup, height - 1, 0)));
        platform::appendRestore("\r\n");
    }
    for (const char* s : {smcup, (const char*)mouseOn})
        platform::appendReenter(unpadded(s));
    ownsSignals = true;
    activeTerminal = this;
    signalHandlers.install();
    static bool registered = false;
    if (!registered) {
        registered = true;
        atexit(shutDownAtExit);
    }
}

// Takes the terminal: raw modes, the alternate screen, the mouse, a clear
// screen in the framework's colours.
void TerminalDisplay::enter() {
    if (haveModes) tcsetattr(opts.inputFd, TCSANOW, &ourModes);
    if (ownsSignals) platform::setRestoreActive(true);
    emit(smcup);
    emit(mouseOn);
    emit(civis);
    shownCursor = 0;
    forgetScreen();
    send();
}

// Gives the terminal back as it was: modes, normal screen, cursor.
void TerminalDisplay::leave() {
    if (ownsSignals) platform::setRestoreActive(false);
    emit(mouseOff);
    emit(sgr0);
    if (cursorShaped) emit(se);          // only a shape we set is put back
    if (pitchChanged) out += "\033[10]"; // the console's own bell pitch again
    emit(cnorm);
    if (rmcup)
        emit(rmcup);
    else {
        // No separate screen to go back to (the Linux console): leave the
        // cursor on a fresh bottom line, where the shell's prompt goes.
        emit(tiparm(cup, height - 1, 0));
        out += "\r\n";
    }
    send();
    styleKnown = false;
    atX = atY = -1;
    if (haveModes) tcsetattr(opts.inputFd, TCSANOW, &shellModes);
}

// Clears the terminal and forgets what it showed: the next flush paints
// every cell that is not a plain blank.
void TerminalDisplay::forgetScreen() {
    // The clear paints in the style of a plain blank, the terminal's own
    // colours on a monochrome screen.
    bool hidden = false;
    setStyle(styleOf(0x07, hidden));
    emit(clearCap);
    atX = atY = clearCap ? 0 : -1;
    shownW = shownH = 0;
    shown.clear();
}

void TerminalDisplay::querySize() {
    if (opts.width > 0 && opts.height > 0) {
        width = opts.width;
        height = opts.height;
        return;
    }
    winsize ws{};
    if ((ioctl(opts.outputFd, TIOCGWINSZ, &ws) == 0 || ioctl(opts.inputFd, TIOCGWINSZ, &ws) == 0) &&
        ws.ws_row > 0 && ws.ws_col > 0) {
        width = ws.ws_col;
        height = ws.ws_row;
        return;
    }
    set_curterm(terminal);
    int c = tigetnum("cols"), l = tigetnum("lines");
    width = c > 0 ? c : 80;
    height = l > 0 ? l : 24;
}

void TerminalDisplay::shutDown() {
    if (!running) return;
    if (!suspendedNow) leave();
    running = false;
    if (ownsSignals) {
        signalHandlers.remove();
        if (activeTerminal == this) activeTerminal = nullptr;
    }
    if (terminal) {
        if (cur_term == terminal) set_curterm(nullptr);
        del_curterm(terminal);
        terminal = nullptr;
    }
}

void TerminalDisplay::setMode(ushort mode) {
    bool mono = colours == 0 || (mode & 0xFF) == smMono;
    if (mono != monoRendering) {
        monoRendering = mono;
        // Every cell looks different now, the cleared ones too: a clear in
        // the new blank style, and the next flush paints the rest.
        if (running) forgetScreen();
        shownW = shownH = 0;
    }
}

void TerminalDisplay::setStyle(const Style& s) {
    if (styleKnown && s == current) return;
    platform::appendStyleChange(out, styles, styleKnown ? &current : nullptr, s);
    current = s;
    styleKnown = true;
}

// Places the terminal's cursor by the shortest of: the absolute move, a move
// to the right, a carriage return (and line feed), or writing again the
// unchanged cells in between when they are in the current style.
void TerminalDisplay::moveTo(int x, int y, const TScreenCell* row) {
    if (x == atX && y == atY) return;
    set_curterm(terminal);
    std::string best = unpadded(tiparm(cup, y, x));
    auto consider = [&](const std::string& candidate) {
        if (candidate.size() < best.size()) best = candidate;
    };
    if (y == atY && atX >= 0 && x > atX) {
        int gap = x - atX;
        if (gap == 1 && cuf1)
            consider(unpadded(cuf1));
        else if (cuf)
            consider(unpadded(tiparm(cuf, gap)));
        if (row && gap <= 4 && styleKnown) {
            std::string again;
            bool same = true;
            for (int i = atX; i < x && same; ++i) {
                // Only code page 437 cells: their width is certain.
                const uint32_t code = row[i].code();
                bool hidden = false;
                same = (code < 0x80 || (code >= cellCp437 && code < cellCp437 + 0x100)) &&
                       styleOf(row[i].attr(), hidden) == current;
                putGlyph(again, hidden ? uint32_t(' ') : code);
            }
            if (same) consider(again);
        }
    } else if (x == 0 && y == atY) {
        consider("\r");
    } else if (x == 0 && atY >= 0 && y == atY + 1) {
        consider("\r\n"); // never on the last row: y is below atY
    }
    out += best;
    atX = x;
    atY = y;
}

namespace {

// A half of a wide character without its other half (cut by the edge, or
// overwritten) is shown as a blank.
inline TScreenCell whole(const TScreenCell* row, int x, int w) {
    const TScreenCell c = row[x];
    if (c.isWide() ? (x + 1 >= w || !row[x + 1].isWideTail())
                   : (c.isWideTail() && (x == 0 || !row[x - 1].isWide())))
        return TScreenCell::make(' ', c.attr());
    return c;
}

// Whether every terminal moves its cursor by the columns we count for the
// character: plain characters and the East Asian wide ones; emoji and
// characters with marks vary between terminals.
inline bool widthCertain(uint32_t code) {
    if (!(code & cellWide)) return code < cellCluster;
    code &= ~cellWide;
    return code < 0x1F000 && utf8proc_charwidth(utf8proc_int32_t(code)) == 2;
}

} // namespace

// Sends one cell (a wide character with its right half) at x, y.
void TerminalDisplay::putCell(int x, int y, const TScreenCell* row, TScreenCell c, int columns) {
    bool hidden = false;
    Style s = styleOf(c.attr(), hidden);
    moveTo(x, y, row);
    setStyle(s);
    if (hidden) {
        out.append(size_t(columns), ' ');
    } else {
        putGlyph(out, c.code());
    }
    if (!hidden && !widthCertain(c.code())) {
        // Where the terminal put its cursor is not known: place it again.
        atX = -1;
        return;
    }
    // At the right margin the terminal's cursor waits to wrap (or has
    // wrapped, without xenl): place it again before the next cell.
    if (x + columns < width)
        atX = x + columns;
    else if (eatsNewline)
        atX = -1;
    else
        atX = atY = -1;
}

void TerminalDisplay::flush(const TScreenCell* cells, int w, int h) {
    if (!running || suspendedNow || !cells || w <= 0 || h <= 0) return;
    if (w != shownW || h != shownH) {
        if (shownW != 0) forgetScreen(); // the size changed: start from a clear screen
        shownW = w;
        shownH = h;
        // After a clear (that fills with black) the blanks are already there.
        shown.assign(size_t(w) * h, clearCap && colourErase ? TScreenCell::make(' ', 0x07)
                                                            : TScreenCell{0xFFFFFFFF});
    }
    int maxX = std::min(w, width), maxY = std::min(h, height);
    for (int y = 0; y < maxY; ++y)
        putChangedCells(cells + size_t(y) * w, shown.data() + size_t(y) * w, y, maxX);
    placeCursor();
    send(); // nothing changed: nothing is sent
}

void TerminalDisplay::putChangedCells(const TScreenCell* row, TScreenCell* seen, int y, int maxX) {
    for (int x = 0; x < maxX; ++x) {
        TScreenCell c = row[x];
        if (c.isWide() || c.isWideTail()) c = whole(row, x, maxX);
        if (c.isWide()) {
            // A wide character and its right half go together.
            if (c == seen[x] && row[x + 1] == seen[x + 1]) {
                ++x;
                continue;
            }
            if (autoMarginGlitch && x + 1 == width - 1 && y == height - 1) continue;
            putCell(x, y, row, c, 2);
            seen[x] = c;
            seen[x + 1] = row[x + 1];
            ++x;
            continue;
        }
        if (c == seen[x]) continue;
        if (autoMarginGlitch && x == width - 1 && y == height - 1) continue;
        putCell(x, y, row, c, 1);
        seen[x] = c;
    }
}

void TerminalDisplay::placeCursor() {
    int wanted = cursorVisible && cursorWhere.x >= 0 && cursorWhere.y >= 0 &&
                         cursorWhere.x < width && cursorWhere.y < height
                     ? (cursorBlock ? 2 : 1)
                     : 0;
    if (wanted) moveTo(cursorWhere.x, cursorWhere.y);
    if (wanted == shownCursor) return;
    set_curterm(terminal);
    if (wanted == 0)
        emit(civis);
    else {
        emit(ss ? cnorm : wanted == 2 && cvvis ? cvvis : cnorm);
        if (ss) {
            emit(tiparm(ss, wanted == 2 ? 1 : 3)); // blinking block or underline
            if (!cursorShaped && ownsSignals) {
                // From now on a signal handler also puts the shape back: the
                // bytes go in first, then the length that covers them.
                platform::appendRestore(unpadded(se));
            }
            cursorShaped = true;
        }
    }
    shownCursor = wanted;
}

void TerminalDisplay::setCursor(TPoint where, bool visible, bool block) {
    cursorWhere = where;
    cursorVisible = visible;
    cursorBlock = block;
}

void TerminalDisplay::takeResize(TEvent& event) {
    platform::resizePending = 0;
    querySize();
    // The terminal may have rewrapped or dropped what it showed: the next
    // flush starts from a clear screen.
    if (running && !suspendedNow) {
        forgetScreen();
        send();
    }
    event = commandEvent(cmScreenChanged);
}

bool TerminalDisplay::readInput(int waitMs) {
    // The terminal, the signal handlers' wake-up pipe, and what the idle
    // passes watch.
    std::vector<pollfd> fds;
    if (!inputClosed) fds.push_back({opts.inputFd, POLLIN, 0});
    const int wakeFd = platform::wakeFd();
    if (wakeFd >= 0) fds.push_back({wakeFd, POLLIN, 0});
    const size_t own = fds.size();
    for (int fd : TIdleTicks::descriptors())
        fds.push_back({fd, POLLIN, 0});
    int ready = poll(fds.data(), nfds_t(fds.size()), waitMs);
    if (ready <= 0) return false;
    for (size_t i = own; i < fds.size(); ++i)
        if (fds[i].revents) watchedReady = true;
    const size_t count = own;
    for (size_t i = 0; i < count; ++i) {
        if (fds[i].fd == wakeFd && (fds[i].revents & POLLIN)) {
            platform::drainWake();
        } else if (fds[i].fd == opts.inputFd && fds[i].revents) {
            char buffer[4096];
            ssize_t n = read(opts.inputFd, buffer, sizeof buffer);
            if (n > 0) {
                uint64_t now = theClock().milliseconds();
                input.tick(now); // what fell due before these bytes came
                input.feed(buffer, size_t(n), now);
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                inputClosed = true; // the terminal went away: wait, never spin
            }
        }
    }
    return true;
}

bool TerminalDisplay::getEvent(TEvent& event, int timeoutMs) {
    using namespace std::chrono;
    event.what = evNothing;
    if (!running) return false;
    // No time-out: wait until input, a signal or a watched descriptor.
    const bool forever = timeoutMs < 0;
    auto deadline = steady_clock::now() + milliseconds(std::max(timeoutMs, 0));
    watchedReady = false;
    for (;;) {
        if (platform::resizePending) {
            takeResize(event);
            return true;
        }
        if (platform::continuedPending) {
            // Back from a stop: the handler took the terminal again; paint all.
            platform::continuedPending = 0;
            shownCursor = -1;
            // A resize while stopped signalled the shell, not us: look again.
            const int wasWidth = width, wasHeight = height;
            querySize();
            if (width != wasWidth || height != wasHeight) {
                takeResize(event);
                return true;
            }
            forgetScreen();
            send();
        }
        input.tick(theClock().milliseconds());
        if (input.next(event)) return true;

        // Rounded up: a remainder below a millisecond must wait, not poll(0)
        // over and over until the deadline passes.
        auto remaining = deadline - steady_clock::now();
        int left = int(duration_cast<milliseconds>(remaining + microseconds(999)).count());
        if (remaining <= steady_clock::duration::zero()) left = 0;
        if (forever) left = -1;
        int due = input.msUntilDue(theClock().milliseconds());
        int wait = (due >= 0 && (left < 0 || due < left)) ? due : left;
        readInput(wait);
        if (input.next(event)) return true;
        const bool over = watchedReady || (!forever && steady_clock::now() >= deadline);
        if (over && !platform::resizePending && !platform::continuedPending) {
            input.tick(theClock().milliseconds());
            if (input.next(event)) return true;
            event.what = evNothing;
            return false;
        }
    }
}

void TerminalDisplay::sound(unsigned frequency) {
    if (!running || frequency == 0) return;
    if (linuxConsole) {
        // The console's bell takes a pitch.
        char pitch[32];
        snprintf(pitch, sizeof pitch, "\033[10;%u]", std::min(frequency, 20000u));
        out += pitch;
        pitchChanged = true;
    }
    emit(bel ? bel : "\a");
    send();
}

void TerminalDisplay::suspend() {
    if (!running || suspendedNow) return;
    leave();
    suspendedNow = true;
}

void TerminalDisplay::resume() {
    if (!running || !suspendedNow) return;
    suspendedNow = false;
    // The modes saved at the start stay the ones given back at the end,
    // whatever a child left behind (an interpreter killed at its prompt
    // leaves the terminal without echo or line editing).
    int oldW = width, oldH = height;
    querySize();
    enter();
    // A size changed while the shell had the terminal is reported as a resize.
    if (width != oldW || height != oldH) {
        platform::resizePending = 1;
        platform::wake();
    }
}

void TerminalDisplay::clearNormalScreen() {
    // With an alternate screen the program never drew on the normal one:
    // it holds the shell's own output, which stays as the user left it.
    if (!running || !suspendedNow || !clearCap || rmcup) return;
    std::string clear = unpadded(clearCap);
    platform::writeAll(opts.outputFd, clear.data(), clear.size());
}

void shutDownAtExit() {
    if (activeTerminal) activeTerminal->shutDown();
}

} // namespace

std::unique_ptr<TDisplayDevice> makeTerminalDisplay(const TTerminalOptions& options) {
    auto display = std::make_unique<TerminalDisplay>(options);
    if (!display->start()) return nullptr;
    return display;
}

std::unique_ptr<TDisplayDevice> makeTerminalDisplay() {
    return makeUserTerminalDisplay(TTerminalOptions{});
}

std::unique_ptr<TDisplayDevice> makeUserTerminalDisplay(TTerminalOptions options) {
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
        options.inputFd = STDIN_FILENO;
        options.outputFd = STDOUT_FILENO;
        return makeTerminalDisplay(options);
    }
    // Redirected: talk to the controlling terminal itself. The descriptor
    // lives as long as the program.
    int fd = open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return nullptr;
    options.inputFd = options.outputFd = fd;
    auto display = makeTerminalDisplay(options);
    if (!display) close(fd);
    return display;
}
