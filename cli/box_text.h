// korvane-box's boxes that show text: a file (--textbox, --tailbox,
// --tailboxbg), a command's output (--programbox, --progressbox, --prgbox),
// and the gauge of many tasks (--mixedgauge).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <tv/core.h>

#include "args.h"
#include "boxes.h"

// Whether the kind is one of these boxes.
//   isTextBox(BoxKind::tailbox) == true
bool isTextBox(BoxKind kind);

// Runs one of these boxes inside an application that this call makes and
// destroys, on the display in use.
//   BoxOutcome out = runTextBox(request, statuses);
BoxOutcome runTextBox(const BoxRequest& r, const ExitStatuses& s);

// Whether a message or yes/no box's text is too long for the library's
// message box on this terminal: it is then shown in a box that scrolls.
//   needsScrolling(request, text)
bool needsScrolling(const BoxRequest& r, const std::string& text);

// A message or yes/no box whose text scrolls, with the buttons of its kind;
// runs inside an application that this call makes and destroys.
//   BoxOutcome out = runScrollingMessage(request, text, statuses);
BoxOutcome runScrollingMessage(const BoxRequest& r, const std::string& text, const ExitStatuses& s);

// Lines of text as the boxes show them.
class TextSource {
public:
    virtual ~TextSource() = default;
    // Lines known so far.
    virtual long lineCount() = 0;
    // Line `n` (0-based) without its newline; empty when it is not kept.
    virtual std::string line(long n) = 0;
    // Makes the lines up to `n` known, as far as there are.
    virtual void reach(long /*n*/) {}
    // Takes in what was added since (a file that grew, a pipe's new
    // lines); true when there are new lines.
    virtual bool refresh() { return false; }
    // Whether every line is known (the file read to its end, the pipe
    // closed).
    virtual bool complete() = 0;
};

// A file indexed as far as it is read: the first screen of a file of any
// size needs only its first lines, and a line is read from the file when
// it is drawn. A file that grows is followed by refresh.
//   FileText t("/var/log/syslog");   t.reach(50);   t.line(0)
class FileText : public TextSource {
public:
    explicit FileText(const std::string& path);
    ~FileText() override;
    bool isOpen() const { return fd >= 0; }

    long lineCount() override;
    std::string line(long n) override;
    void reach(long n) override;
    bool refresh() override;
    bool complete() override { return indexedTo >= fileSize; }
    // Bytes of the file, and how many of them are indexed.
    uint64_t size() const { return fileSize; }
    uint64_t indexed() const { return indexedTo; }

private:
    int fd = -1;
    uint64_t fileSize = 0, indexedTo = 0;
    // Where each line starts; a last line without its newline is partial.
    std::vector<uint64_t> starts;
    bool partial = false;

    void indexChunk();
};

// The lines of a pipe, of which the last `keep` are kept: a box fed
// without end takes no more memory than its screen.
//   PipeText t(fd, 20);   t.refresh();   t.line(t.lineCount() - 1)
class PipeText : public TextSource {
public:
    PipeText(int fd, size_t keep);

    long lineCount() override { return total; }
    std::string line(long n) override;
    bool refresh() override;
    bool complete() override { return closed; }
    // Takes `bytes` as if read from the pipe (the tests feed it so).
    void take(const char* bytes, size_t n);

private:
    int fd;
    size_t keep;
    long total = 0;
    std::deque<std::string> lines;
    std::string pending;
    bool closed = false;
};

// Lines held in memory: a message's text, wrapped.
//   StringText t({"one", "two"});
class StringText : public TextSource {
public:
    explicit StringText(std::vector<std::string> aLines) : lines(std::move(aLines)) {}
    long lineCount() override { return long(lines.size()); }
    std::string line(long n) override {
        return n >= 0 && n < long(lines.size()) ? lines[size_t(n)] : "";
    }
    bool complete() override { return true; }

private:
    std::vector<std::string> lines;
};

// A line as shown: tabs expanded to stops of `tabLength`, other control
// characters as blanks, the columns from `from` on.
//   displayLine("a\tb", 8, 0) == "a       b"
std::string displayLine(const std::string& line, int tabLength, int from);

// The text of a mixed gauge's entry state: the numbers of dialog's table
// ("Succeeded", "Failed", ...), a negative number as a percentage, any
// other text as it is.
//   mixedGaugeState("-40") == "40%"
std::string mixedGaugeState(const std::string& state);

// The figure over the middle of a gauge's bar (" 40% "), as dialog and
// whiptail show it; set again with each new value.
//   dialog->insert(new TGaugeFigure(TRect(20, 3, 26, 4), 40));
class TGaugeFigure : public TView {
public:
    TGaugeFigure(const TRect& bounds, int aPercent);
    void draw() override;
    void setPercent(int aPercent);
    TPalette& getPalette() const override;

private:
    int percent;
};
