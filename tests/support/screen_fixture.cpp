/*
 * Gives a test a private screen held in memory and takes it away afterwards. Setup resets the
 * globals, installs the clock and display, then starts the screen and creates the root group;
 * teardown destroys the root while the screen still exists. The readers flush first, as drawing
 * reaches the display's cells only then.
 */
#include "screen_fixture.h"

#include "fixture_views.h"
#include "program_state.h"

void ScreenFixture::SetUp() {
    apptest::resetGlobals();
    setClock(&clock);
    TScreen::setDisplay(&display);
    TScreen::initScreen();

    root = new TopGroup;
    root->state |= sfModal;
}

void ScreenFixture::TearDown() {
    // Anything the test left unread goes, so that no input reaches the next one.
    TEvent e{};
    do {
        root->getEvent(e);
    } while (e.what != evNothing);
    TObject::destroy(root);
    root = nullptr;

    apptest::resetGlobals();

    TScreen::doneScreen();
    TScreen::setDisplay(nullptr);
    setClock(nullptr);
}

std::vector<std::string> ScreenFixture::rows() {
    TScreen::flushScreen();
    std::vector<std::string> out;
    for (int y = 0; y < display.height(); ++y)
        out.push_back(display.row(y));
    return out;
}

std::string ScreenFixture::row(int y) {
    TScreen::flushScreen();
    return display.row(y);
}

std::string ScreenFixture::screenText() {
    std::string text;
    const std::vector<std::string> all = rows();
    // The separator goes before a row, so 25 rows give 24 line breaks and none at the end.
    for (size_t y = 0; y < all.size(); ++y)
        text += (y ? "\n" : "") + all[y];
    return text;
}

uchar ScreenFixture::charAt(int x, int y) {
    TScreen::flushScreen();
    return display.charAt(x, y);
}

uchar ScreenFixture::attrAt(int x, int y) {
    TScreen::flushScreen();
    return display.attrAt(x, y);
}
