// Core of the framework: TView and TGroup, and, for the programs built on
// them, every header a view needs (types, text, geometry, events, keys,
// commands, drawing, objects, streams and resource files).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "tv/commands.h"
#include "tv/drawing.h"
#include "tv/events.h"
#include "tv/geometry.h"
#include "tv/keys.h"
#include "tv/object.h"
#include "tv/resources.h"
#include "tv/streams.h"
#include "tv/text.h"
#include "tv/types.h"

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
    // A view read from a stream lives in its owner group.
    bool livesInContainer() const override { return true; }
    TStreamable* streamContainer() const override;
    void leaveContainer() override;

protected:
    explicit TView(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;

private:
    void dragWithMouse(TEvent& event, uchar mode, TRect& limits, TPoint minSize, TPoint maxSize);
    void dragWithKeys(TEvent& event, uchar mode, TRect& limits, TPoint minSize, TPoint maxSize);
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
