// A long run of random user input against a desk top of windows: nothing
// may crash or hang, and the window commands must stay enabled exactly
// while a window is selected. The input is given at the program's idle
// passes, so that it also reaches the loops nested in moving and resizing.
#include <gtest/gtest.h>

#include <random>

#include <tv/app.h>
#include <tv/controls.h>
#include <tv/windows.h>

#include "app_fixture.h"

namespace {

const ushort cmMonkeyDialog = 300;

// Opens a dialog with an input line and buttons on cmMonkeyDialog.
class MonkeyApp : public TApplication {
public:
    MonkeyApp()
        : TProgInit(&TApplication::initStatusLine, &TApplication::initMenuBar,
                    &TApplication::initDeskTop) {}
    void handleEvent(TEvent& event) override {
        TApplication::handleEvent(event);
        if (event.what == evCommand && event.message.command == cmMonkeyDialog) {
            clearEvent(event);
            auto* d = new TDialog(TRect(0, 0, 40, 10), "Monkey dialog");
            d->options |= ofCentered;
            d->insert(new TInputLine(TRect(2, 2, 30, 3), 40));
            d->insert(new TButton(TRect(2, 6, 12, 8), "O~K~", cmOK, bfDefault));
            d->insert(new TButton(TRect(14, 6, 24, 8), "~C~ancel", cmCancel, bfNormal));
            d->selectNext(False);
            char text[64] = "typed";
            executeDialog(d, text);
            ++dialogs;
        }
    }
    int dialogs = 0;
};

class MonkeyTest : public AppFixtureT<MonkeyApp> {
protected:
    void addWindows() {
        std::uniform_int_distribution<int> x(0, 60), y(0, 18), w(16, 40), h(6, 14);
        for (int i = 0; i < 4; ++i) {
            int ax = x(rng), ay = y(rng);
            auto* win =
                new TWindow(TRect(ax, ay, ax + w(rng), ay + h(rng)), "Monkey", short(i + 1));
            win->options |= ofTileable;
            if (i == 3) win->standardScrollBar(sbVertical | sbHandleKeyboard);
            app->deskTop->insert(win);
        }
    }

    // One random action of a user.
    void act() {
        static const ushort keys[] = {kbTab,  kbShiftTab, kbEnter, kbEsc,  kbUp,      kbDown,
                                      kbLeft, kbRight,    kbPgUp,  kbPgDn, kbAlt1,    kbAlt2,
                                      kbAlt3, kbAlt4,     kbF6,    kbF5,   kbAltF3,   kbCtrlF5,
                                      kbHome, kbEnd,      'a',     ' ',    kbCtrlPgDn};
        static const ushort commands[] = {cmNext,   cmPrev, cmClose,   cmZoom,
                                          cmResize, cmTile, cmCascade, cmMonkeyDialog};
        std::uniform_int_distribution<int> kind(0, 99), col(0, 84), line(0, 26);
        const int k = kind(rng);
        TPoint p{col(rng), line(rng)};
        if (k < 40) {
            key(keys[std::uniform_int_distribution<size_t>(0, std::size(keys) - 1)(rng)]);
        } else if (k < 52) {
            command(
                commands[std::uniform_int_distribution<size_t>(0, std::size(commands) - 1)(rng)]);
        } else if (k < 65) {
            mouseDown(p, k % 5 == 0);
        } else if (k < 80) {
            mouseMove(p);
        } else if (k < 95) {
            mouseUp(p);
        } else if (k < 97) {
            display->resize(50 + col(rng) / 2, 12 + line(rng) / 2);
        } else {
            display->resize(80, 25);
        }
    }

    std::mt19937 rng{12345};
    int steps = 0;
};

TEST_F(MonkeyTest, RandomInputKeepsTheProgramSound) {
    const unsigned seed = 12345;
    rng.seed(seed);
    addWindows();
    std::function<void()> monkey = [&] {
        TView* cur = app->deskTop->current;
        const bool selected = cur != nullptr;
        ASSERT_EQ(bool(TView::commandEnabled(cmNext)), selected)
            << "seed " << seed << " step " << steps;
        ASSERT_EQ(bool(TView::commandEnabled(cmPrev)), selected)
            << "seed " << seed << " step " << steps;
        if (cur) {
            ASSERT_EQ(cur->owner, app->deskTop) << "step " << steps;
        }
        if (!cur) addWindows();
        if (++steps < 5000) {
            act();
        } else {
            // Let go of whatever is held, leave any nested loop, and quit.
            mouseUp(TPoint{0, 0});
            key(kbEsc);
            command(cmQuit);
        }
        whenIdle(monkey);
    };
    whenIdle(monkey);
    // A click on the status line's "Alt-X Exit" quits too: run on.
    while (steps < 5000 && !wasStuck() && !HasFatalFailure())
        runApp();
    EXPECT_FALSE(wasStuck());
    EXPECT_GE(steps, 5000);
    EXPECT_GT(app->dialogs, 0);
}

} // namespace
