// The platform: the screen and its displays (terminal, memory), the clock,
// and the run-time services a DOS program expects (delay, sound, gettime,
// findfirst/findnext, gettext/puttext, getch, the command interpreter, the
// program's own path).
#pragma once

#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tv/commands.h"
#include "tv/events.h"
#include "tv/geometry.h"
#include "tv/keys.h"
#include "tv/text.h"
#include "tv/types.h"

// ---------------------------------------------------------------- screen modes

const ushort smBW80 = 0x0002, smCO80 = 0x0003, smMono = 0x0007, smFont8x8 = 0x0100;

// ---------------------------------------------------------------- displays

// Where the screen's cells go and where input comes from.
class TDisplayDevice {
public:
    virtual ~TDisplayDevice() = default;

    // Columns and rows for the given screen mode (a terminal ignores the
    // mode and gives its own size).
    virtual TPoint size(ushort mode) = 0;
    // smCO80 for a colour device, smMono for one without colours.
    virtual ushort startupMode() = 0;
    // The screen mode now in use (smMono shows attributes the monochrome way).
    virtual void setMode(ushort /*mode*/) {}
    // Bring the device up to date with `cells` (width x height, row by row);
    // only cells that changed since the last flush are sent.
    virtual void flush(const TScreenCell* cells, int width, int height) = 0;
    // Cursor position in screen cells; hidden when !visible; a block cursor
    // when `block` (insert mode of an input line), else an underline.
    virtual void setCursor(TPoint where, bool visible, bool block) = 0;
    // Wait at most timeoutMs (negative: as long as it takes) for one input
    // event and return it: evKeyDown, the mouse events, or evCommand
    // cmScreenChanged after a resize. A descriptor of
    // TIdleTicks::descriptors() that becomes readable ends the wait with no
    // event.
    virtual bool getEvent(TEvent& event, int timeoutMs) = 0;
    // Tone or bell; frequency 0 silences.
    virtual void sound(unsigned /*frequency*/) {}
    // Give the terminal back to the shell (normal screen, cooked mode) and
    // take it again.
    virtual void suspend() {}
    virtual void resume() {}
    // While suspended: clear the screen the shell sees (TScreen::suspend
    // calls it when clearOnSuspend is set).
    virtual void clearNormalScreen() {}
    // While suspended: one key from the terminal the shell had, read without
    // echo (getch calls it); -1 when none can be read.
    virtual int keyWhileSuspended();
};

// A display without a terminal, for tests: a fixed size, events fed by the
// test, cells readable. When no event is queued, getEvent lets the clock run
// for the whole time-out, so the virtual clock makes waits instant; a wait
// without a time-out (which a terminal would sleep through) is counted in
// `blockingWaits` and lets the clock run for `blockingWaitMs`.
//
//   TMemoryDisplay display;              // 80 x 25
//   TScreen::setDisplay(&display);
//   display.pushKey(kbEnter);
//   EXPECT_EQ(display.row(0), "  File  Window ...");
class TMemoryDisplay : public TDisplayDevice {
public:
    explicit TMemoryDisplay(int width = 80, int height = 25);

    TPoint size(ushort mode) override;
    ushort startupMode() override { return mode; }
    void flush(const TScreenCell* cells, int width, int height) override;
    void setCursor(TPoint where, bool visible, bool block) override;
    bool getEvent(TEvent& event, int timeoutMs) override;
    void sound(unsigned frequency) override;
    void suspend() override { ++suspends; }
    void resume() override { ++resumes; }
    void clearNormalScreen() override { ++shellClears; }
    // The next queued key's character (Enter for a key without one), -1
    // when no key is queued; other events before it are dropped.
    int keyWhileSuspended() override;

    // Feeding input.
    void pushEvent(const TEvent& event);
    void pushKey(ushort keyCode, ushort controlKeyState = 0);
    // One key event per character ('\n' and '\r' are Enter); a UTF-8
    // character carries its bytes as the terminal's input does.
    void pushText(const std::string& text);
    void pushMouse(ushort what, TPoint where, uchar buttons = mbLeftButton,
                   bool doubleClick = false);
    void click(TPoint where); // press and release
    // Change size as a terminal would; queues cmScreenChanged.
    void resize(int width, int height);
    bool pending() const { return !events.empty(); }

    // Reading what was shown (after the last flush).
    int width() const { return w; }
    int height() const { return h; }
    // Rows read back as they were written: UTF-8, and a code page 437 byte
    // as that byte; a wide character once (its right half adds nothing), a
    // half without its other half as a blank.
    std::string row(int y) const;
    std::string text(int x, int y, int count) const;
    // The same cells as a terminal shows them: all UTF-8, a code page 437
    // byte as its glyph (0xCD as "═").
    std::string glyphs(int x, int y, int count) const;
    // The cell's code page 437 byte (0 for a character outside the code page).
    uchar charAt(int x, int y) const;
    uchar attrAt(int x, int y) const;
    const std::vector<TScreenCell>& cells() const { return shown; }

    ushort mode = smCO80; // what startupMode reports
    TPoint cursorPos{0, 0};
    bool cursorVisible = false;
    bool cursorBlock = false;
    int flushes = 0;
    int blockingWaits = 0;        // waits with no time-out while nothing was queued
    int blockingWaitMs = 50;      // how far such a wait moves the clock
    int changedCells = 0;         // cells that differed at the last flush
    std::vector<unsigned> sounds; // frequencies asked for, 0 for nosound
    int suspends = 0, resumes = 0;
    int shellClears = 0; // suspensions that cleared the shell's screen

private:
    int w, h; // size of what was shown
    std::vector<TScreenCell> shown;
    std::deque<TEvent> events;
    int baseW, baseH; // size reported for the standard modes

    std::string cellsText(int x, int y, int count, bool asGlyphs) const;
};

// The terminal display over ncursesw (keyboard, xterm mouse, 16 colours and
// blink, CP437 shown as Unicode). Restores the terminal on every way out:
// normal end, exit(), SIGTERM, SIGHUP, SIGINT and the crash signals. Uses
// standard input and output when both are terminals, else /dev/tty; null when
// there is no terminal to use.
std::unique_ptr<TDisplayDevice> makeTerminalDisplay();

// Where a terminal display reads and writes. Tests and benchmarks give a
// pipe and a file to see the bytes sent, and a fixed size.
//
//   TTerminalOptions o;
//   o.inputFd = pipeIn; o.outputFd = outFile; o.term = "xterm-256color";
//   o.width = 80; o.height = 25; o.restoreOnSignals = false;
//   auto display = makeTerminalDisplay(o);
struct TTerminalOptions {
    int inputFd = 0;
    int outputFd = 1;
    const char* term = nullptr;   // terminal type; null: $TERM
    int width = 0, height = 0;    // fixed size; 0: the terminal's own
    bool restoreOnSignals = true; // install the handlers that restore the terminal
    // Draw on the normal screen, not the alternate one, and leave what was
    // drawn in place at the end (the cursor goes to the bottom line).
    bool keepScreen = false;
};
std::unique_ptr<TDisplayDevice> makeTerminalDisplay(const TTerminalOptions& options);
// The terminal the user sees, as makeTerminalDisplay() finds it (standard
// input and output, else /dev/tty), with the other fields of `options`.
//
//   TTerminalOptions o;
//   o.keepScreen = true;   // what is drawn stays after the end
//   auto display = makeUserTerminalDisplay(o);
std::unique_ptr<TDisplayDevice> makeUserTerminalDisplay(TTerminalOptions options);

// ---------------------------------------------------------------- TScreen

// The screen buffer and the mode. The application draws into screenBuffer;
// flushScreen brings the display up to date.
class TScreen {
public:
    static ushort startupMode;
    static ushort screenMode;
    static ushort screenWidth;
    static ushort screenHeight;
    static Boolean hiResScreen;
    static Boolean checkSnow;
    static Boolean clearOnSuspend;
    // True (the default): NO_COLOR set to a non-empty value in the
    // environment makes the terminal display start in smMono, so the
    // program takes the monochrome palette, as terminal programs do for
    // that convention. A program whose user chose colours explicitly sets it
    // False before the application starts.
    //     if (paletteSwitchGiven) TScreen::respectNoColor = False;
    static Boolean respectNoColor;
    static TScreenCell* screenBuffer;
    static ushort cursorLines;

    // The display to use; call before the application starts. Without one the
    // terminal display is made on first use. The display is not owned.
    static void setDisplay(TDisplayDevice* display);
    // The display, made on first use; without a terminal to make it on,
    // display() says so and ends the program.
    static TDisplayDevice* display();
    // Makes the display now if there is none yet, and tells whether there
    // is one, so that a program can end in its own way without a terminal.
    //     if (!TScreen::displayAvailable()) return noTerminal();
    static Boolean displayAvailable();

    // Bring the screen up (mode and size from the display, which is taken
    // again if doneScreen gave it back) and down (the buffer is freed and the
    // display given back to the shell as suspend() does).
    static void initScreen();
    static void doneScreen();
    static void setVideoMode(ushort mode);
    static void clearScreen();
    // Give the display back to the shell; its screen is cleared when
    // clearOnSuspend is set, or as `clearScreen` says. Keeping it shows the
    // user what the last shell left there.
    //
    //   TScreen::suspend(False);   // the shell's output stays in view
    //   getch();
    //   TScreen::resume();
    static void suspend();
    static void suspend(Boolean clearScreen);
    static void resume();
    // Send what changed to the display, and place the cursor. Nothing is
    // sent while the screen is suspended.
    static void flushScreen();
    static void setCursor(TPoint where, bool visible, bool block);
    // True between suspend() and resume().
    static bool isSuspended();
};

// ---------------------------------------------------------------- the clock

// All time goes through one clock, so tests can replace it.
class TClock {
public:
    virtual ~TClock() = default;
    // Calendar seconds, as time().
    virtual time_t seconds() = 0;
    // Milliseconds on a monotonic scale.
    virtual uint64_t milliseconds() = 0;
    // Local time of day.
    virtual void timeOfDay(int& hour, int& minute, int& second, int& hundredths) = 0;
    // Let `ms` milliseconds pass (the virtual clock advances at once).
    virtual void sleep(unsigned ms) = 0;
};

// A clock for tests: time moves only when asked to, sleep returns at once.
// Its time of day is the UTC time of seconds(), so tests do not depend on the
// machine's time zone.
//
//   TVirtualClock clock;
//   setClock(&clock);
//   clock.advance(5000);
class TVirtualClock : public TClock {
public:
    explicit TVirtualClock(time_t start = 1000000000) : startSeconds(start) {}
    time_t seconds() override { return startSeconds + time_t(ms / 1000); }
    uint64_t milliseconds() override { return ms; }
    void timeOfDay(int& hour, int& minute, int& second, int& hundredths) override;
    void sleep(unsigned msToPass) override;
    void advance(uint64_t msToPass) { ms += msToPass; }

    uint64_t ms = 0;
    unsigned sleeps = 0;         // number of sleep calls
    std::vector<unsigned> slept; // their lengths, in order (bounded)

private:
    time_t startSeconds;
};

// The clock in use (the real one unless a test set another). Null restores
// the real clock.
TClock& theClock();
void setClock(TClock* clock);

// ---------------------------------------------------------------- idle ticks

// The event loop sleeps until input comes or something needs an idle pass
// (the evNothing event a modal loop hands its view, and TProgram::idle).
// One idle pass follows every event and the start of every modal loop, after
// the loop's short slice; beyond that, whatever needs idle passes asks for
// the next one on every pass, before it returns:
//
//   TIdleTicks::within(1000);            // a clock view: again in a second
//   TIdleTicks::whenReadable(pipeFd);    // a pipe's reader: when data comes
//
// A request holds until the idle pass it asked for has run; the earliest
// time wins. With no request the loop blocks until input or a signal comes.
class TIdleTicks {
public:
    // Another idle pass within `ms` milliseconds of now (0: as soon as no
    // input is waiting).
    static void within(unsigned ms);
    // Another idle pass as soon as `fd` can be read (data, its end or an
    // error); only for the next pass, so a reader asks again on each one.
    static void whenReadable(int fd);
    // An idle pass after the loop's short slice (an event was handled, a
    // modal loop starts, the command set changed).
    static void afterSlice();
    // Forget every request: a new program starts with one idle pass owed.
    static void reset();

    // For the event loop: how long it may wait for input, in milliseconds,
    // given its slice (-1: until input comes).
    //   int wait = TIdleTicks::waitMs(TProgram::eventTimeoutMs);
    static int waitMs(int sliceMs);
    // The descriptors the wait also ends for.
    //   for (int fd : TIdleTicks::descriptors()) watch(fd);
    static const std::vector<int>& descriptors();
    // The loop calls it when an idle pass runs: the requests it answers
    // (due times, descriptors, the slice) are dropped.
    //   if (!readDisplay(event, wait)) { TIdleTicks::passed(); idle(); }
    static void passed();
};

// Work that runs at every idle pass of the program, for as long as the
// object lives: a view that reads a pipe or follows a growing file keeps one
// and asks TIdleTicks for the pass it needs next.
//
//   TIdleWork reader{[this] { readWhatCame(); TIdleTicks::whenReadable(fd); }};
class TIdleWork {
public:
    explicit TIdleWork(std::function<void()> work);
    ~TIdleWork();
    TIdleWork(const TIdleWork&) = delete;
    TIdleWork& operator=(const TIdleWork&) = delete;

    // The program's event loop calls it at each idle pass: every piece of
    // work in the order it was made (work may end other work, or itself).
    static void runAll();

private:
    std::function<void()> work;
};

// ---------------------------------------------------------------- run-time services

// The run-time services a DOS program calls by their old names (delay,
// sound, gettime, findfirst, gettext, getch, ...), in a namespace of their
// own: in the global namespace they would clash with curses (getch is a
// macro there), with gettext(3) and with what a program names itself. Code
// written against those names brings them in with one line,
//
//   using namespace tv::dos;   // or #include <tv/dosnames.h>
//   delay(500);
//
// or calls them by their full names, tv::dos::delay(500).
namespace tv::dos {

struct time {
    unsigned char ti_min;
    unsigned char ti_hour;
    unsigned char ti_hund;
    unsigned char ti_sec;
};
// The time of day from the clock, with hundredths.
//
//   struct time now;
//   gettime(&now);   // now.ti_hour 0-23, now.ti_hund 0-99
void gettime(struct time* t);

// Brings the terminal up to date, then waits on the clock.
//
//   sound(880); delay(500); nosound();   // a half-second beep
void delay(unsigned ms);
// A tone on the display: the terminal's bell (pitched on the Linux console).
// The caller's own wait gives its length; nosound() is sound(0).
void sound(unsigned frequency);
void nosound();
// Resets the floating-point unit after a child program: nothing to do here.
void _fpreset();

// Directory search with DOS semantics: the pattern applies to the last path
// component ("*.*" matches every name, '?' one character, case-insensitive),
// '\\' and '/' both separate directories, "." and ".." are entries; the
// attribute mask adds hidden, system and directory entries to plain files.
const int FA_RDONLY = 0x01, FA_HIDDEN = 0x02, FA_SYSTEM = 0x04, FA_LABEL = 0x08, FA_DIREC = 0x10,
          FA_ARCH = 0x20;
struct ffblk {
    void* ff_handle; // the search's state (owned by the search functions)
    char ff_attrib;
    unsigned ff_ftime; // DOS packed time and date
    unsigned ff_fdate;
    long ff_fsize;
    char ff_name[256];
};
// 0 when an entry was found, -1 when there are no (more) entries or the
// directory cannot be read. Entries come "." and ".." first, then by name.
// A search left unfinished is replaced by the next findfirst on the same
// ffblk; only a bounded number of abandoned searches is kept.
//
//   ffblk f;
//   for (int r = findfirst("src\\*.*", &f, FA_DIREC); r == 0; r = findnext(&f))
//       puts(f.ff_name);
int findfirst(const char* path, struct ffblk* ffblk, int attrib);
int findnext(struct ffblk* ffblk);
// Ends a search early (findnext ends it when it runs out).
void findclose(struct ffblk* ffblk);

// Copy a rectangle of screen cells (1-based, inclusive; two bytes a cell:
// the code page 437 character, '?' for one outside it, then the attribute)
// out of the screen and back in. 1 on success, 0
// (nothing copied) for a rectangle that is not wholly on the screen.
//
//   static char saved[80 * 25 * 2];
//   gettext(1, 1, 80, 25, saved);
//   puttext(1, 1, 80, 25, saved);
int gettext(int left, int top, int right, int bottom, void* destin);
int puttext(int left, int top, int right, int bottom, const void* source);
// Wait for one key and return its character (0 then the scan code on the
// next call for a key without one). While the screen is suspended the key is
// read from the terminal directly, without echo.
//
//   int c = getch();
//   if (c == 0) c = getch() << 8;   // kbF1 and the like
// (The parentheses keep curses' getch() macro from rewriting the name.)
int(getch)();

} // namespace tv::dos

// Runs the command interpreter (COMSPEC, else SHELL, else /bin/sh) as a
// program, with no arguments, never through another shell. Returns its exit
// status, or -1 when it could not be started. Suspend the screen first.
//
//   TScreen::suspend();
//   runCommandInterpreter();
//   TScreen::resume();
int runCommandInterpreter();

// The absolute path of the running executable ("/opt/demo/bin/demo").
std::string programPath();

// ---------------------------------------------------------------- whole files

// How saving or reading a whole file ended.
enum class TFileResult {
    ok,
    missing,     // no file of that name (reading)
    notRegular,  // a directory, a device, a pipe or a dangling link is in the way
    tooLarge,    // longer than the reader's limit (reading)
    cannotRead,  // it could not be opened or read
    cannotWrite, // it, or the new file beside it, could not be written in full
};

// Writes `size` bytes to `name` without ever leaving a half-written file:
// into a new file beside it (an unpredictable name, opened exclusively),
// every write, the sync and the close checked, then renamed over it. The
// old file's permissions are kept; a symbolic link is followed and the file
// it points to replaced; anything that is not a plain file is left alone
// (notRegular), as is a file its user may not write (cannotWrite). On any
// failure the new file is removed and the old one is as it was.
//
//   if (saveFileSafely(path, text.data(), text.size()) != TFileResult::ok) report();
TFileResult saveFileSafely(const char* name, const void* data, size_t size);
// Reads the whole plain file `name`, at most maxSize bytes, into `out`
// (cleared otherwise). Opened without blocking, so a pipe or a device in its
// place is refused at once rather than waited on.
//
//   std::string text;
//   switch (readWholeFile(path, text, 1 << 20)) { case TFileResult::ok: ... }
TFileResult readWholeFile(const char* name, std::string& out, size_t maxSize);
