// The terminal display: cells out (only what changed, with the capabilities
// of the terminal's terminfo entry as ncursesw reads it), keys, mouse and
// resizes in, and the terminal given back intact on every way out.
//
// The update is our own rather than curses' screen refresh: we keep the
// attributes between updates and send no reset at the end of each, so a
// changed cell costs a cursor move, a colour change and the character.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "cp437.h"
#include "terminal_input.h"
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

// ---------------------------------------------------------------- restoring the terminal

// What a signal handler needs to give the terminal back; only async-signal-
// safe calls (write, tcsetattr) use it.
struct EmergencyState {
    volatile sig_atomic_t active = 0;
    int inFd = -1;
    int outFd = -1;
    bool haveSaved = false;
    termios saved{};   // the shell's modes
    termios program{}; // ours, to take the terminal again after a stop
    char restore[256]{};
    size_t restoreLength = 0;
    char reenter[256]{};
    size_t reenterLength = 0;
};
EmergencyState emergency;

volatile sig_atomic_t resized = 0;
volatile sig_atomic_t continued = 0;
int wakePipe[2] = {-1, -1};

// Writes everything (also from a signal handler: write and poll only). A
// terminal left in non-blocking mode is waited for; one that is gone is not.
void writeAll(int fd, const char* data, size_t length) {
    int stalls = 0;
    while (length > 0) {
        ssize_t n = write(fd, data, length);
        if (n < 0) {
            if (errno == EINTR) continue;
            if ((errno == EAGAIN || errno == EWOULDBLOCK) && stalls++ < 50) {
                pollfd p{fd, POLLOUT, 0};
                poll(&p, 1, 100);
                continue;
            }
            return;
        }
        stalls = 0;
        data += n;
        length -= size_t(n);
    }
}

void emergencyRestore() {
    if (!emergency.active) return;
    writeAll(emergency.outFd, emergency.restore, emergency.restoreLength);
    if (emergency.haveSaved) tcsetattr(emergency.inFd, TCSANOW, &emergency.saved);
}

void wake() {
    if (wakePipe[1] >= 0) {
        char c = 1;
        ssize_t ignored = write(wakePipe[1], &c, 1);
        (void)ignored;
    }
}

// Termination and crash signals: restore, then die of the same signal with
// its default action (the handler was installed with SA_RESETHAND).
void onFatalSignal(int sig) {
    int savedErrno = errno;
    emergencyRestore();
    emergency.active = 0;
    raise(sig);
    errno = savedErrno;
}

void onResize(int) {
    int savedErrno = errno;
    resized = 1;
    wake();
    errno = savedErrno;
}

// A stop (SIGTSTP): give the terminal back, stop, and on continuing ask the
// display to take it again.
void onStop(int) {
    int savedErrno = errno;
    bool wasActive = emergency.active;
    emergencyRestore();
    signal(SIGTSTP, SIG_DFL);
    // The signal is blocked while its handler runs: unblock it, or the raise
    // stays pending until the handler returns, finds this handler installed
    // again, and the stop never happens (the program spins instead).
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(SIGTSTP);
    // Continued here.
    struct sigaction again {};
    again.sa_handler = onStop;
    sigemptyset(&again.sa_mask);
    sigaction(SIGTSTP, &again, nullptr);
    if (wasActive) {
        if (emergency.haveSaved) tcsetattr(emergency.inFd, TCSANOW, &emergency.program);
        writeAll(emergency.outFd, emergency.reenter, emergency.reenterLength);
        continued = 1;
        wake();
    }
    errno = savedErrno;
}

const int fatalSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                            SIGBUS,  SIGFPE, SIGILL, SIGABRT};
const int otherSignals[] = {SIGWINCH, SIGTSTP, SIGCONT};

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

// Appends a terminfo string (if the terminal has it) to a fixed buffer.
void appendCap(char* buffer, size_t& length, size_t capacity, const char* raw) {
    std::string clean = unpadded(raw);
    const char* s = clean.c_str();
    size_t n = clean.size();
    if (n == 0) return;
    if (length + n >= capacity) return;
    memcpy(buffer + length, s, n);
    length += n;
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

// ---------------------------------------------------------------- the display

// CGA colour numbers (blue = 1, red = 4) to ANSI ones (red = 1, blue = 4).
const int ansiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Stand-ins for a terminal that cannot show Unicode.
char asciiFallback(uchar c) {
    if (c >= 0x20 && c < 0x7F) return char(c);
    switch (c) {
    case 0xB3:
    case 0xBA:
        return '|';
    case 0xC4:
    case 0xCD:
        return '-';
    case 0xB0:
    case 0xB1:
    case 0xB2:
    case 0xDB:
    case 0xDC:
    case 0xDD:
    case 0xDE:
    case 0xDF:
        return '#';
    case 0x10:
    case 0x1A:
        return '>';
    case 0x11:
    case 0x1B:
        return '<';
    case 0x18:
    case 0x1E:
        return '^';
    case 0x19:
    case 0x1F:
        return 'v';
    case 0x07:
    case 0x09:
    case 0xF9:
    case 0xFA:
        return '.';
    case 0xFE:
    case 0x08:
        return '*';
    default:
        break;
    }
    if (c >= 0xB4 && c <= 0xDA) return '+'; // the other box-drawing pieces
    return c == 0 ? ' ' : '?';
}

// How a cell is drawn: colours (ANSI numbers) and the attributes.
struct Style {
    int fg = 7, bg = 0;
    bool bold = false, blink = false, reverse = false, underline = false;
    bool operator==(const Style&) const = default;
};

class TerminalDisplay : public TDisplayDevice {
public:
    explicit TerminalDisplay(const TTerminalOptions& options) : opts(options) {}
    ~TerminalDisplay() override { shutDown(); }

    bool start();
    void shutDown();

    TPoint size(ushort) override { return TPoint{width, height}; }
    ushort startupMode() override { return colours > 0 ? smCO80 : smMono; }
    void setMode(ushort mode) override;
    void flush(const ushort* cells, int w, int h) override;
    void setCursor(TPoint where, bool visible, bool block) override;
    bool getEvent(TEvent& event, int timeoutMs) override;
    void sound(unsigned frequency) override;
    void suspend() override;
    void resume() override;
    void clearNormalScreen() override;

private:
    const char* cap(const char* name) const {
        set_curterm(terminal);
        return capability(name);
    }
    void emit(const char* s) { out += unpadded(s); }
    void send() {
        if (!out.empty()) writeAll(opts.outputFd, out.data(), out.size());
        out.clear();
    }
    void moveTo(int x, int y, const ushort* row = nullptr);
    void setStyle(const Style& s);
    Style styleOf(uchar attr, uchar& ch) const;
    void putGlyph(std::string& to, uchar ch) const;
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
    int width = 80, height = 24;
    bool haveModes = false; // the input is a terminal whose modes we set
    termios shellModes{};   // as the shell left them
    termios ourModes{};     // raw: every key comes to us as it is typed

    // Capabilities, looked up once.
    const char *cup = nullptr, *sgr0 = nullptr, *setaf = nullptr, *setab = nullptr;
    const char *boldCap = nullptr, *blinkCap = nullptr, *revCap = nullptr, *smulCap = nullptr;
    const char *clearCap = nullptr, *civis = nullptr, *cnorm = nullptr, *cvvis = nullptr;
    const char *smcup = nullptr, *rmcup = nullptr, *ss = nullptr, *se = nullptr, *bel = nullptr;
    const char *cuf = nullptr, *cuf1 = nullptr;
    std::string foreground[16], background[8], none; // the colour settings, made once

    std::string out;           // bytes of the update being built
    std::vector<ushort> shown; // what the terminal shows, cell by cell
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
    struct sigaction oldActions[sizeof fatalSignals / sizeof fatalSignals[0] +
                                sizeof otherSignals / sizeof otherSignals[0]]{};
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
    boldCap = capability("bold");
    blinkCap = capability("blink");
    revCap = capability("rev");
    smulCap = capability("smul");
    clearCap = capability("clear");
    civis = capability("civis");
    cnorm = capability("cnorm");
    cvvis = capability("cvvis");
    smcup = capability("smcup");
    rmcup = capability("rmcup");
    ss = capability("Ss");
    se = capability("Se");
    bel = capability("bel");
    cuf = capability("cuf");
    cuf1 = capability("cuf1");
    int n = tigetnum("colors");
    colours = (setaf && setab && n >= 16) ? 16 : (setaf && setab && n >= 8) ? 8 : 0;
    monoRendering = colours == 0;
    for (int c = 0; c < colours; ++c)
        foreground[c] = unpadded(tiparm(setaf, c));
    for (int c = 0; c < 8 && colours > 0; ++c)
        background[c] = unpadded(tiparm(setab, c));
    eatsNewline = tigetflag("xenl") > 0 || tigetflag("am") <= 0;
    autoMarginGlitch = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
    colourErase = tigetflag("bce") > 0;
    linuxConsole = strncmp(term, "linux", 5) == 0;
    input.setLinuxConsole(linuxConsole);
    querySize();

    haveModes = isatty(opts.inputFd) && tcgetattr(opts.inputFd, &shellModes) == 0;
    if (haveModes) {
        ourModes = shellModes;
        ourModes.c_iflag &=
            ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
        ourModes.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
        ourModes.c_cflag |= CS8;
        ourModes.c_cc[VMIN] = 1;
        ourModes.c_cc[VTIME] = 0;
    }

    if (opts.restoreOnSignals) {
        // What a signal handler writes to give the terminal back, and what
        // it writes to take it again after a stop.
        emergency.active = 0;
        emergency.haveSaved = haveModes;
        emergency.saved = shellModes;
        emergency.program = ourModes;
        size_t& rl = emergency.restoreLength;
        rl = 0;
        for (const char* s : {(const char*)mouseOff, sgr0, cnorm, rmcup})
            appendCap(emergency.restore, rl, sizeof emergency.restore, s);
        if (!rmcup) {
            appendCap(emergency.restore, rl, sizeof emergency.restore, tiparm(cup, height - 1, 0));
            appendCap(emergency.restore, rl, sizeof emergency.restore, "\r\n");
        }
        size_t& el = emergency.reenterLength;
        el = 0;
        for (const char* s : {smcup, (const char*)mouseOn})
            appendCap(emergency.reenter, el, sizeof emergency.reenter, s);
        emergency.inFd = opts.inputFd;
        emergency.outFd = opts.outputFd;
    }

    if (wakePipe[0] < 0 && pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        wakePipe[0] = wakePipe[1] = -1;

    running = true;
    if (opts.restoreOnSignals) {
        ownsSignals = true;
        activeTerminal = this;
        size_t i = 0;
        for (int sig : fatalSignals) {
            struct sigaction sa {};
            sa.sa_handler = onFatalSignal;
            sigemptyset(&sa.sa_mask);
            sa.sa_flags = SA_RESETHAND | SA_NODEFER;
            sigaction(sig, &sa, &oldActions[i++]);
        }
        for (int sig : otherSignals) {
            struct sigaction sa {};
            sa.sa_handler = sig == SIGTSTP ? onStop : sig == SIGWINCH ? onResize : SIG_DFL;
            sigemptyset(&sa.sa_mask);
            sa.sa_flags = SA_RESTART;
            sigaction(sig, &sa, &oldActions[i++]);
        }
        static bool registered = false;
        if (!registered) {
            registered = true;
            atexit(shutDownAtExit);
        }
    }
    enter();
    return true;
}

// Takes the terminal: raw modes, the alternate screen, the mouse, a clear
// screen in the framework's colours.
void TerminalDisplay::enter() {
    if (haveModes) tcsetattr(opts.inputFd, TCSANOW, &ourModes);
    if (ownsSignals) emergency.active = 1;
    emit(smcup);
    emit(mouseOn);
    emit(civis);
    shownCursor = 0;
    forgetScreen();
    send();
}

// Gives the terminal back as it was: modes, normal screen, cursor.
void TerminalDisplay::leave() {
    if (ownsSignals) emergency.active = 0;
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
    setStyle(Style{});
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
        size_t i = 0;
        for (int sig : fatalSignals)
            sigaction(sig, &oldActions[i++], nullptr);
        for (int sig : otherSignals)
            sigaction(sig, &oldActions[i++], nullptr);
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
        shownW = shownH = 0; // every cell looks different now
    }
}

Style TerminalDisplay::styleOf(uchar attr, uchar& ch) const {
    Style s;
    int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
    s.blink = attr & 0x80;
    if (monoRendering) {
        // The monochrome adapter's rules: 0x00 hides, 0x70 is reverse, a
        // foreground of 1 underlines, the intensity bit is bold.
        if ((attr & 0x77) == 0)
            ch = ' ';
        else if (bg == 7 || (bg != 0 && (fg & 7) == 0))
            s.reverse = true;
        else if ((fg & 7) == 1 && bg == 0)
            s.underline = true;
        s.bold = fg & 8;
        return s;
    }
    s.bg = ansiColour[bg];
    if (colours == 16)
        s.fg = ansiColour[fg & 7] + (fg & 8);
    else {
        // Eight colours: the bright foregrounds are bold.
        s.fg = ansiColour[fg & 7];
        s.bold = fg & 8;
    }
    return s;
}

void TerminalDisplay::setStyle(const Style& s) {
    if (styleKnown && s == current) return;
    set_curterm(terminal);
    bool dropAny = !styleKnown || (current.bold && !s.bold) || (current.blink && !s.blink) ||
                   (current.reverse && !s.reverse) || (current.underline && !s.underline);
    Style from = current;
    if (dropAny) {
        emit(sgr0);
        from = Style{};
        from.fg = from.bg = -1; // after sgr0 the colours are the terminal's own
    }
    if (s.bold && !from.bold) emit(boldCap);
    if (s.blink && !from.blink) emit(blinkCap);
    if (s.reverse && !from.reverse) emit(revCap);
    if (s.underline && !from.underline) emit(smulCap);
    if (colours > 0) {
        const std::string& f = s.fg != from.fg ? foreground[s.fg] : none;
        const std::string& b = s.bg != from.bg ? background[s.bg] : none;
        // Two ANSI colour settings go in one sequence: ESC [ 93 ; 44 m.
        auto ansi = [](const std::string& x) {
            return x.size() > 3 && x[0] == '\033' && x[1] == '[' && x.back() == 'm';
        };
        if (ansi(f) && ansi(b))
            out += f.substr(0, f.size() - 1) + ";" + b.substr(2);
        else
            out += f + b;
    }
    current = s;
    styleKnown = true;
}

// Places the terminal's cursor by the shortest of: the absolute move, a move
// to the right, a carriage return (and line feed), or writing again the
// unchanged cells in between when they are in the current style.
void TerminalDisplay::moveTo(int x, int y, const ushort* row) {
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
                uchar ch = uchar(row[i] & 0xFF);
                same = styleOf(uchar(row[i] >> 8), ch) == current;
                putGlyph(again, ch);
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

void TerminalDisplay::putGlyph(std::string& to, uchar ch) const {
    if (!utf8) {
        to += asciiFallback(ch);
        return;
    }
    char32_t c = platform::cp437ToUnicode[ch];
    if (c < 0x80)
        to += char(c);
    else if (c < 0x800) {
        to += char(0xC0 | (c >> 6));
        to += char(0x80 | (c & 0x3F));
    } else {
        to += char(0xE0 | (c >> 12));
        to += char(0x80 | ((c >> 6) & 0x3F));
        to += char(0x80 | (c & 0x3F));
    }
}

void TerminalDisplay::flush(const ushort* cells, int w, int h) {
    if (!running || suspendedNow || !cells || w <= 0 || h <= 0) return;
    if (w != shownW || h != shownH) {
        if (shownW != 0) forgetScreen(); // the size changed: start from a clear screen
        shownW = w;
        shownH = h;
        // After a clear (that fills with black) the blanks are already there.
        shown.assign(size_t(w) * h, clearCap && colourErase ? ushort(0x0720) : ushort(0xFFFF));
    }
    int maxX = std::min(w, width), maxY = std::min(h, height);
    for (int y = 0; y < maxY; ++y) {
        const ushort* row = cells + size_t(y) * w;
        ushort* seen = shown.data() + size_t(y) * w;
        for (int x = 0; x < maxX; ++x) {
            if (row[x] == seen[x]) continue;
            if (autoMarginGlitch && x == width - 1 && y == height - 1) continue;
            uchar ch = uchar(row[x] & 0xFF);
            Style s = styleOf(uchar(row[x] >> 8), ch);
            moveTo(x, y, row);
            setStyle(s);
            putGlyph(out, ch);
            seen[x] = row[x];
            // At the right margin the terminal's cursor waits to wrap (or has
            // wrapped, without xenl): place it again before the next cell.
            if (x + 1 < width)
                atX = x + 1;
            else if (eatsNewline)
                atX = -1;
            else
                atX = atY = -1;
        }
    }

    int wanted = cursorVisible && cursorWhere.x >= 0 && cursorWhere.y >= 0 &&
                         cursorWhere.x < width && cursorWhere.y < height
                     ? (cursorBlock ? 2 : 1)
                     : 0;
    if (wanted) moveTo(cursorWhere.x, cursorWhere.y);
    if (wanted != shownCursor) {
        set_curterm(terminal);
        if (wanted == 0)
            emit(civis);
        else {
            emit(ss ? cnorm : wanted == 2 && cvvis ? cvvis : cnorm);
            if (ss) {
                emit(tiparm(ss, wanted == 2 ? 1 : 3)); // blinking block or underline
                if (!cursorShaped && ownsSignals) {
                    // From now on a signal handler also puts the shape back:
                    // the bytes go in first, then the length that covers them.
                    std::string reset = unpadded(se);
                    size_t at = emergency.restoreLength;
                    if (at + reset.size() < sizeof emergency.restore) {
                        memcpy(emergency.restore + at, reset.data(), reset.size());
                        emergency.restoreLength = at + reset.size();
                    }
                }
                cursorShaped = true;
            }
        }
        shownCursor = wanted;
    }
    send(); // nothing changed: nothing is sent
}

void TerminalDisplay::setCursor(TPoint where, bool visible, bool block) {
    cursorWhere = where;
    cursorVisible = visible;
    cursorBlock = block;
}

void TerminalDisplay::takeResize(TEvent& event) {
    resized = 0;
    querySize();
    // The terminal may have rewrapped or dropped what it showed: the next
    // flush starts from a clear screen.
    if (running && !suspendedNow) {
        forgetScreen();
        send();
    }
    event = {};
    event.what = evCommand;
    event.message.command = cmScreenChanged;
    event.message.infoPtr = nullptr;
}

bool TerminalDisplay::readInput(int waitMs) {
    pollfd fds[2];
    int count = 0;
    if (!inputClosed) fds[count++] = {opts.inputFd, POLLIN, 0};
    if (wakePipe[0] >= 0) fds[count++] = {wakePipe[0], POLLIN, 0};
    int ready = poll(fds, nfds_t(count), waitMs);
    if (ready <= 0) return false;
    for (int i = 0; i < count; ++i) {
        if (fds[i].fd == wakePipe[0] && (fds[i].revents & POLLIN)) {
            char drain[64];
            while (read(wakePipe[0], drain, sizeof drain) > 0) {
            }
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
    auto deadline = steady_clock::now() + milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        if (resized) {
            takeResize(event);
            return true;
        }
        if (continued) {
            // Back from a stop: the handler took the terminal again; paint all.
            continued = 0;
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
        int due = input.msUntilDue(theClock().milliseconds());
        int wait = (due >= 0 && due < left) ? due : left;
        readInput(wait);
        if (input.next(event)) return true;
        if (steady_clock::now() >= deadline && !resized && !continued) {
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
    if (haveModes) {
        tcgetattr(opts.inputFd, &shellModes); // the shell's modes as they are now
        if (ownsSignals) emergency.saved = shellModes;
    }
    int oldW = width, oldH = height;
    querySize();
    enter();
    // A size changed while the shell had the terminal is reported as a resize.
    if (width != oldW || height != oldH) {
        resized = 1;
        wake();
    }
}

void TerminalDisplay::clearNormalScreen() {
    if (!running || !suspendedNow || !clearCap) return;
    std::string clear = unpadded(clearCap);
    writeAll(opts.outputFd, clear.data(), clear.size());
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
    TTerminalOptions options;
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
