// The terminal view: a scroller showing the text written into it, kept in a
// bounded ring buffer, as a program's output comes.
//
//   TScrollBar* h = window->standardScrollBar(sbHorizontal);
//   TScrollBar* v = window->standardScrollBar(sbVertical | sbHandleKeyboard);
//   TRect r = window->getExtent();  r.grow(-1, -1);
//   auto* term = new TTerminal(r, h, v, 1 << 20);   // keeps the last megabyte
//   window->insert(term);
//   term->readFrom(childOutput);    // read at idle passes, without blocking
//   std::ostream out(term);  out << "Started\n";      // or written directly
#pragma once

#include <cstdint>
#include <deque>
#include <streambuf>
#include <string>
#include <vector>

#include "tv/platform.h"
#include "tv/scroller.h"

// Broadcast to the terminal's owner when the descriptor it reads from ends
// (infoPtr: the terminal).
const ushort cmTerminalEnded = 182;

// A scroller that text is written into through the standard stream
// interface: `std::ostream os(device); os << ...` or sputn.
class TTextDevice : public TScroller, public std::streambuf {
public:
    TTextDevice(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

    // Takes count bytes of text; returns how many it took.
    virtual int do_sputn(const char* s, int count) = 0;

protected:
    explicit TTextDevice(StreamableInit);
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize count) override;
};

// Text goes in as it arrives and shows at once, one redraw for each piece
// written (or each idle pass of a descriptor being read), never one per
// line. The view follows the newest line unless the user scrolled back;
// when the buffer is full the oldest lines go, and a view scrolled back
// keeps showing the same text.
//
// What arrives is shown safely: "\n" ends a line, "\r" starts the line over
// (a progress counter overwrites itself), "\b" takes back a character, a tab
// goes to the next multiple of eight columns, escape sequences (colours,
// cursor moves, titles) are dropped, and every other control byte and every
// byte that is not UTF-8 shows as the framework shows such a byte (its code
// page 437 glyph) and never reaches the terminal.
class TTerminal : public TTextDevice {
public:
    // Keeps the last aBufSize bytes of text (at least 1 KB).
    TTerminal(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
              uint32_t aBufSize);
    ~TTerminal() override;

    int do_sputn(const char* s, int count) override;
    // Writes text, and redraws once.
    //     term->writeText(line.data(), line.size());
    void writeText(const char* s, size_t length);
    // Forgets every line.
    void clear();

    // Reads `fd` at the program's idle passes, as much as it has without
    // waiting (up to a few megabytes a pass), until it ends; the loop wakes
    // for it when it becomes readable, so nothing polls. At its end (or an
    // error) the terminal stops reading, closes it when closeAtEnd, and
    // broadcasts cmTerminalEnded to its owner. A descriptor given earlier
    // is dropped (and closed when it was to be).
    //     term->readFrom(pipeFds[0]);
    void readFrom(int fd, Boolean closeAtEnd = True);
    // Reads what `fd` has now, as an idle pass does; False once it ended.
    Boolean readAvailable();
    Boolean reading() const { return toBoolean(inputFd >= 0); }

    // Lines kept (the unfinished last one included) and redraws so far.
    //     EXPECT_EQ(term->lineCount(), 3);
    size_t lineCount() const;
    // The text of kept line i (0 is the oldest kept).
    std::string lineText(size_t i) const;
    unsigned long drawCount() const { return draws; }

    void draw() override;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TTerminal(StreamableInit);
    void write(opstream& os) override;
    void* read(ipstream& is) override;

private:
    void append(const char* s, size_t n);
    void putByte(char c);
    void endLine();
    void dropOldest();
    void updateView(bool wasAtEnd, uint64_t droppedBefore);
    static void drawColumns(TDrawBuffer& b, const std::string& text, int skip, int width,
                            ushort color);
    void stopReading();
    uint64_t lineEnd(size_t i) const;

    std::vector<char> ring;
    uint64_t written = 0;        // bytes ever put into the ring
    std::deque<uint64_t> starts; // where each kept line starts (absolute)
    uint64_t dropped = 0;        // lines dropped from the front so far
    uint64_t longest = 0;
    enum class Escape : uchar { none, start, csi, osc, oscEsc } escape = Escape::none;
    int escapeBytes = 0;
    bool carriageReturn = false;
    int inputFd = -1;
    bool closeInput = false;
    unsigned long draws = 0;
    TIdleWork idle{[this] {
        if (readAvailable()) TIdleTicks::whenReadable(inputFd);
    }};
};
