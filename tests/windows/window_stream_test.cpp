// Windows, dialogs and their parts written to an object stream and read back,
// as dialogs come out of resource files.
#include <gtest/gtest.h>

#include <tv/streams.h>
#include <tv/windows.h>

#include "app_fixture.h"
#include "stream_roundtrip.h"

namespace {

// Builds views in memory, passes each through roundTrip and compares the copy with what was set on
// the original. Plain fields are compared directly, the frame and background links through their
// owner, and the dialog is also drawn on the desk top to compare its screen text. Original and
// copy are separate view trees, so both have to be destroyed.
class WindowStreamTest : public AppFixture {};

TEST_F(WindowStreamTest, DialogComesBackWithItsFrameScrollBarAndFields) {
    auto* d = new TDialog(TRect(5, 3, 45, 15), "Stored");
    d->palette = dpCyanDialog;
    d->flags = wfMove | wfClose | wfZoom;
    TScrollBar* bar = d->standardScrollBar(sbVertical | sbHandleKeyboard);
    bar->setParams(7, 0, 20, 5, 2);

    auto* copy = roundTrip<TDialog>(d);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->title, "Stored");
    EXPECT_EQ(copy->palette, dpCyanDialog);
    EXPECT_EQ(copy->flags, wfMove | wfClose | wfZoom);
    EXPECT_EQ(copy->getBounds(), TRect(5, 3, 45, 15));
    EXPECT_EQ(copy->zoomRect, d->zoomRect);
    // The frame link points at the frame among the subviews.
    ASSERT_NE(copy->frame, nullptr);
    EXPECT_EQ(copy->frame->owner, copy);
    // Inserting puts a view in front of its siblings, so first() is the scroll bar, which was
    // added after the frame.
    auto* barCopy = dynamic_cast<TScrollBar*>(copy->first());
    ASSERT_NE(barCopy, nullptr);
    EXPECT_EQ(barCopy->value, 7);
    EXPECT_EQ(barCopy->maxVal, 20);
    EXPECT_EQ(barCopy->pgStep, 5);
    EXPECT_EQ(barCopy->arStep, 2);
    EXPECT_EQ(barCopy->options & ofPostProcess, ofPostProcess);

    // Shown, it looks like the original.
    app->deskTop->insert(d);
    runUntilIdle();
    // Desk top row 0 is screen row 1, so y 3 to 15 of the bounds is screen rows 4 to 15, last row
    // included; column 45 is left out.
    const std::string original = rows(4, 15, 5, 45);
    // The original goes first: with equal bounds, its cells would still be on the screen if the
    // copy drew nothing.
    destroy(d);
    app->deskTop->insert(copy);
    runUntilIdle();
    EXPECT_EQ(rows(4, 15, 5, 45), original);
    destroy(copy);
}

TEST_F(WindowStreamTest, WindowKeepsNumberDeskTopItsBackground) {
    auto* w = new TWindow(TRect(0, 0, 30, 10), nullptr, 4);
    w->palette = wpGrayWindow;
    auto* copy = roundTrip<TWindow>(w);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->number, 4);
    EXPECT_EQ(copy->palette, wpGrayWindow);
    // A null title has to come back as null, not as an empty string.
    EXPECT_EQ(copy->title, nullptr);
    destroy(w);
    destroy(copy);

    auto* desk = new TDeskTop(TRect(0, 0, 40, 12));
    desk->insert(new TWindow(TRect(1, 1, 20, 8), "In", 1));
    auto* deskCopy = roundTrip<TDeskTop>(desk);
    ASSERT_NE(deskCopy, nullptr);
    ASSERT_NE(deskCopy->background, nullptr);
    EXPECT_EQ(deskCopy->background->owner, deskCopy);
    EXPECT_EQ(deskCopy->background->pattern, TDeskTop::defaultBkgrnd);
    destroy(desk);
    destroy(deskCopy);

    // The pattern is above 0x7F, hence negative where char is signed.
    auto* b = new TBackground(TRect(0, 0, 10, 5), '\xB1');
    auto* bCopy = roundTrip<TBackground>(b);
    ASSERT_NE(bCopy, nullptr);
    EXPECT_EQ(bCopy->pattern, '\xB1');
    destroy(b);
    destroy(bCopy);
}

} // namespace
