// The text viewer: a file or a string shown read-only in a scroller.
//
//   TScrollBar* h = window->standardScrollBar(sbHorizontal);
//   TScrollBar* v = window->standardScrollBar(sbVertical | sbHandleKeyboard);
//   TRect r = window->getExtent();  r.grow(-1, -1);
//   auto* viewer = new TTextViewer(r, h, v);
//   if (!viewer->openFile("/var/log/syslog")) ...;   // the view says why
//   viewer->setFollow(True);                         // stay at the growing end
//   window->insert(viewer);
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tv/platform.h"
#include "tv/scroller.h"

namespace textviewer {
class TextSource;
class LineIndex;
} // namespace textviewer

// Text viewer commands: find the last search text again, forwards or back
// (F3 and Shift-F3 do the same).
const ushort cmViewerSearchNext = 180, cmViewerSearchPrev = 181;

// Lines end with "\n" or "\r\n"; a tab goes to the next multiple of
// `tabSize` columns; other control bytes, invalid UTF-8 and NUL bytes show
// as the framework shows any byte that is not a character (its code page
// 437 glyph), never as terminal controls. Columns count characters by
// their width: a wide character takes two.
//
// A file is never read whole: the first screen needs only its first lines,
// the lines are counted at the program's idle passes (a bounded amount at
// each) and only a sparse index of where they start is kept, so a file of
// any size opens at once and stays within a few megabytes of memory. Until
// the count is done the vertical limit is what has been counted so far.
//
// Keys: the arrows, PgUp/PgDn, Home/End (the first and last columns),
// Ctrl-Home/Ctrl-End (the first and last lines), F3/Shift-F3 (search again
// forwards or back), and the wheel.
class TTextViewer : public TScroller {
public:
    TTextViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);
    ~TTextViewer() override;

    // Shows the file at `path` from its first line; False when it cannot be
    // read (a directory, no permission, no such file): the view then shows
    // the reason, which errorText() gives too.
    //     if (!viewer->openFile(name)) messageBox(viewer->errorText(), mfError | mfOKButton);
    Boolean openFile(const char* path);
    // Shows a copy of `length` bytes of text.
    //     viewer->setText(help.data(), help.size());
    void setText(const char* text, size_t length);
    // The file shown ("" for a text), and why the last openFile failed ("").
    const char* fileName() const { return path.c_str(); }
    const char* errorText() const { return error.c_str(); }

    // Long lines are cut (the view scrolls sideways) or wrapped at the
    // view's width (the vertical bar then still counts lines).
    //     viewer->setWrap(True);
    void setWrap(Boolean wrap);
    Boolean wrapping() const { return wrapLines; }
    // Follows a growing file: what is added shows at the next check (four
    // times a second), and a viewer showing the last line stays at the end.
    // A file that got shorter (rotated, truncated) is read again.
    //     viewer->setFollow(True);
    void setFollow(Boolean follow);
    Boolean following() const { return followEnd; }
    // Looks up the file's size and reads what was added now (what the
    // follow check does).
    void checkGrowth();

    // Looks for `text` from the line after the first one shown (forwards)
    // or before it (backwards); when found, shows its line at the top and
    // highlights it, and F3/Shift-F3 look for it again. Letters A-Z match
    // either case unless caseSensitive.
    //     viewer->search("error", True);
    Boolean search(const char* text, Boolean forward, Boolean caseSensitive = False);
    // The last search again; False without one or when nothing more is found.
    Boolean searchAgain(Boolean forward);

    // Lines known so far, and whether that is all of them.
    //     while (!viewer->counted()) viewer->countLines(1 << 20);
    uint64_t lineCount() const;
    Boolean counted() const;
    // Counts lines in up to `bytes` more of the file; what idle passes do.
    void countLines(size_t bytes);
    // The first line shown (and, with wrapping, the row inside it).
    uint64_t topLine() const { return uint64_t(delta.y); }

    static int tabSize;

    void changeBounds(const TRect& bounds) override;
    void draw() override;
    void handleEvent(TEvent& event) override;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TTextViewer(StreamableInit);
    void write(opstream& os) override;
    void* read(ipstream& is) override;
    Boolean keyTarget(ushort keyCode, TPoint& target) override;

private:
    struct Row;
    struct Wrapped;
    void reset(std::unique_ptr<textviewer::TextSource> source);
    void updateLimits();
    void idlePass();
    void scrollToEnd();
    Boolean showsEnd();
    Boolean lineBytes(uint64_t line, uint64_t& start, uint64_t& end);
    const Wrapped& wrappedLine(uint64_t line, uint64_t start, uint64_t end);
    Boolean rowAt(uint64_t line, int sub, Row& row);
    int rowsOfLine(uint64_t line);
    Boolean rowsBelow(uint64_t line, int sub, int count, bool scanMore);
    void moveRows(long rows);
    Boolean wrappedKey(ushort keyCode);
    void drawRow(int y, const Row* row, ushort normal, ushort marked);
    uint64_t find(uint64_t from, Boolean forward);
    void showMatch(uint64_t offset);

    std::unique_ptr<textviewer::TextSource> source;
    std::unique_ptr<textviewer::LineIndex> index;
    std::string path;
    std::string error;
    std::string lastSearch;
    Boolean lastCaseSensitive = False;
    uint64_t matchAt = UINT64_MAX;
    Boolean wrapLines = False;
    Boolean followEnd = False;
    int topSub = 0;     // with wrapping: the row of the top line shown first
    int topSubLine = 0; // the line topSub belongs to (the bar may have moved)
    std::vector<Wrapped> wrapped;
    uint64_t lastFollowMs = 0;
    TIdleWork idle{[this] { idlePass(); }};
};
