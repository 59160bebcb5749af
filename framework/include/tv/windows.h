// Windows and dialogs: the frame around a window, scroll bars, the window
// itself, the dialog, and the background pattern of the desk top.
#pragma once

#include "tv/core.h"

class TWindow;

// ---------------------------------------------------------------- TFrame

// Frame palette: 1 passive frame, 2 passive title, 3 active frame,
// 4 active title, 5 icons (and the frame while it is dragged).
#define cpFrame "\x01\x01\x02\x02\x03"

// The border of a window: a double line while the window is active, a single
// line while it is passive; the title in the middle of the top row; the close
// icon [■] at the left, the zoom icon and the window number at the right,
// and the resize corner at the lower right while the window is active.
// Clicking the icons issues cmClose and cmZoom; dragging the top row moves
// the window, dragging the lower-right corner resizes it.
//
//   TWindow::initFrame(r) is how windows make theirs: new TFrame(r).
class TFrame : public TView {
public:
    explicit TFrame(const TRect& bounds);

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void setState(ushort aState, Boolean enable) override;

    // Icon texts; "~" switches between the frame colour and the icon colour.
    static const char* closeIcon;  // "[~\xFE~]"
    static const char* zoomIcon;   // "[~\x18~]"
    static const char* unZoomIcon; // "[~\x12~]"
    static const char* dragIcon;   // "~\xC4\xD9~"

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TFrame(StreamableInit);

private:
    TWindow* window() const;
    void dragWindow(TEvent& event, uchar mode);
    // Follows the mouse while a button is held over an icon; True when it was
    // released over the icon (columns [from, to) of the top row).
    Boolean trackIcon(TEvent& event, int from, int to);
};

// ---------------------------------------------------------------- TScrollBar

// Scroll bar parts, as scrollStep and the mouse know them.
const int sbLeftArrow = 0, sbRightArrow = 1, sbPageLeft = 2, sbPageRight = 3, sbUpArrow = 4,
          sbDownArrow = 5, sbPageUp = 6, sbPageDown = 7, sbIndicator = 8;
// Options of TWindow::standardScrollBar.
const ushort sbHorizontal = 0x0000, sbVertical = 0x0001, sbHandleKeyboard = 0x0002;

// Scroll bar palette: 1 page area, 2 arrows, 3 indicator.
#define cpScrollBar "\x04\x05\x05"

// The five characters of a scroll bar: the two arrows, the page area, the
// indicator, and the page area of a bar whose range is empty.
typedef char TScrollChars[5];

// A horizontal (height 1) or vertical (width 1) scroll bar over the range
// [minVal, maxVal]. Changing the value broadcasts cmScrollBarChanged to the
// owner; a mouse press or a turn of the wheel over the bar broadcasts
// cmScrollBarClicked first.
//
//   TScrollBar* vs = window->standardScrollBar(sbVertical | sbHandleKeyboard);
//   vs->setParams(0, 0, lines - 1, pageHeight, 1);
class TScrollBar : public TView {
public:
    explicit TScrollBar(const TRect& bounds);

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    // Tells the owner that the value changed (cmScrollBarChanged).
    virtual void scrollDraw();
    // How far a click on `part` moves the value: +-arStep for the arrows,
    // +-pgStep for the page areas.
    virtual int scrollStep(int part);
    // Sets everything at once; the value is kept inside the range and the
    // bar is redrawn only when something it shows changed.
    void setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep);
    void setRange(int aMin, int aMax);
    void setStep(int aPgStep, int aArStep);
    void setValue(int aValue);

    void drawPos(int pos);
    // Where the indicator is drawn (1 .. getSize() - 2) and the bar's length.
    int getPos();
    int getSize();

    int value = 0;
    TScrollChars chars;
    int minVal = 0;
    int maxVal = 0;
    int pgStep = 1;
    int arStep = 1;

    static TScrollChars vChars;
    static TScrollChars hChars;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TScrollBar(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;

private:
    void handleWheel(TEvent& event);
    void handleMouse(TEvent& event);
    void handleKey(TEvent& event);
    void stepWhileHeld(TEvent& event, int part);
    void dragIndicator(TEvent& event);
    int partAt(TPoint local);
    int valueAt(int pos);
    int steppedValue(int part);
};

// ---------------------------------------------------------------- TWindow

// Window flags.
const uchar wfMove = 0x01, wfGrow = 0x02, wfClose = 0x04, wfZoom = 0x08;
// Window palettes (TWindow::palette).
const short wpBlueWindow = 0, wpCyanWindow = 1, wpGrayWindow = 2;
// A window without a number.
const short wnNoNumber = 0;

// Window palettes: 1 passive frame, 2 active frame, 3 frame icons, 4 scroll
// bar page, 5 scroll bar controls, 6 scroller normal text, 7 scroller
// selected text, 8 reserved. Application entries 8-15, 16-23, 24-31.
#define cpBlueWindow "\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F"
#define cpCyanWindow "\x10\x11\x12\x13\x14\x15\x16\x17"
#define cpGrayWindow "\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F"

// Holds the function that makes a window's frame, so that a derived class
// can choose its own frame (or none, with a null function) before the
// window's constructor runs.
//
//   TMyWindow(...) : TWindowInit(&TMyWindow::initFrame), TWindow(...) {}
class TWindowInit {
public:
    explicit TWindowInit(TFrame* (*cFrame)(TRect)) : createFrame(cFrame) {}

protected:
    TFrame* (*createFrame)(TRect);
};

// A movable, resizable, closable, zoomable group with a frame, a title and a
// number (1-9 are selected with Alt-1..Alt-9). Selecting a window enables the
// window commands it supports (cmNext, cmPrev, and cmClose, cmZoom, cmResize
// by its flags); deselecting it disables them.
//
//   TWindow* w = new TWindow(TRect(0, 0, 40, 12), "Notes", 1);
//   deskTop->insert(w);
class TWindow : public TGroup, public virtual TWindowInit {
public:
    TWindow(const TRect& bounds, const char* aTitle, short aNumber);
    ~TWindow() override;

    // Destroys the window when valid(cmClose) agrees.
    virtual void close();
    TPalette& getPalette() const override;
    // The title (maxSize is the room the frame has for it).
    virtual const char* getTitle(short maxSize);
    void handleEvent(TEvent& event) override;
    static TFrame* initFrame(TRect r);
    void setState(ushort aState, Boolean enable) override;
    void sizeLimits(TPoint& min, TPoint& max) override;
    // A scroll bar along the right (sbVertical) or bottom edge of the frame,
    // inserted into the window.
    TScrollBar* standardScrollBar(ushort aOptions);
    // Toggles between the largest size the owner allows and zoomRect.
    virtual void zoom();
    void shutDown() override;

    uchar flags = wfMove | wfGrow | wfClose | wfZoom;
    TRect zoomRect;
    short number = wnNoNumber;
    short palette = wpBlueWindow;
    TFrame* frame = nullptr;
    const char* title = nullptr;

    // The smallest size sizeLimits gives a window.
    static TPoint minWinSize;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TWindow(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;

private:
    TCommandSet windowCommands() const;
};

// ---------------------------------------------------------------- TDialog

// Dialog palettes (TWindow::palette of a dialog).
const short dpGrayDialog = 0, dpBlueDialog = 1, dpCyanDialog = 2;

// Dialog palettes: 32 entries for the frame, the controls and the history
// lists, and three for the reserved entries at the end of the application
// palette. Application entries 32-63 and 136-138 (gray), 64-95 and 139-141
// (blue), 96-127 and 142-144 (cyan).
#define cpGrayDialog                                                                               \
    "\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2A\x2B\x2C\x2D\x2E\x2F"                             \
    "\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F\x88\x89\x8A"
#define cpBlueDialog                                                                               \
    "\x40\x41\x42\x43\x44\x45\x46\x47\x48\x49\x4A\x4B\x4C\x4D\x4E\x4F"                             \
    "\x50\x51\x52\x53\x54\x55\x56\x57\x58\x59\x5A\x5B\x5C\x5D\x5E\x5F\x8B\x8C\x8D"
#define cpCyanDialog                                                                               \
    "\x60\x61\x62\x63\x64\x65\x66\x67\x68\x69\x6A\x6B\x6C\x6D\x6E\x6F"                             \
    "\x70\x71\x72\x73\x74\x75\x76\x77\x78\x79\x7A\x7B\x7C\x7D\x7E\x7F\x8E\x8F\x90"
#define cpDialog cpGrayDialog

// A window for controls: gray by default, movable and closable only. Esc
// gives cmCancel, Enter broadcasts cmDefault (the default button answers),
// and cmOK, cmCancel, cmYes and cmNo end the dialog when it runs modally.
//
//   TDialog* d = new TDialog(TRect(0, 0, 40, 10), "Find");
//   d->options |= ofCentered;
//   ushort cmd = TProgram::deskTop->execView(d);
class TDialog : public TWindow {
public:
    TDialog(const TRect& bounds, const char* aTitle);

    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    // Cancelling is always allowed; anything else asks the controls.
    Boolean valid(ushort command) override;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TDialog(StreamableInit);
};

// ---------------------------------------------------------------- TBackground

// Background palette: 1 the pattern.
#define cpBackground "\x01"

// Fills its extent with one pattern character (the desk top's ░).
class TBackground : public TView {
public:
    TBackground(const TRect& bounds, char aPattern);

    void draw() override;
    TPalette& getPalette() const override;

    char pattern = ' ';

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TBackground(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;
};
