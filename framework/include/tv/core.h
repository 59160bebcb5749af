// Core of the framework: basic types, geometry, events, commands and keys,
// palettes and draw buffers, the command set, TView and TGroup.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "tv/streams.h"
#include "tv/text.h"
#include "tv/types.h"

// ---------------------------------------------------------------- basic types

// Widest view the draw buffer holds; wider terminals are clipped.
const int maxViewWidth = 512;

// ---------------------------------------------------------------- geometry

// Plain aggregate (it sits in the event union): TPoint{3, 4}.
class TPoint {
public:
    int x;
    int y;

    TPoint& operator+=(const TPoint& p) {
        x += p.x;
        y += p.y;
        return *this;
    }
    TPoint& operator-=(const TPoint& p) {
        x -= p.x;
        y -= p.y;
        return *this;
    }
    friend TPoint operator+(TPoint a, const TPoint& b) { return a += b; }
    friend TPoint operator-(TPoint a, const TPoint& b) { return a -= b; }
    friend bool operator==(const TPoint& a, const TPoint& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const TPoint& a, const TPoint& b) { return !(a == b); }
};

// A rectangle from a (inclusive) to b (exclusive).
//
//   TRect r(0, 0, 40, 10);
//   r.grow(-1, -1);          // (1,1)-(39,9)
//   r.contains(TPoint{5,5}); // True
class TRect {
public:
    TPoint a, b;

    TRect() = default;
    TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
    TRect(TPoint p1, TPoint p2) : a(p1), b(p2) {}

    // Each changes the rectangle in place and returns it, so calls chain:
    // move shifts both corners, grow moves them apart (inward when negative),
    // intersect keeps the common part (empty when there is none), Union takes
    // the smallest rectangle holding both.
    //     TRect clip = getExtent();  clip.intersect(r).grow(-1, 0);
    TRect& move(int dx, int dy);
    TRect& grow(int dx, int dy);
    TRect& intersect(const TRect& r);
    TRect& Union(const TRect& r);
    // Whether p lies inside (b excluded), and whether no point does.
    Boolean contains(const TPoint& p) const;
    Boolean isEmpty() const;
    friend bool operator==(const TRect& r1, const TRect& r2) {
        return r1.a == r2.a && r1.b == r2.b;
    }
    friend bool operator!=(const TRect& r1, const TRect& r2) { return !(r1 == r2); }
};

// ---------------------------------------------------------------- events

const ushort evMouseDown = 0x0001, evMouseUp = 0x0002, evMouseMove = 0x0004, evMouseAuto = 0x0008,
             evKeyDown = 0x0010, evCommand = 0x0100, evBroadcast = 0x0200;
const ushort evNothing = 0x0000, evMouse = 0x000F, evKeyboard = 0x0010, evMessage = 0xFF00;
const ushort positionalEvents = evMouse, focusedEvents = evKeyboard | evCommand;

// Mouse buttons and the double-click flag.
const uchar mbLeftButton = 0x01, mbRightButton = 0x02, mbMiddleButton = 0x04;
const uchar meMouseMoved = 0x01, meDoubleClick = 0x02;

// Shift states in controlKeyState.
const ushort kbRightShift = 0x0001, kbLeftShift = 0x0002, kbShift = 0x0003, kbCtrlShift = 0x0004,
             kbAltShift = 0x0008, kbScrollState = 0x0010, kbNumState = 0x0020, kbCapsState = 0x0040,
             kbInsState = 0x0080;

struct MouseEventType {
    TPoint where;
    uchar buttons;
    uchar eventFlags; // meDoubleClick, meMouseMoved
    ushort controlKeyState;
    Boolean doubleClick;
};

struct CharScanType {
    uchar charCode;
    uchar scanCode;
};

// A key. A key that types a character also carries it as UTF-8 in `text`
// (textLength bytes, not terminated): charCode is then the character's code
// page 437 byte, or 0 with keyCode kbNoKey for one outside the code page.
//     if (e.keyDown.textLength) insert(e.keyDown.text, e.keyDown.textLength);
struct KeyDownEvent {
    union {
        ushort keyCode;
        CharScanType charScan;
    };
    ushort controlKeyState;
    char text[4];
    uchar textLength;
};

// The UTF-8 text a key event types: its own text, else its printable
// character (code page 437 above 0x7F) as UTF-8; empty for other keys.
std::string typedText(const KeyDownEvent& key);

struct MessageEvent {
    ushort command;
    union {
        void* infoPtr;
        long infoLong;
        ushort infoWord;
        short infoInt;
        uchar infoByte;
        char infoChar;
    };
};

struct TEvent {
    ushort what;
    union {
        MouseEventType mouse;
        KeyDownEvent keyDown;
        MessageEvent message;
    };
    // Read the next mouse or key event from the display (evNothing if none).
    void getMouseEvent();
    void getKeyEvent();
};

// An evCommand event carrying `command` and `infoPtr`: what a view puts in
// the queue to have a command carried out, or hands on in place of the key
// or click that stood for it.
//     TEvent close = commandEvent(cmClose, window);
//     putEvent(close);
inline TEvent commandEvent(ushort command, void* infoPtr = nullptr) {
    TEvent event{};
    event.what = evCommand;
    event.message.command = command;
    event.message.infoPtr = infoPtr;
    return event;
}

// ---------------------------------------------------------------- commands

const ushort cmValid = 0, cmQuit = 1, cmError = 2, cmMenu = 3, cmClose = 4, cmZoom = 5,
             cmResize = 6, cmNext = 7, cmPrev = 8, cmHelp = 9, cmOK = 10, cmCancel = 11, cmYes = 12,
             cmNo = 13, cmDefault = 14;
const ushort cmCut = 20, cmCopy = 21, cmPaste = 22, cmUndo = 23, cmClear = 24, cmTile = 25,
             cmCascade = 26;
const ushort cmNew = 30, cmOpen = 31, cmSave = 32, cmSaveAs = 33, cmSaveAll = 34, cmChDir = 35,
             cmDosShell = 36, cmCloseAll = 37;
// Broadcasts of the framework.
const ushort cmReceivedFocus = 50, cmReleasedFocus = 51, cmCommandSetChanged = 52,
             cmScrollBarChanged = 53, cmScrollBarClicked = 54, cmSelectWindowNum = 55,
             cmListItemSelected = 56;
const ushort cmRecordHistory = 60, cmGrabDefault = 61, cmReleaseDefault = 62;
// Standard dialog commands.
const ushort cmFileOpen = 1001, cmFileReplace = 1002, cmFileClear = 1003, cmFileInit = 1004,
             cmChangeDir = 1005, cmRevert = 1006, cmFileFocused = 102, cmFileDoubleClicked = 103;
// The display changed size: re-initialise the screen and redraw (posted by
// the platform layer, handled by TProgram).
const ushort cmScreenChanged = 65000;

// ---------------------------------------------------------------- keys

const ushort kbNoKey = 0x0000;
const ushort kbEsc = 0x011B, kbAltSpace = 0x0200, kbCtrlIns = 0x0400, kbShiftIns = 0x0500,
             kbCtrlDel = 0x0600, kbShiftDel = 0x0700, kbBack = 0x0E08, kbCtrlBack = 0x0E7F,
             kbShiftTab = 0x0F00, kbTab = 0x0F09, kbEnter = 0x1C0D, kbCtrlEnter = 0x1C0A,
             kbUp = 0x4800, kbDown = 0x5000, kbLeft = 0x4B00, kbRight = 0x4D00, kbHome = 0x4700,
             kbEnd = 0x4F00, kbPgUp = 0x4900, kbPgDn = 0x5100, kbIns = 0x5200, kbDel = 0x5300,
             kbCtrlLeft = 0x7300, kbCtrlRight = 0x7400, kbCtrlEnd = 0x7500, kbCtrlPgDn = 0x7600,
             kbCtrlHome = 0x7700, kbCtrlPgUp = 0x8400, kbGrayMinus = 0x4A2D, kbGrayPlus = 0x4E2B,
             kbAltMinus = 0x8200, kbAltEqual = 0x8300;
const ushort kbF1 = 0x3B00, kbF2 = 0x3C00, kbF3 = 0x3D00, kbF4 = 0x3E00, kbF5 = 0x3F00,
             kbF6 = 0x4000, kbF7 = 0x4100, kbF8 = 0x4200, kbF9 = 0x4300, kbF10 = 0x4400;
const ushort kbShiftF1 = 0x5400, kbShiftF2 = 0x5500, kbShiftF3 = 0x5600, kbShiftF4 = 0x5700,
             kbShiftF5 = 0x5800, kbShiftF6 = 0x5900, kbShiftF7 = 0x5A00, kbShiftF8 = 0x5B00,
             kbShiftF9 = 0x5C00, kbShiftF10 = 0x5D00;
const ushort kbCtrlF1 = 0x5E00, kbCtrlF2 = 0x5F00, kbCtrlF3 = 0x6000, kbCtrlF4 = 0x6100,
             kbCtrlF5 = 0x6200, kbCtrlF6 = 0x6300, kbCtrlF7 = 0x6400, kbCtrlF8 = 0x6500,
             kbCtrlF9 = 0x6600, kbCtrlF10 = 0x6700;
const ushort kbAltF1 = 0x6800, kbAltF2 = 0x6900, kbAltF3 = 0x6A00, kbAltF4 = 0x6B00,
             kbAltF5 = 0x6C00, kbAltF6 = 0x6D00, kbAltF7 = 0x6E00, kbAltF8 = 0x6F00,
             kbAltF9 = 0x7000, kbAltF10 = 0x7100;
const ushort kbAltQ = 0x1000, kbAltW = 0x1100, kbAltE = 0x1200, kbAltR = 0x1300, kbAltT = 0x1400,
             kbAltY = 0x1500, kbAltU = 0x1600, kbAltI = 0x1700, kbAltO = 0x1800, kbAltP = 0x1900,
             kbAltA = 0x1E00, kbAltS = 0x1F00, kbAltD = 0x2000, kbAltF = 0x2100, kbAltG = 0x2200,
             kbAltH = 0x2300, kbAltJ = 0x2400, kbAltK = 0x2500, kbAltL = 0x2600, kbAltZ = 0x2C00,
             kbAltX = 0x2D00, kbAltC = 0x2E00, kbAltV = 0x2F00, kbAltB = 0x3000, kbAltN = 0x3100,
             kbAltM = 0x3200;
const ushort kbAlt1 = 0x7800, kbAlt2 = 0x7900, kbAlt3 = 0x7A00, kbAlt4 = 0x7B00, kbAlt5 = 0x7C00,
             kbAlt6 = 0x7D00, kbAlt7 = 0x7E00, kbAlt8 = 0x7F00, kbAlt9 = 0x8000, kbAlt0 = 0x8100;
const ushort kbCtrlA = 0x1E01, kbCtrlB = 0x3002, kbCtrlC = 0x2E03, kbCtrlD = 0x2004,
             kbCtrlE = 0x1205, kbCtrlF = 0x2106, kbCtrlG = 0x2207, kbCtrlH = 0x2308,
             kbCtrlI = 0x1709, kbCtrlJ = 0x240A, kbCtrlK = 0x250B, kbCtrlL = 0x260C,
             kbCtrlM = 0x320D, kbCtrlN = 0x310E, kbCtrlO = 0x180F, kbCtrlP = 0x1910,
             kbCtrlQ = 0x1011, kbCtrlR = 0x1312, kbCtrlS = 0x1F13, kbCtrlT = 0x1414,
             kbCtrlU = 0x1615, kbCtrlV = 0x2F16, kbCtrlW = 0x1117, kbCtrlX = 0x2D18,
             kbCtrlY = 0x1519, kbCtrlZ = 0x2C1A;

// Key helpers: the Alt code of a letter or digit and back, the letter of a
// Ctrl code, and Ctrl-letter cursor keys (WordStar style) turned into arrows.
ushort getAltCode(char c);
char getAltChar(ushort keyCode);
char getCtrlChar(ushort keyCode);
ushort ctrlToArrow(ushort keyCode);
// The hot key of a label with `~` marks ('\0' when there is none), and the
// columns of such a label without its marks.
char hotKey(const char* s);
int cstrlen(const char* s);

// A copy of `s` on the heap, for the caller to release with delete[]; null
// for null, so that an absent title or text stays absent.
//     char* title = newStr("~F~ile"); ... delete[] title;
char* newStr(const char* s);

// ---------------------------------------------------------------- command set

// A set of commands 0..255 (has() is False outside that range). The
// program-wide set of enabled commands is TView::curCommandSet; through
// TView::commandEnabled, commands above 255 are always enabled.
//
//   TCommandSet windowCmds;  windowCmds += cmClose;  windowCmds += cmZoom;
//   TView::enableCommands(windowCmds);
class TCommandSet {
public:
    // An empty set.
    TCommandSet();
    Boolean has(int cmd) const;
    // Adding and taking out one command or every command of another set;
    // commands outside 0..255 are ignored.
    //     set.enableCmd(cmSave);  set.disableCmd(otherSet);
    void disableCmd(int cmd);
    void enableCmd(int cmd);
    void disableCmd(const TCommandSet& tc);
    void enableCmd(const TCommandSet& tc);
    void operator+=(int cmd) { enableCmd(cmd); }
    void operator-=(int cmd) { disableCmd(cmd); }
    void operator+=(const TCommandSet& tc) { enableCmd(tc); }
    void operator-=(const TCommandSet& tc) { disableCmd(tc); }
    Boolean isEmpty() const;
    // Intersection and union, in place or as a new set.
    //     TCommandSet both = mine & theirs;
    TCommandSet& operator&=(const TCommandSet& tc);
    TCommandSet& operator|=(const TCommandSet& tc);
    friend TCommandSet operator&(const TCommandSet& a, const TCommandSet& b);
    friend TCommandSet operator|(const TCommandSet& a, const TCommandSet& b);
    friend bool operator==(const TCommandSet& a, const TCommandSet& b);
    friend bool operator!=(const TCommandSet& a, const TCommandSet& b) { return !(a == b); }

private:
    uint32_t cmds[8];
};

// ---------------------------------------------------------------- palettes

// A palette: data[0] is the length, entries are data[1..length].
//
//   #define cpMyView "\x06\x07"
//   static TPalette palette(cpMyView, sizeof(cpMyView) - 1);
class TPalette {
public:
    TPalette(const char* d, ushort len);
    TPalette(const TPalette& tp);
    ~TPalette();
    TPalette& operator=(const TPalette& tp);
    uchar& operator[](int index) const { return data[index]; }
    ushort length() const { return data[0]; }

    uchar* data;
};

// One row of cells being prepared for writeLine/writeBuf (see TScreenCell).
// Texts are UTF-8 and take as many cells as they have columns; a wide
// character that does not fit before the buffer's end leaves a blank.
//
//   TDrawBuffer b;
//   b.moveChar(0, ' ', getColor(1), size.x);
//   b.moveCStr(1, "~O~pen", getColor(0x0302));  // ~ toggles to the high attribute
//   writeLine(0, 0, size.x, 1, b);
class TDrawBuffer {
    friend class TView;

public:
    // The move calls write from cell `indent` on and stop at the buffer's end;
    // a character 0 (moveChar) keeps the cells' characters, an attribute 0
    // keeps their attributes. moveChar and putChar take one code page 437
    // byte; moveStr, moveCStr and moveBuf take UTF-8 (moveBuf `count`
    // bytes of it).
    //     b.moveChar(0, 0, getColor(2), size.x);   // recolour only
    //     b.moveStr(2, "Größe:", getColor(1));
    void moveChar(ushort indent, char c, ushort attr, ushort count);
    // Returns the number of cells written.
    ushort moveStr(ushort indent, const char* str, ushort attr);
    // Returns the number of cells written (marks excluded).
    ushort moveCStr(ushort indent, const char* str, ushort attrs);
    void moveBuf(ushort indent, const void* source, ushort attr, ushort count);
    void putAttribute(ushort indent, ushort attr);
    void putChar(ushort indent, ushort c);
    TScreenCell at(ushort indent) const { return data[indent]; }

    TScreenCell data[maxViewWidth];
};

// ---------------------------------------------------------------- TObject

// The root of the view classes: destroy() lets an object release what it
// holds (shutDown) before it is deleted, while its virtual calls still reach
// the derived class.
//
//   TObject::destroy(window);   // not: delete window
class TObject {
public:
    virtual ~TObject() = default;
    // shutDown, then delete.
    static void destroy(TObject* o);
    virtual void shutDown() {}
};

inline void destroy(TObject* o) {
    TObject::destroy(o);
}

// ---------------------------------------------------------------- view flags

const ushort sfVisible = 0x001, sfCursorVis = 0x002, sfCursorIns = 0x004, sfShadow = 0x008,
             sfActive = 0x010, sfSelected = 0x020, sfFocused = 0x040, sfDragging = 0x080,
             sfDisabled = 0x100, sfModal = 0x200, sfDefault = 0x400, sfExposed = 0x800;

const ushort ofSelectable = 0x0001, ofTopSelect = 0x0002, ofFirstClick = 0x0004, ofFramed = 0x0008,
             ofPreProcess = 0x0010, ofPostProcess = 0x0020, ofBuffered = 0x0040,
             ofTileable = 0x0080, ofCenterX = 0x0100, ofCenterY = 0x0200, ofCentered = 0x0300,
             ofValidate = 0x0400;

const uchar gfGrowLoX = 0x01, gfGrowLoY = 0x02, gfGrowHiX = 0x04, gfGrowHiY = 0x08,
            gfGrowAll = 0x0F, gfGrowRel = 0x10, gfFixed = 0x20;

const uchar dmDragMove = 0x01, dmDragGrow = 0x02, dmLimitLoX = 0x10, dmLimitLoY = 0x20,
            dmLimitHiX = 0x40, dmLimitHiY = 0x80, dmLimitAll = 0xF0;

const ushort hcNoContext = 0, hcDragging = 1;

enum phaseType { phFocused, phPreProcess, phPostProcess };
enum selectMode { normalSelect, enterSelect, leaveSelect };

class TGroup;

// ---------------------------------------------------------------- TView

// The base of everything on the screen. A view owns no subviews; TGroup does.
class TView : public TObject, public TStreamable {
public:
    // The replaceable colour-mapping rule: every view's mapColor goes through
    // it. A library may put its own rule in place for the whole program:
    //   TView::colorMapper = myMapColor;
    typedef uchar (*ColorMapper)(const TView* view, uchar color);
    static ColorMapper colorMapper;
    // The framework's own rule: each owner's palette in turn, up to the top.
    static uchar standardMapColor(const TView* view, uchar color);

    explicit TView(const TRect& bounds);
    ~TView() override;

    // Smallest and largest size locate() accepts (0,0 .. the owner's size).
    virtual void sizeLimits(TPoint& min, TPoint& max);
    // Bounds in the owner's coordinates; extent and clip in the view's own.
    TRect getBounds() const;
    TRect getExtent() const;
    TRect getClipRect() const;
    // `mouse` in screen coordinates, as events carry it.
    Boolean mouseInView(TPoint mouse);
    Boolean containsMouse(TEvent& event);

    // Moves and resizes within sizeLimits, through changeBounds, and redraws
    // what the old place uncovered (shadow included):
    //   TRect r(10, 2, 50, 12);  w->locate(r);
    void locate(TRect& bounds);
    // Moves (dmDragMove) or resizes (dmDragGrow) with the mouse until the
    // button is released, or with the keyboard (arrows; Shift-arrows resize;
    // Enter keeps, Esc restores), keeping to limits as dmLimit* asks.
    virtual void dragView(TEvent& event, uchar mode, TRect& limits, TPoint minSize, TPoint maxSize);
    // The bounds after the owner's size changed by delta, by growMode.
    virtual void calcBounds(TRect& bounds, TPoint delta);
    virtual void changeBounds(const TRect& bounds);
    void growTo(short x, short y);
    void moveTo(short x, short y);
    void setBounds(const TRect& bounds);

    // The help context (hcDragging while the view is dragged).
    virtual ushort getHelpCtx();
    // Whether the view agrees to `command` (cmValid after construction,
    // cmClose, cmReleasedFocus ...); True here.
    //     Boolean valid(ushort c) override { return c != cmClose || saved; }
    virtual Boolean valid(ushort command);

    // Hiding and showing redraw what the view (and its shadow) covers.
    void hide();
    void show();
    // Paints the whole view with writeLine/writeBuf; call drawView to show it.
    virtual void draw();
    // draw() when some part of the view can be seen, then the cursor.
    void drawView();
    Boolean exposed();
    // Makes this view focused along its owner chain; False when the view
    // losing the focus refuses (valid(cmReleasedFocus) of an ofValidate view).
    Boolean focus();
    void hideCursor();
    // Redraw the views behind this one, down to (not including) lastView.
    void drawHide(TView* lastView);
    void drawShow(TView* lastView);
    void drawUnderRect(TRect& r, TView* lastView);
    void drawUnderView(Boolean doShadow, TView* lastView);

    // The view's data record: its size, and copying it out and in.
    virtual ushort dataSize();
    virtual void getData(void* rec);
    virtual void setData(void* rec);

    // A hook for a view read from a stream, to be called once it is in
    // place; a group passes it on to each subview. Does nothing here.
    virtual void awaken();
    // The cursor's shape: a block (sfCursorIns, for overwriting) or a line.
    void blockCursor();
    void normalCursor();
    // Places the terminal's cursor at `cursor` when the view is focused,
    // sfCursorVis is set and the cell can be seen; hides it otherwise.
    virtual void resetCursor();
    void setCursor(int x, int y);
    void showCursor();
    void drawCursor();

    // Marks the event handled: what = evNothing, infoPtr = this.
    void clearEvent(TEvent& event);
    // Whether an event is waiting; never waits. Goes to the owner chain (the
    // program answers at the top).
    virtual Boolean eventAvail();
    // The next event, through the owner chain to the program; a top view
    // with no program above reads the display itself.
    virtual void getEvent(TEvent& event);
    virtual void handleEvent(TEvent& event);
    // Puts an event back for the next getEvent.
    virtual void putEvent(TEvent& event);

    // The program-wide enabled commands; any change sets commandSetChanged.
    static Boolean commandEnabled(ushort command);
    static void disableCommands(TCommandSet& commands);
    static void enableCommands(TCommandSet& commands);
    static void disableCommand(ushort command);
    static void enableCommand(ushort command);
    static void getCommands(TCommandSet& commands);
    static void setCommands(TCommandSet& commands);
    static void setCmdState(TCommandSet& commands, Boolean enable);

    // Ends the innermost modal loop, which returns `command`.
    virtual void endModal(ushort command);
    virtual ushort execute();

    // Attributes for palette indices: the low byte always, the high byte
    // when color >= 256.  getColor(0x0301) -> highlight << 8 | normal.
    ushort getColor(ushort color);
    virtual TPalette& getPalette() const;
    uchar mapColor(uchar color) const { return colorMapper(this, color); }

    // Whether all of the sfXXXX flags in aState are set.
    Boolean getState(ushort aState) const;
    // Makes the view its owner's current one (brought to the front with
    // ofTopSelect); only for ofSelectable views.
    void select();
    virtual void setState(ushort aState, Boolean enable);

    // Wait for the next key press; or for the next mouse event in mask,
    // False when the button is released first.
    //     while (mouseEvent(event, evMouseMove)) track(makeLocal(event.mouse.where));
    void keyEvent(TEvent& event);
    Boolean mouseEvent(TEvent& event, ushort mask);

    // Between the view's coordinates and the screen's.
    TPoint makeGlobal(TPoint source);
    TPoint makeLocal(TPoint source);

    // Neighbours in the owner's list (null at the ends); makeFirst brings the
    // view to the front, putInFrontOf(target) just in front of target (null:
    // to the back).
    TView* nextView();
    TView* prevView();
    TView* prev();
    void makeFirst();
    void putInFrontOf(TView* target);
    TView* TopView();

    // Output of draw(), clipped to the view, its owners and the views in
    // front, shadows applied. writeBuf takes w*h TScreenCells row by row, writeLine
    // repeats one row h times; writeChar and writeStr map `color` first.
    //   TDrawBuffer b;  b.moveStr(0, "Hello", getColor(1));  writeLine(0, 0, 5, 1, b);
    void writeBuf(short x, short y, short w, short h, const void* buf);
    void writeBuf(short x, short y, short w, short h, const TDrawBuffer& b);
    void writeChar(short x, short y, char c, uchar color, short count);
    void writeLine(short x, short y, short w, short h, const TDrawBuffer& b);
    void writeLine(short x, short y, short w, short h, const void* buf);
    void writeStr(short x, short y, const char* str, uchar color);

    void shutDown() override;

    TView* next = nullptr;
    TPoint size;
    ushort options = 0;
    ushort eventMask = evMouseDown | evKeyDown | evCommand;
    ushort state = sfVisible;
    TPoint origin;
    TPoint cursor;
    uchar growMode = 0;
    uchar dragMode = dmLimitLoY;
    ushort helpCtx = hcNoContext;
    TGroup* owner = nullptr;

    static Boolean commandSetChanged;
    static TCommandSet curCommandSet;
    static Boolean showMarkers;
    static uchar errorAttr;
    static TPoint shadowSize;

    // Streaming.
    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TView(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;

private:
    void moveGrow(TPoint p, TPoint s, TRect& limits, TPoint minSize, TPoint maxSize, uchar mode);
    void change(uchar mode, TPoint delta, TPoint& p, TPoint& s, ushort ctrlState);
    void writeView(short x, short y, short count, const TScreenCell* cells);
};

// ---------------------------------------------------------------- TGroup

// A view that owns and draws subviews. Z-order: `last->next` is the first
// (front-most) subview; `last` is the back-most.
class TGroup : public TView {
public:
    explicit TGroup(const TRect& bounds);
    ~TGroup() override;

    void shutDown() override;

    // Runs the group's modal loop until endModal and valid agree.
    ushort execute() override;
    // Runs p modally: inserts it if it has no owner, makes it current with
    // sfModal, runs p->execute(), then removes what it inserted and restores
    // the current view. p is not destroyed.
    //   ushort c = deskTop->execView(dialog);  destroy(dialog);
    ushort execView(TView* p);

    // insert puts p in front of every subview (centred with ofCenterX/Y);
    // insertBefore in front of target (null: at the back). remove takes it
    // out without destroying it.
    void insert(TView* p);
    void insertBefore(TView* p, TView* target);
    void remove(TView* p);
    void removeView(TView* p);
    void resetCurrent();
    void setCurrent(TView* p, selectMode mode);
    // The next visible, enabled, selectable view: False goes in insertion
    // order (Tab), True the other way.
    void selectNext(Boolean forwards);
    TView* firstThat(Boolean (*func)(TView*, void*), void* args);
    Boolean focusNext(Boolean forwards);
    // Front-most first; func may remove the view it is given.
    void forEach(void (*func)(TView*, void*), void* args);
    void insertView(TView* p, TView* target);
    TView* first();
    TView* firstMatch(ushort aState, ushort aOptions);
    short indexOf(TView* p);
    TView* at(short index);

    Boolean valid(ushort command) override;
    // Records of the subviews packed in insertion order, without gaps.
    ushort dataSize() override;
    void getData(void* rec) override;
    void setData(void* rec) override;

    void draw() override;
    // Draws every subview afresh (buffered subgroups too).
    void redraw();
    // While a buffered group is locked its subviews draw into its buffer
    // only; the last unlock shows the result at once.
    void lock();
    void unlock();
    void resetCursor() override;
    void endModal(ushort command) override;
    virtual void eventError(TEvent& event);
    ushort getHelpCtx() override;
    void handleEvent(TEvent& event) override;
    void setState(ushort aState, Boolean enable) override;
    void awaken() override;
    void changeBounds(const TRect& bounds) override;

    void getBuffer();
    void freeBuffer();
    void drawSubViews(TView* p, TView* bottom);

    TView* last = nullptr;
    TRect clip;
    phaseType phase = phFocused;
    TScreenCell* buffer = nullptr;
    uchar lockFlag = 0;
    TView* current = nullptr;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TGroup(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;

    ushort endState = 0;

private:
    bool ownBuffer = false; // buffer was allocated by getBuffer
    void focusView(TView* p, Boolean enable);
    void selectView(TView* p, Boolean enable);
};

// Deliver an event to `receiver` at once and return the view that cleared
// it (handled it), or null. Null receiver: nothing happens.
//
//   if (message(owner, evBroadcast, cmGrabDefault, this)) ...
TView* message(TView* receiver, ushort what, ushort command, void* infoPtr);
