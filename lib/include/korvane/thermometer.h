// TThermometer: a progress bar that also starts and hosts the operation
// whose progress it shows (its process).
#pragma once

#include <cstddef>
#include <cstdint>

#include <tv/core.h>

class TThermometer;

// A process: called with the thermometer's owner and the thermometer when
// the thermometer receives the broadcast of its command; it runs to its end
// inside the thermometer's handleEvent.
typedef void (*TThermProc)(TGroup* owner, TThermometer* thermometer);

// Bits of the thermometer's flags.
const ushort tfTitle = 0x0001;          // title on row 0
const ushort tfMessage = 0x0002;        // message line below the bar (or above, below)
const ushort tfFrame = 0x0004;          // single-line box round the bar; cleared once drawn
const ushort tfOKWhenDone = 0x0008;     // cmOK to the owner when the process returns
const ushort tfMessageAbove = 0x0010;   // message line above the bar (sets tfMessage)
const ushort tfMessageChanged = 0x0020; // internal: the message changed since the last draw
const ushort tfTitleChanged = 0x0040;   // internal: the title changed since the last draw

// Size of the title and message fields, terminator included.
const int thermTextSize = 256;

// The thermometer's data record, as getData writes it and setData reads it.
// The keep words are only read: non-zero makes setData leave the texts, the
// values, or the flags, fill characters, command and layout as they are. The
// process is always taken. Packed: it sits inside dialog data records at
// whatever offset the views before it leave.
//
//   TThermometerRec rec{};
//   rec.process = copyFiles;
//   rec.keepTexts = 1;                  // keep the texts the resource holds
//   rec.total = 500;
//   rec.keepLayout = 1;
//   thermometer->setData(&rec);
struct __attribute__((packed)) TThermometerRec {
    TThermProc process;
    ushort keepTexts;
    char titleText[thermTextSize];
    char messageText[thermTextSize];
    ushort keepValues;
    uint32_t total;
    uint32_t current;
    ushort keepLayout;
    ushort flags;
    char backgroundChar;
    char foregroundChar;
    ushort command;
};
static_assert(sizeof(TThermometerRec) == 540);
static_assert(offsetof(TThermometerRec, process) == 0);
static_assert(offsetof(TThermometerRec, keepTexts) == 8);
static_assert(offsetof(TThermometerRec, titleText) == 10);
static_assert(offsetof(TThermometerRec, messageText) == 266);
static_assert(offsetof(TThermometerRec, keepValues) == 522);
static_assert(offsetof(TThermometerRec, total) == 524);
static_assert(offsetof(TThermometerRec, current) == 528);
static_assert(offsetof(TThermometerRec, keepLayout) == 532);
static_assert(offsetof(TThermometerRec, flags) == 534);
static_assert(offsetof(TThermometerRec, backgroundChar) == 536);
static_assert(offsetof(TThermometerRec, foregroundChar) == 537);
static_assert(offsetof(TThermometerRec, command) == 538);

// A horizontal bar of `filled` foreground characters followed by background
// characters, with an optional centred title on row 0, a message line below
// or above the bar, and a single-line box round the bar. The bounds need as
// many rows as the flags ask for (1 for the bar, +1 title, +1 message, +2
// box); the view does not resize itself. Text wider than the view is cut at
// its right edge; a fill character of 0 shows as a blank. Colours are the
// owner's entries 6 (text, bar, box) and 8 (text between `~` marks).
//
// A broadcast of `command` (usually from a bfBroadcast button in the same
// dialog) clears the event and runs the process; when it returns, the
// thermometer sends cmOK to its owner with tfOKWhenDone, else calls reset().
// Without a process an error box says so, then the same completion follows.
// A start broadcast that arrives while the process runs is ignored.
//
//   void count(TGroup*, TThermometer* t) {
//       for (uint32_t i = 1; i <= t->total; ++i) {
//           t->setMessage("Step %lu", (unsigned long)i);
//           t->setValue(i);
//       }
//   }
//   auto* t = new TThermometer(TRect(1, 2, 58, 7), count, 100,
//                              tfTitle | tfMessage | tfFrame, '\xB0', '\xDB', cmOK);
//   t->setTitle("Copying");
//   dialog->insert(t);
//   dialog->insert(new TButton(TRect(12, 14, 28, 16), "~S~tart", cmOK, bfBroadcast));
class TThermometer : public TView {
public:
    // A thermometer at 0 of `aTotal` that runs `aProcess` on the broadcast
    // of `aCommand`, with the tf... `aFlags` and the two fill characters.
    TThermometer(const TRect& bounds, TThermProc aProcess, uint32_t aTotal, ushort aFlags,
                 char aBackgroundChar, char aForegroundChar, ushort aCommand);
    ~TThermometer() override;

    // Sets the current value (raising total to it when it is larger),
    // recomputes the fill and redraws. With a total of 0 the fill stays.
    //     t->setValue(t->current + 1);
    void setValue(uint32_t value);
    // The message line, printf-style; cut to 255 characters.
    //     t->setMessage("%lu entries in %s", (unsigned long)n, path);
    void setMessage(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The title, printf-style, centred across the view (`~` marks do not
    // count); cut to 255 characters, with less centring room when needed.
    //     t->setTitle("~*~ %s ~*~", name);
    void setTitle(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Paints the box round the bar and clears tfFrame.
    virtual void drawFrame();
    // After a process when tfOKWhenDone is clear: setValue(0).
    virtual void reset();

    // Every part the layout has (title, message, box, bar) is painted on
    // every draw, so a full redraw of the owner shows them all; the flags
    // still report tfFrame cleared and the changed bits cleared after it.
    void draw() override;
    void handleEvent(TEvent& event) override;
    // sizeof(TThermometerRec).
    ushort dataSize() override;
    void getData(void* rec) override;
    void setData(void* rec) override;

    // Readable by a process; a process may assign total and then call
    // setValue(current) to recompute the fill.
    uint32_t total = 0;
    uint32_t current = 0;

    // The tf... bits now (tfFrame is cleared once the box is drawn).
    ushort getFlags() const { return flags; }
    // The broadcast that starts the process.
    ushort getCommand() const { return command; }
    // The process, or null.
    TThermProc getProcess() const { return process; }
    // The title.
    const char* getTitleText() const { return titleText; }
    // The message line.
    const char* getMessageText() const { return messageText; }
    // How many cells of the bar are filled.
    short filledCells() const { return filled; }

    // Streaming: the view, the message and the title (each as a framework
    // string, so a text of 255 characters loses its last one: strings are
    // stored with at most 254), the flags, the fill characters, the command,
    // the values and the layout. The process is never stored; read sets it
    // to null.
    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TThermometer(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;

private:
    // Rows and margin from the flags (constructor and setData).
    void layOut();
    // The bar's first column and width: the margin at each end, kept
    // inside the view whatever a stream brought.
    int barLeft() const;
    int barWidth() const;
    // One text line across the view, `~` marks in the highlight colour.
    void drawTextLine(short row, const char* text, ushort colors);

    TThermProc process = nullptr;
    ushort command = 0;
    char titleText[thermTextSize] = "";
    char messageText[thermTextSize] = "";
    ushort flags = 0;
    char backgroundChar = ' ';
    char foregroundChar = ' ';
    short filled = 0;
    short margin = 0;
    short barRow = 0;
    short frameRow = 0;
    short messageRow = 0;
    bool running = false; // inside the process
};
