// The application: the desk top that holds the windows, the program object
// with its event loop, and the memory state the program watches.
#pragma once

#include "tv/core.h"
#include "tv/windows.h"

class TMenuBar;
class TStatusLine;

// ---------------------------------------------------------------- TDeskTop

// Holds the function that makes the desk top's background (null: none).
class TDeskInit {
public:
    explicit TDeskInit(TBackground* (*cBackground)(TRect)) : createBackground(cBackground) {}

protected:
    TBackground* (*createBackground)(TRect);
};

// The group between the menu bar and the status line that holds the windows.
// cmNext brings the window at the back to the front; cmPrev sends the front
// window to the back.
//
//   deskTop->tile(deskTop->getExtent());
//   deskTop->cascade(deskTop->getExtent());
class TDeskTop : public TGroup, public virtual TDeskInit {
public:
    explicit TDeskTop(const TRect& bounds);

    // Lays the visible views with ofTileable over r, each one step right of
    // and below the one behind it; the front one ends lowest.
    void cascade(const TRect& r);
    void handleEvent(TEvent& event) override;
    static TBackground* initBackground(TRect r);
    // Shares r between the visible views with ofTileable, in rows and columns
    // as equal as can be.
    void tile(const TRect& r);
    // Called by tile and cascade when r is too small for the views.
    virtual void tileError();
    void shutDown() override;

    TBackground* background = nullptr;
    // Fill columns before rows when tiling.
    Boolean tileColumnsFirst = False;

    static const char defaultBkgrnd; // '\xB0'

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TDeskTop(StreamableInit);
    // The background comes back as one of the subviews.
    void* read(ipstream&) override;
};

// ---------------------------------------------------------------- memory

// True when the program's memory reserve is missing now: an allocation that
// failed was given the reserve, and memory does not allow taking it back
// yet. Each call tries to take it back first, so once the refused view is
// destroyed the next check is false again. validView refuses new views while
// it is true and calls outOfMemory.
//
//   if (lowMemory()) return meLowMemory;   // build nothing now
Boolean lowMemory();
// The low-memory hook for tests: True gives up the reserve and makes the
// next lowMemory() check find memory short (later checks take the reserve
// back, as after a real failure); False takes the reserve back at once.
//
//   setLowMemory(True);
//   app->insertWindow(w);   // refused: w destroyed, outOfMemory called
//   app->insertWindow(w2);  // accepted
void setLowMemory(Boolean low);

// ---------------------------------------------------------------- TProgram

// Application palettes (TProgram::appPalette).
const int apColor = 0, apBlackWhite = 1, apMonochrome = 2;

// The three application palettes, 144 entries each: 1 background, 2-7 menus,
// 8-15 blue windows, 16-23 cyan windows, 24-31 gray windows, 32-63 gray
// dialogs, 64-95 blue dialogs, 96-127 cyan dialogs, 128-135 help,
// 136-144 the last three entries of the three dialog palettes.
#define cpAppColor                                                                                 \
    "\x71\x70\x78\x74\x20\x28\x24\x17\x1F\x1A\x31\x31\x1E\x71\x1F\x37"                             \
    "\x3F\x3A\x13\x13\x3E\x21\x3F\x70\x7F\x7A\x13\x13\x70\x7F\x7E\x70"                             \
    "\x7F\x7A\x13\x13\x70\x70\x7F\x7E\x20\x2B\x2F\x78\x2E\x70\x30\x3F"                             \
    "\x3E\x1F\x2F\x1A\x20\x72\x31\x31\x30\x2F\x3E\x31\x13\x38\x00\x17"                             \
    "\x1F\x1A\x71\x71\x1E\x17\x1F\x1E\x20\x2B\x2F\x78\x2E\x10\x30\x3F"                             \
    "\x3E\x70\x2F\x7A\x20\x12\x31\x31\x30\x2F\x3E\x31\x13\x38\x00\x37"                             \
    "\x3F\x3A\x13\x13\x3E\x30\x3F\x3E\x20\x2B\x2F\x78\x2E\x30\x70\x7F"                             \
    "\x7E\x1F\x2F\x1A\x20\x32\x31\x71\x70\x2F\x7E\x71\x13\x78\x00\x37"                             \
    "\x3F\x3A\x13\x13\x30\x3E\x1E\x2E\x2E\x7E\x2E\x2E\x7E\x2E\x2E\x7E"
#define cpAppBlackWhite                                                                            \
    "\x70\x70\x78\x7F\x07\x07\x0F\x07\x0F\x07\x70\x70\x07\x70\x0F\x07"                             \
    "\x0F\x07\x70\x70\x07\x70\x0F\x70\x7F\x7F\x70\x07\x70\x07\x0F\x70"                             \
    "\x7F\x7F\x70\x07\x70\x70\x7F\x7F\x07\x0F\x0F\x78\x0F\x78\x07\x0F"                             \
    "\x0F\x0F\x70\x0F\x07\x70\x70\x70\x07\x70\x0F\x07\x07\x08\x00\x07"                             \
    "\x0F\x0F\x07\x70\x07\x07\x0F\x0F\x70\x78\x7F\x08\x7F\x08\x70\x7F"                             \
    "\x7F\x7F\x0F\x70\x70\x07\x70\x70\x70\x07\x7F\x70\x07\x78\x00\x70"                             \
    "\x7F\x7F\x70\x07\x70\x70\x7F\x7F\x07\x0F\x0F\x78\x0F\x78\x07\x0F"                             \
    "\x0F\x0F\x70\x0F\x07\x70\x70\x70\x07\x70\x0F\x07\x07\x08\x00\x07"                             \
    "\x0F\x07\x70\x70\x07\x0F\x70\x0F\x0F\x7F\x0F\x0F\x7F\x0F\x0F\x7F"
#define cpAppMonochrome                                                                            \
    "\x70\x07\x07\x0F\x70\x70\x70\x07\x0F\x07\x70\x70\x07\x70\x00\x07"                             \
    "\x0F\x07\x70\x70\x07\x70\x00\x70\x70\x70\x07\x07\x70\x07\x00\x70"                             \
    "\x70\x70\x07\x07\x70\x70\x70\x0F\x07\x07\x0F\x70\x0F\x70\x07\x0F"                             \
    "\x0F\x07\x70\x07\x07\x70\x07\x07\x07\x70\x0F\x07\x07\x70\x00\x70"                             \
    "\x70\x70\x07\x07\x70\x70\x70\x0F\x07\x07\x0F\x70\x0F\x70\x07\x0F"                             \
    "\x0F\x07\x70\x07\x07\x70\x07\x07\x07\x70\x0F\x07\x07\x01\x00\x70"                             \
    "\x70\x70\x07\x07\x70\x70\x70\x0F\x07\x07\x0F\x70\x0F\x70\x07\x0F"                             \
    "\x0F\x07\x70\x07\x07\x70\x07\x07\x07\x70\x0F\x07\x07\x01\x00\x07"                             \
    "\x0F\x07\x70\x70\x07\x0F\x70\x0F\x0F\x0F\x0F\x0F\x0F\x0F\x0F\x0F"

// Holds the three functions that make the status line, the menu bar and the
// desk top (any may be null: the program then goes without that view).
class TProgInit {
public:
    TProgInit(TStatusLine* (*cStatusLine)(TRect), TMenuBar* (*cMenuBar)(TRect),
              TDeskTop* (*cDeskTop)(TRect))
        : createStatusLine(cStatusLine), createMenuBar(cMenuBar), createDeskTop(cDeskTop) {}

protected:
    TStatusLine* (*createStatusLine)(TRect);
    TMenuBar* (*createMenuBar)(TRect);
    TDeskTop* (*createDeskTop)(TRect);
};

// The program object: the top-level group over the whole screen, and the
// event loop. There is one; TProgram::application points at it. Its
// constructor makes the desk top, then the status line, then the menu bar
// (each from the full screen rectangle).
//
//   class TMyApp : public TApplication { ... };
//   TMyApp app;
//   app.run();        // until cmQuit
//   app.shutDown();
class TProgram : public TGroup, public virtual TProgInit {
public:
    TProgram();
    ~TProgram() override;

    // Whether the focus may leave the current window (its valid(cmReleasedFocus)).
    virtual Boolean canMoveFocus();
    // Runs d modally in the desk top after setData(data) (when data is not
    // null); afterwards getData(data) unless it was cancelled; destroys d and
    // returns the command that ended it (cmCancel when d was not valid).
    //   ushort cmd = executeDialog(new TFindDialog, &findRec);
    virtual ushort executeDialog(TDialog* d, void* data = nullptr);
    // The next event: one put with putEvent, else one from the display,
    // else evNothing after idle(). The wait for the display ends after the
    // short slice (eventTimeoutMs) when an event was handled or a modal loop
    // started since the last idle pass, at what TIdleTicks was asked for,
    // and otherwise only when input comes: an idle program sleeps. Key
    // events and mouse presses on the status line go to the status line
    // first.
    void getEvent(TEvent& event) override;
    TPalette& getPalette() const override;
    // Alt-1..Alt-9 select a window by number; cmQuit ends the run.
    void handleEvent(TEvent& event) override;
    // Runs while no event is waiting: updates the status line and announces
    // a change of the command set (cmCommandSetChanged).
    virtual void idle();
    // Chooses appPalette, the shadow size and the markers from the screen mode.
    virtual void initScreen();
    // Called by validView when memory is low. Does nothing here.
    virtual void outOfMemory();
    void putEvent(TEvent& event) override;
    // True when an event is waiting (put, or at the display); never waits.
    Boolean eventAvail() override;
    // As eventAvail, but waits at the display for at most maxMs when nothing
    // is waiting: a loop that polls the queue between its own steps answers
    // a key at once without holding a core.
    //     while (!app->waitForEvent(10)) showTheTime();
    Boolean waitForEvent(int maxMs);
    // The event loop: runs the program modally until cmQuit ends it.
    virtual void run();
    // Inserts w into the desk top when validView accepts it; returns it or null.
    virtual TWindow* insertWindow(TWindow* w);
    // Switches the video mode, re-initialises the screen, fits the program to
    // it and redraws everything.
    void setScreenMode(ushort mode);
    // p when it may be used; null (p destroyed) when memory is low (after
    // outOfMemory, which is not called again for a view its own warning asks
    // for) or when p->valid(cmValid) refuses.
    TView* validView(TView* p);
    void shutDown() override;
    // Give the terminal to the shell and take it back (TApplication does it).
    virtual void suspend() {}
    virtual void resume() {}

    // The standard makers given to TProgInit, each from the whole screen:
    // a derived program passes its own to choose its bars and desk top.
    //     TMyApp() : TProgInit(&TMyApp::initStatusLine, &TMyApp::initMenuBar,
    //                          &TProgram::initDeskTop) {}
    static TStatusLine* initStatusLine(TRect r);
    static TMenuBar* initMenuBar(TRect r);
    static TDeskTop* initDeskTop(TRect r);

    static TProgram* application;
    static TStatusLine* statusLine;
    static TMenuBar* menuBar;
    static TDeskTop* deskTop;
    static int appPalette;
    // How long getEvent waits at the display for input after an event (or
    // the start of a modal loop) before it reports evNothing and runs idle,
    // in milliseconds; later idle passes come only as TIdleTicks asks.
    static int eventTimeoutMs;

private:
    // Events put with putEvent, in order (a few at most).
    static TEvent pending[8];
    static int pendingCount;
    // One event from the display, waiting at most timeoutMs.
    Boolean readDisplay(TEvent& event, int timeoutMs);
    void screenChanged();
};

// ---------------------------------------------------------------- TApplication

// The program with the standard commands: cmTile and cmCascade over the
// desk top, cmDosShell (the command interpreter with the screen given back).
//
//   class TMyApp : public TApplication {
//       void handleEvent(TEvent& e) override { TApplication::handleEvent(e); ... }
//   };
class TApplication : public TProgram {
public:
    TApplication();
    ~TApplication() override;

    // Takes the views down, then gives the terminal back to the shell: its
    // modes, its normal screen as it was before the program started, the
    // cursor. What the program prints after it is seen.
    //   app.run();
    //   app.shutDown();
    //   std::printf("Done.\n");
    void shutDown() override;

    void suspend() override;
    void resume() override;

    // Cascades the desk top's windows over getTileRect().
    void cascade();
    // Gives the terminal back, writes writeShellMsg, runs the command
    // interpreter, then takes the terminal again and redraws.
    void dosShell();
    // The desk top's extent: where tile and cascade lay the windows.
    virtual TRect getTileRect();
    void handleEvent(TEvent& event) override;
    // Tiles the desk top's windows over getTileRect().
    void tile();
    // What is printed before the command interpreter starts.
    virtual void writeShellMsg();
};
