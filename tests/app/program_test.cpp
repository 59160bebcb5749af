// The program object: its event loop, the desk top's tiling and cascading,
// window selection by number, the screen modes and resizes, and the paths
// that refuse views.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include <tv/app.h>
#include <tv/controls.h>
#include <tv/menus.h>
#include <tv/windows.h>

#include "app_fixture.h"

namespace {

// A window that tells when it is destroyed.
class TrackedWindow : public TWindow {
public:
    // TWindowInit is a virtual base, so the most derived class has to initialise it; the arguments
    // TWindow gives it are ignored here.
    TrackedWindow(const TRect& r, const char* t, short n, int* destroyedCount = nullptr)
        : TWindowInit(&TWindow::initFrame), TWindow(r, t, n), destroyed(destroyedCount) {
        // Tiling and cascading move only windows with this flag, so a plain TWindow beside these
        // stays where it is.
        options |= ofTileable;
    }
    // The counter is written at the moment of destruction, so it must outlive the window, or the
    // pointer must be cleared first.
    ~TrackedWindow() override {
        if (destroyed) ++*destroyed;
    }
    // Only the cmValid question is refused, and only while refuse is set; every other command gets
    // TWindow's own answer.
    Boolean valid(ushort command) override {
        return command == cmValid && refuse ? False : TWindow::valid(command);
    }
    bool refuse = false;
    int* destroyed;
};

// Four bytes of dialog data.
class DataView : public TView {
public:
    explicit DataView(const TRect& r) : TView(r) { options |= ofSelectable; }
    // The size reported here and the two copies below must agree, because the dialog's record is
    // laid out by dataSize. The copies use memcpy, so rec needs no particular alignment.
    ushort dataSize() override { return sizeof value; }
    void getData(void* rec) override { std::memcpy(rec, &value, sizeof value); }
    void setData(void* rec) override { std::memcpy(&value, rec, sizeof value); }
    int32_t value = 0;
};

// Counts the broadcasts and commands that reach it.
class Listener : public TView {
public:
    // A plain view's event mask leaves broadcasts out, so without the added bit commandSetChanges
    // would stay 0.
    explicit Listener(const TRect& r) : TView(r) {
        options |= ofSelectable;
        eventMask |= evBroadcast;
    }
    // The command is noted before TView sees the event, and the event is not cleared, so it
    // travels on to the dialog. That is how a cmCancel recorded here can still close it.
    void handleEvent(TEvent& event) override {
        if (event.what == evBroadcast && event.message.command == cmCommandSetChanged)
            ++commandSetChanges;
        if (event.what == evCommand) commands.push_back(event.message.command);
        TView::handleEvent(event);
    }
    int commandSetChanges = 0;
    std::vector<ushort> commands;
};

// A program without a menu bar and a status line.
class BareApp : public TApplication {
public:
    // The two functions that return null are handed over as pointers because the parts are made
    // while the base class is being constructed, when an override in BareApp could not be reached.
    BareApp()
        : TProgInit(&BareApp::initStatusLine, &BareApp::initMenuBar, &TApplication::initDeskTop) {}
    static TStatusLine* initStatusLine(TRect) { return nullptr; }
    static TMenuBar* initMenuBar(TRect) { return nullptr; }
};

class ProgramTest : public AppFixture {};
class BareProgramTest : public AppFixtureT<BareApp> {};

TEST_F(BareProgramTest, RunsWithoutMenuBarAndStatusLine) {
    EXPECT_EQ(TProgram::menuBar, nullptr);
    EXPECT_EQ(TProgram::statusLine, nullptr);
    auto* w = new TWindow(TRect(0, 0, 30, 10), "Alone", 1);
    app->deskTop->insert(w);
    key(kbAltX); // no status line to turn it into cmQuit
    click(TPoint{3, 24});
    runUntilIdle();
    // Neither the key nor the click on the bottom row may have closed the window or taken it off
    // the desk top.
    EXPECT_EQ(w->owner, app->deskTop);
    // The command has to be arranged before runApp, which comes back only when the event loop has
    // ended.
    whenIdle([&] { command(cmQuit); });
    runApp();
    EXPECT_FALSE(wasStuck());
}

TEST_F(ProgramTest, ShellGivesTheTerminalBackAndTakesItAgain) {
    const char* old = std::getenv("COMSPEC");
    // The value is copied, since the setenv below may make the pointer from getenv invalid.
    std::string saved = old ? old : "";
    // This program ends at once with success, so the shell command returns without waiting for
    // anyone to type.
    setenv("COMSPEC", "/bin/true", 1);
    app->deskTop->insert(new TWindow(TRect(0, 0, 30, 10), "Kept", 1));
    runUntilIdle();
    // The text of all 24 rows above the status line is kept, to show that coming back from the
    // shell restores the whole picture.
    const std::string before = rows(0, 24);
    command(cmDosShell);
    runUntilIdle();
    EXPECT_EQ(display->suspends, 1);
    EXPECT_EQ(display->resumes, 1);
    EXPECT_EQ(rows(0, 24), before);
    // A variable that was not set is removed again rather than left empty, so later tests find the
    // environment as it was.
    if (old)
        setenv("COMSPEC", saved.c_str(), 1);
    else
        unsetenv("COMSPEC");
}

TEST_F(ProgramTest, StartsWithDeskTopMenuBarAndStatusLine) {
    ASSERT_NE(TProgram::deskTop, nullptr);
    ASSERT_NE(TProgram::menuBar, nullptr);
    ASSERT_NE(TProgram::statusLine, nullptr);
    EXPECT_EQ(TProgram::application, app);
    // Of the 25 rows the menu bar has row 0 and the status line row 24, which leaves rows 1 to 23;
    // the lower bound 24 is exclusive.
    EXPECT_EQ(TProgram::deskTop->getBounds(), TRect(0, 1, 80, 24));
    runUntilIdle();
    EXPECT_EQ(rows(1, 1, 0, 4), "░░░░");
    EXPECT_EQ(attr(0, 1), 0x71); // application entry 1
    EXPECT_EQ(row(24).substr(0, 8), " Alt-X E");
}

TEST_F(ProgramTest, QuitEndsTheRun) {
    whenIdle([&] { command(cmQuit); });
    runApp();
    EXPECT_FALSE(wasStuck());
}

TEST_F(ProgramTest, AltXOnTheStatusLineQuitsEvenFromAModalDialog) {
    auto* d = new TDialog(TRect(10, 4, 50, 14), "Modal");
    auto* l = new Listener(TRect(1, 1, 10, 2));
    d->insert(l);
    // The callbacks run in the order they were added, each when the modal loop has nothing left to
    // do. The first two only send cmQuit, which does not end the dialog; the Esc in the third
    // does.
    whenIdle([&] { key(kbAltX); });
    whenIdle([&] { click(TPoint{3, 24}); }); // on "Alt-X Exit"
    whenIdle([&] { key(kbEsc); });
    EXPECT_EQ(app->deskTop->execView(d), cmCancel);
    // The status line turned the key and the click into its command before
    // the dialog saw them.
    EXPECT_EQ(l->commands, (std::vector<ushort>{cmQuit, cmQuit, cmCancel}));
    // execView leaves the dialog to its caller. Destroying it also destroys the listener, so the
    // recorded commands must be checked before this.
    destroy(d);
}

TEST_F(ProgramTest, PutEventsComeFirstInOrder) {
    // The key is sent first yet comes out last: commands put in the program's own queue go ahead
    // of keyboard input, and among themselves they keep their order.
    key(kbEsc);
    command(100);
    command(101);
    TEvent e{};
    app->getEvent(e);
    EXPECT_EQ(e.what, evCommand);
    EXPECT_EQ(e.message.command, 100);
    app->getEvent(e);
    EXPECT_EQ(e.message.command, 101);
    app->getEvent(e);
    EXPECT_EQ(e.what, evKeyDown);
    EXPECT_EQ(e.keyDown.keyCode, kbEsc);
}

TEST_F(ProgramTest, WaitsASliceWhenNothingIsThereAndEventAvailNeverWaits) {
    const unsigned sleepsBefore = clock.sleeps;
    // Looking for an event must not sleep, so the count of sleeps stays the same even though
    // nothing is waiting.
    EXPECT_FALSE(app->eventAvail());
    EXPECT_EQ(clock.sleeps, sleepsBefore);

    TEvent e{};
    app->getEvent(e);
    EXPECT_EQ(e.what, evNothing);
    // This has to be an assertion that stops the test, because the next line reads the last
    // element of the list of sleeps.
    ASSERT_EQ(clock.sleeps, sleepsBefore + 1);
    EXPECT_EQ(clock.slept.back(), unsigned(TProgram::eventTimeoutMs));
    // With a slice between 10 and 100 ms an idle program wakes at most 100 and at least 10 times a
    // second.
    EXPECT_GE(TProgram::eventTimeoutMs, 10);
    EXPECT_LE(TProgram::eventTimeoutMs, 100);

    key(kbEnter);
    // eventAvail only looks: the key stays available, and the getEvent that follows still delivers
    // it.
    EXPECT_TRUE(app->eventAvail());
    app->getEvent(e);
    EXPECT_EQ(e.keyDown.keyCode, kbEnter);
}

TEST_F(ProgramTest, AnIdleProgramSleepsUntilInputOrWhatItAskedFor) {
    TEvent e{};
    app->getEvent(e); // the idle pass owed at the start, after the slice
    ASSERT_EQ(e.what, evNothing);
    EXPECT_EQ(display->blockingWaits, 0);

    // Nothing armed: the next wait lasts until input comes.
    app->getEvent(e);
    EXPECT_EQ(e.what, evNothing);
    EXPECT_EQ(display->blockingWaits, 1);

    // Asked for: the wait ends then, and the earliest request wins.
    TIdleTicks::within(2000);
    TIdleTicks::within(1500);
    app->getEvent(e);
    EXPECT_EQ(clock.slept.back(), 1500u);
    EXPECT_EQ(display->blockingWaits, 1);
    app->getEvent(e);
    EXPECT_EQ(display->blockingWaits, 2) << "a request is for one pass";

    // An event owes one idle pass after the slice, then the loop sleeps.
    key(kbEnter);
    app->getEvent(e);
    EXPECT_EQ(e.what, evKeyDown);
    app->getEvent(e);
    EXPECT_EQ(clock.slept.back(), unsigned(TProgram::eventTimeoutMs));
    app->getEvent(e);
    EXPECT_EQ(display->blockingWaits, 3);
}

TEST_F(ProgramTest, IdleAnnouncesCommandSetChanges) {
    auto* l = new Listener(TRect(0, 0, 1, 1));
    app->deskTop->insert(l);
    // Changes left over from start-up are announced here, so that the count taken next is a steady
    // base.
    runUntilIdle();
    const int before = l->commandSetChanges;
    // Disabling a command only marks the set as changed; the broadcast goes out when the program
    // is next idle.
    TView::disableCommand(200);
    runUntilIdle();
    EXPECT_EQ(l->commandSetChanges, before + 1);
    runUntilIdle();
    EXPECT_EQ(l->commandSetChanges, before + 1); // once per change
    // The command set is shared by all views and is not tied to this program object, so the
    // command is enabled again for the tests that follow.
    TView::enableCommand(200);
}

TEST_F(ProgramTest, AltNumberSelectsTheWindowWithThatNumber) {
    auto* one = new TWindow(TRect(0, 0, 30, 10), "One", 1);
    auto* two = new TWindow(TRect(5, 5, 35, 15), "Two", 2);
    app->deskTop->insert(one);
    app->deskTop->insert(two);
    // Each inserted window becomes the current one, so the later one leads and Alt-1 has something
    // to change.
    EXPECT_EQ(app->deskTop->current, two);
    key(kbAlt1);
    runUntilIdle();
    EXPECT_EQ(app->deskTop->current, one);
    EXPECT_EQ(app->deskTop->first(), one); // brought to the front
    key(kbAlt2);
    runUntilIdle();
    EXPECT_EQ(app->deskTop->current, two);
    key(kbAlt7); // no such window: nothing changes
    runUntilIdle();
    EXPECT_EQ(app->deskTop->current, two);
}

TEST_F(ProgramTest, NextAndPrevCycleTheWindows) {
    TWindow* w[3];
    for (int i = 0; i < 3; ++i) {
        w[i] = new TWindow(TRect(i * 5, i * 2, 30 + i * 5, 10 + i * 2), "W", short(i + 1));
        app->deskTop->insert(w[i]);
    }
    // From front to back the order is now w[2], w[1], w[0]. cmNext makes it w[0], w[2], w[1], and
    // cmPrev then gives w[2], w[1], w[0] again.
    EXPECT_EQ(app->deskTop->current, w[2]);
    command(cmNext); // the window at the back comes to the front
    runUntilIdle();
    EXPECT_EQ(app->deskTop->current, w[0]);
    command(cmPrev); // the front window goes to the back
    runUntilIdle();
    EXPECT_EQ(app->deskTop->current, w[2]);
}

TEST_F(ProgramTest, TileAndCascadeRectangles) {
    // The area is 80 by 23, the desk top's own coordinates. Edges are rounded down: two rows split
    // at 23 / 2 = 11, three at 23 / 3 = 7 and 46 / 3 = 15. When cascading, each window starts one
    // cell further right and down, while all share the lower right corner.
    struct Case {
        int windows;
        bool tile;
        std::vector<TRect> expected; // back-most window first
    } cases[] = {
        {1, true, {TRect(0, 0, 80, 23)}},
        {2, true, {TRect(0, 0, 80, 11), TRect(0, 11, 80, 23)}},
        {4,
         true,
         {TRect(0, 0, 40, 11), TRect(0, 11, 40, 23), TRect(40, 0, 80, 11), TRect(40, 11, 80, 23)}},
        // Five: the last column holds one window more.
        {5,
         true,
         {TRect(0, 0, 40, 11), TRect(0, 11, 40, 23), TRect(40, 0, 80, 7), TRect(40, 7, 80, 15),
          TRect(40, 15, 80, 23)}},
        {3, false, {TRect(0, 0, 80, 23), TRect(1, 1, 80, 23), TRect(2, 2, 80, 23)}},
    };
    for (const Case& c : cases) {
        // Each case needs a desk top without the windows of the case before, which would otherwise
        // be tiled together with the new ones.
        start();
        std::vector<TWindow*> ws;
        for (int i = 0; i < c.windows; ++i) {
            ws.push_back(new TrackedWindow(TRect(i, i, 20 + i, 8 + i), "T", short(i + 1)));
            // An inserted window goes on top of the earlier ones, so ws runs from back to front
            // like the expected rectangles.
            app->deskTop->insert(ws.back());
        }
        // A window that is not tileable keeps its place.
        auto* loose = new TWindow(TRect(3, 3, 25, 10), "Loose", wnNoNumber);
        // Placed just in front of the background, it lies behind all the tileable windows and does
        // not disturb their order.
        app->deskTop->insertBefore(loose, app->deskTop->background);
        command(c.tile ? cmTile : cmCascade);
        runUntilIdle();
        for (int i = 0; i < c.windows; ++i)
            EXPECT_EQ(ws[size_t(i)]->getBounds(), c.expected[size_t(i)])
                << c.windows << (c.tile ? " tiled, window " : " cascaded, window ") << i;
        EXPECT_EQ(loose->getBounds(), TRect(3, 3, 25, 10));
    }
}

TEST_F(ProgramTest, TileErrorWhenTheAreaIsTooSmall) {
    // The hook is overridden to count its calls, so the test can tell a refused arrangement from
    // one that was carried out.
    struct ErrorDesk : TDeskTop {
        explicit ErrorDesk(const TRect& r) : TDeskInit(&TDeskTop::initBackground), TDeskTop(r) {}
        void tileError() override { ++errors; }
        int errors = 0;
    };
    auto* desk = new ErrorDesk(TRect(0, 1, 80, 24));
    // The second desk top goes into the program in front of the regular one, so that its windows
    // belong to a complete chain of owners.
    app->insertBefore(desk, app->deskTop);
    for (int i = 0; i < 3; ++i)
        desk->insert(new TrackedWindow(TRect(0, 0, 20, 8), "T", 1));
    desk->tile(TRect(0, 0, 2, 2));
    // The third window starts two cells in, which leaves 17 - 2 = 15 by 7 - 2 = 5, less than a
    // window's minimum of 16 by 6. The 18 by 8 area further down leaves exactly 16 by 6 and is
    // accepted.
    desk->cascade(TRect(0, 0, 17, 7));
    EXPECT_EQ(desk->errors, 2);
    desk->cascade(TRect(0, 0, 18, 8));
    EXPECT_EQ(desk->errors, 2);
}

TEST_F(ProgramTest, ValidViewRefusesInvalidViews) {
    int destroyed = 0;
    auto* w = new TrackedWindow(TRect(0, 0, 20, 8), "Bad", 1, &destroyed);
    // insertWindow asks the view whether it is valid before taking it. A refused view is destroyed
    // on the spot, so w must not be used after the call.
    w->refuse = true;
    EXPECT_EQ(app->insertWindow(w), nullptr);
    EXPECT_EQ(destroyed, 1);
    // A null view is passed through as null, so the result of a failed construction can be handed
    // on without a check.
    EXPECT_EQ(app->validView(nullptr), nullptr);

    auto* ok = new TrackedWindow(TRect(0, 0, 20, 8), "Good", 1, &destroyed);
    EXPECT_EQ(app->insertWindow(ok), ok);
    EXPECT_EQ(ok->owner, app->deskTop);
    // The desk top destroys the window after this body has ended, and with
    // it the counter.
    ok->destroyed = nullptr;
}

class LowMemoryTest : public AppFixtureT<CountingApp> {
protected:
    // The shortage is switched off here and not in the tests, so it ends even when an assertion
    // stops a test early, and before the base class takes the program down.
    void TearDown() override {
        setLowMemory(False);
        AppFixtureT<CountingApp>::TearDown();
    }
};

TEST_F(LowMemoryTest, TheRefusedOperationIsAbandonedTheWarningShownAndTheNextOneWorks) {
    EXPECT_FALSE(lowMemory());
    // The settings must be in place before the refused call, because the out-of-memory hook runs
    // inside insertWindow.
    app->buildsWarning = true;
    setLowMemory(True);
    int destroyed = 0;
    auto* refused = new TrackedWindow(TRect(0, 0, 20, 8), "W", 1, &destroyed);
    EXPECT_EQ(app->insertWindow(refused), nullptr);
    EXPECT_EQ(destroyed, 1);
    // The window was turned away before it reached the desk top, so nothing has become current.
    EXPECT_EQ(app->deskTop->current, nullptr);
    EXPECT_EQ(app->outOfMemoryCalls, 1);
    // Once the refused view was gone the reserve came back, so the warning
    // could be built...
    EXPECT_EQ(app->warningsShown, 1);
    EXPECT_FALSE(lowMemory());

    // ...and the program goes on: the next operations are accepted.
    auto* next = new TrackedWindow(TRect(0, 0, 20, 8), "W", 1, &destroyed);
    EXPECT_EQ(app->insertWindow(next), next);
    auto* d = new TDialog(TRect(0, 0, 30, 8), "D");
    whenIdle([&] { key(kbEsc); });
    EXPECT_EQ(app->executeDialog(d, nullptr), cmCancel);
    // The count is still 1: neither the accepted window nor the dialog has called the hook.
    EXPECT_EQ(app->outOfMemoryCalls, 1);
}

TEST_F(LowMemoryTest, EachHookCallRefusesOneOperationAndFalseEndsIt) {
    setLowMemory(True);
    // No key is arranged to close this dialog. The cmCancel comes from the refusal itself, and a
    // dialog that did run would have nothing to end it.
    EXPECT_EQ(app->executeDialog(new TDialog(TRect(0, 0, 30, 8), "D"), nullptr), cmCancel);
    // The refusal above has ended the shortage, so it must be set again for the second operation
    // to be refused.
    setLowMemory(True);
    EXPECT_EQ(app->insertWindow(new TrackedWindow(TRect(0, 0, 20, 8), "W", 1)), nullptr);
    EXPECT_EQ(app->outOfMemoryCalls, 2);

    // A shortage that comes and goes with no view checked in between calls no hook, so the count
    // stays at 2.
    setLowMemory(True);
    setLowMemory(False);
    EXPECT_FALSE(lowMemory());
    auto* again = new TrackedWindow(TRect(0, 0, 20, 8), "W", 1);
    EXPECT_EQ(app->validView(again), again);
    // validView only checks the view and gives it no owner, so the test has to destroy it.
    destroy(again);
    EXPECT_EQ(app->outOfMemoryCalls, 2);
}

TEST_F(LowMemoryTest, AWarningThatFindsMemoryShortIsRefusedWithoutWarningAgain) {
    app->buildsWarning = true;
    // The warning is now built while memory is still short, so it is refused as well. If that
    // refusal called the hook again, each warning would ask for another; the count of 1 shows that
    // it does not.
    app->memoryStaysShort = true;
    setLowMemory(True);
    EXPECT_EQ(app->insertWindow(new TrackedWindow(TRect(0, 0, 20, 8), "W", 1)), nullptr);
    EXPECT_EQ(app->outOfMemoryCalls, 1);
    EXPECT_EQ(app->warningsShown, 0);
}

// The address sanitizer reports an impossible allocation instead of failing it.
#if defined(__SANITIZE_ADDRESS__)
#define KORVANE_NO_ALLOCATION_FAILURE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test stands in an #if of its own, because a preprocessor without __has_feature could
// not parse the call even behind a defined() check on the same line.
#define KORVANE_NO_ALLOCATION_FAILURE 1
#endif
#endif

#ifndef KORVANE_NO_ALLOCATION_FAILURE
TEST_F(LowMemoryTest, AFailedAllocationDoesNotLeaveTheProgramRefusingViews) {
    EXPECT_FALSE(lowMemory());
    // Far more than any machine has: the reserve is given up, then the
    // allocation fails as usual.
    const size_t huge = size_t(1) << 62;
    // The allocation function is called directly, since a compiler may leave out an unused new
    // expression but not this call. The exception leaves before operator delete is reached.
    EXPECT_THROW(::operator delete(::operator new(huge)), std::bad_alloc);
    // Memory itself is plentiful, so the reserve is taken back at the next
    // check and views are accepted again.
    EXPECT_FALSE(lowMemory());
    auto* w = new TrackedWindow(TRect(0, 0, 20, 8), "W", 1);
    EXPECT_EQ(app->validView(w), w);
    destroy(w);
    EXPECT_EQ(app->outOfMemoryCalls, 0);
    // The handler is in place again: a second failure behaves the same.
    EXPECT_THROW(::operator delete(::operator new(huge)), std::bad_alloc);
    EXPECT_FALSE(lowMemory());
}
#endif

TEST_F(ProgramTest, ExecuteDialogCopiesDataInAndOutUnlessCancelled) {
    // The record starts at 7 and the view is changed to 42 while the dialog runs. cmOK copies the
    // 42 back; cmCancel leaves the 7.
    struct Case {
        ushort closeWith;
        int32_t after;
    } cases[] = {{cmOK, 42}, {cmCancel, 7}};
    for (const Case& c : cases) {
        auto* d = new TDialog(TRect(10, 4, 50, 14), "Data");
        auto* v = new DataView(TRect(1, 1, 10, 2));
        d->insert(v);
        int32_t record = 7;
        int32_t seen = 0;
        // The view is read and changed in here because it is gone once executeDialog has returned.
        // Finding 7 in it proves that the record was copied in before the dialog ran.
        whenIdle([&] {
            seen = v->value;
            v->value = 42;
            command(c.closeWith);
        });
        EXPECT_EQ(app->executeDialog(d, &record), c.closeWith);
        EXPECT_EQ(seen, 7);
        EXPECT_EQ(record, c.after);
    }
}

TEST_F(ProgramTest, ScreenModeChoosesPaletteShadowsAndMarkers) {
    struct Case {
        ushort mode;
        int palette;
        TPoint shadow;
        Boolean markers;
        int height;
    } cases[] = {
        {smCO80, apColor, {2, 1}, False, 25},
        {smBW80, apBlackWhite, {2, 1}, False, 25},
        {smMono, apMonochrome, {0, 0}, True, 25},
        {smCO80 | smFont8x8, apColor, {1, 1}, False, 50},
    };
    for (const Case& c : cases) {
        app->setScreenMode(c.mode);
        EXPECT_EQ(TProgram::appPalette, c.palette) << c.mode;
        EXPECT_EQ(TView::shadowSize, c.shadow) << c.mode;
        EXPECT_EQ(TView::showMarkers, c.markers) << c.mode;
        EXPECT_EQ(app->size.y, c.height) << c.mode;
        // The menu bar and the status line take one row each at any height, so 25 rows leave 23
        // and 50 leave 48.
        EXPECT_EQ(TProgram::deskTop->size.y, c.height - 2) << c.mode;
    }
    app->setScreenMode(smMono);
    runUntilIdle();
    EXPECT_EQ(attr(0, 1), 0x70); // the background in the monochrome palette
    // Palette, shadow size and markers are static and outlive this program, so the colour mode is
    // set again to put all three back.
    app->setScreenMode(smCO80);
}

TEST_F(ProgramTest, TerminalResizeRedrawsAtTheNewSize) {
    auto* w = new TWindow(TRect(0, 0, 40, 10), "Wide", 1);
    app->deskTop->insert(w);
    runUntilIdle();
    display->resize(100, 30);
    runUntilIdle();
    EXPECT_EQ(TScreen::screenWidth, 100);
    EXPECT_EQ(TScreen::screenHeight, 30);
    EXPECT_EQ(app->getBounds(), TRect(0, 0, 100, 30));
    EXPECT_EQ(TProgram::deskTop->getBounds(), TRect(0, 1, 100, 29));
    // The test stops here if the display did not grow, since the next line reads columns up to 99.
    ASSERT_EQ(display->width(), 100);
    EXPECT_EQ(rows(28, 28, 95, 100), "░░░░░");
    EXPECT_EQ(row(29).substr(0, 8), " Alt-X E");
    // The window grew with the desk top (it grows relative to it).
    EXPECT_EQ(w->size.x, 50);

    display->resize(60, 20);
    runUntilIdle();
    EXPECT_EQ(TProgram::deskTop->getBounds(), TRect(0, 1, 60, 19));
    EXPECT_EQ(row(19).substr(0, 8), " Alt-X E");
}

TEST_F(ProgramTest, ADialogOutlivesAShrinkingTerminalWhole) {
    // A dialog shown while the terminal gets smaller than it, then large
    // again: it is clipped meanwhile, never squeezed over its own button.
    auto* d = new TDialog(TRect(10, 2, 70, 20), "Wide");
    auto* ok = new TButton(TRect(45, 14, 55, 16), "O~K~", cmOK, bfDefault);
    d->insert(ok);
    // Three idle moments follow one another inside the modal loop: shrink, check the size and grow
    // again, then check everything and close.
    whenIdle([&] { display->resize(40, 12); });
    whenIdle([&] {
        EXPECT_EQ(d->size, (TPoint{60, 18}));
        display->resize(80, 25);
    });
    whenIdle([&] {
        EXPECT_EQ(d->getBounds(), TRect(10, 2, 70, 20));
        EXPECT_EQ(ok->getBounds(), TRect(45, 14, 55, 16));
        // The right-hand frame and the button inside it, as they were drawn.
        EXPECT_EQ(rows(3, 3, 69, 70) + rows(19, 19, 69, 70), "║╝");
        // The program itself runs the dialog, so its origin (10, 2) is a screen position: the
        // button's row 14 is screen row 16, and its columns 45 to 54 are 55 to 64. Five more
        // columns reach the frame at 69.
        EXPECT_EQ(rows(16, 16, 55, 70), "    OK   ▄    ║");
        // Enter presses the default button, whose cmOK ends the dialog and becomes the result of
        // execView.
        key(kbEnter);
    });
    EXPECT_EQ(app->execView(d), cmOK);
    TObject::destroy(d);
}

} // namespace
