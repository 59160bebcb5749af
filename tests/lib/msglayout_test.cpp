// The message layout as a value: a body of the caller's between the texts
// and the buttons, a least size, the size a refused dialog would need, the
// focused button, and the argument count of a description.
#include <gtest/gtest.h>

#include <string>

#include <tv/controls.h>

#include "app_fixture.h"
#include "korvane/msgdialog.h"

namespace {

const TPoint screen{80, 25};

MsgDescription oneText(const char* text, short buttons = btOKCancel) {
    MsgDescription d;
    d.texts = {text};
    d.buttons = buttons;
    return d;
}

TEST(MsgLayout, TheBodyGoesBetweenTheTextsAndTheButtons) {
    struct Case {
        const char* name;
        MsgDescription d;
        TPoint size;
        TRect body;
        TRect firstButton;
    };
    MsgDescription plain = oneText("Pick one:");
    MsgDescription list = plain;
    list.body = {4, 30, false};
    MsgDescription taller = list;
    taller.minSize = {0, 16};
    MsgDescription stretched = taller;
    stretched.body.stretch = true;
    MsgDescription wider = list;
    wider.minSize = {60, 0};
    MsgDescription gauge; // no texts, no buttons: the body from the first row
    gauge.timeOut = 1;
    gauge.body = {4, 44, false};
    const Case cases[] = {
        {"no body", plain, {26, 7}, {0, 0, 0, 0}, {3, 4, 13, 6}},
        {"four rows", list, {36, 12}, {3, 4, 33, 8}, {8, 9, 18, 11}},
        {"taller: blank rows above the buttons", taller, {36, 16}, {3, 4, 33, 8}, {8, 13, 18, 15}},
        {"taller, stretching: the body takes them",
         stretched,
         {36, 16},
         {3, 4, 33, 12},
         {8, 13, 18, 15}},
        {"wider: the parts centred again", wider, {60, 12}, {3, 4, 57, 8}, {20, 9, 30, 11}},
        {"no texts and no buttons", gauge, {50, 7}, {3, 1, 47, 5}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MsgLayout l = layoutMsgDialog(c.d, screen);
        EXPECT_EQ(l.status, 0);
        EXPECT_EQ(l.size, c.size);
        EXPECT_EQ(l.body, c.body);
        if (!l.buttonBounds.empty()) {
            EXPECT_EQ(l.buttonBounds[0], c.firstButton);
        }
    }
}

TEST(MsgLayout, ARefusedDialogSaysWhatItWouldNeed) {
    MsgDescription d = oneText("x", btOK);
    const std::string title(100, 'T');
    d.title = title.c_str();
    MsgLayout l = layoutMsgDialog(d, screen);
    EXPECT_EQ(l.status, meTooWide);
    EXPECT_EQ(l.size, (TPoint{112, 7}));
    // The same dialog fits a screen of that size and the margin.
    EXPECT_EQ(layoutMsgDialog(d, {112 + msgScreenMargin, 7 + msgScreenMargin}).status, 0);

    d = oneText("x", btOK);
    d.body = {30, 10, false};
    l = layoutMsgDialog(d, screen);
    EXPECT_EQ(l.status, meTooTall);
    EXPECT_EQ(l.size.y, 38);

    d = oneText("x", 1);
    const std::string label(100, 'L');
    d.userButtons = {{label.c_str(), 501, bfNormal}};
    l = layoutMsgDialog(d, screen);
    EXPECT_EQ(l.status, meButtonsTooWide);
    EXPECT_EQ(l.size.x, 110);

    d = MsgDescription{};
    d.texts.assign(20, "line");
    l = layoutMsgDialog(d, screen);
    EXPECT_EQ(l.status, meTooManyTexts);
    EXPECT_EQ(l.texts.size(), 20u);
    EXPECT_EQ(l.size.y, 26);
}

TEST(MsgLayout, ArgumentCountOfADescription) {
    MsgDescription d;
    d.texts = {"One", "Two"};
    d.timeOut = 5;
    EXPECT_EQ(msgArgumentCount(d), 5);
    d.inputLength = 20;
    d.historyId = 3;
    d.options = moValidator; // announced, even with no validator given
    d.buttons = 2;
    d.userButtons = {{"~A~", 501, bfNormal}, {"~B~", 502, bfNormal}, {"~C~", 503, bfNormal}};
    EXPECT_EQ(msgArgumentCount(d), 5 + 3 + 6);
}

class MakeFromLayoutTest : public AppFixture {};

TEST_F(MakeFromLayoutTest, TheFillerPutsItsViewsIntoTheBody) {
    MsgDescription d = oneText("Pick one:", btYesNo);
    d.body = {3, 20, false};
    d.focusButton = 1;
    const MsgLayout l = layoutMsgDialog(d, screen);
    short status = 0;
    TRect filled{0, 0, 0, 0};
    int calls = 0;
    TMsgDialog* dialog = makeMsgDialog(d, l, status, [&](TMsgDialog& g, const TRect& body) {
        ++calls;
        filled = body;
        g.insert(new TStaticText(body, "in the body"));
    });
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(filled, l.body);
    EXPECT_EQ(status, 2); // the text and its "%s"
    EXPECT_EQ(dialog->size, l.size);
    // The second button, "~N~o", has the focus.
    auto* focused = dynamic_cast<TButton*>(dialog->current);
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->getBounds(), l.buttonBounds[1]);
    TObject::destroy(dialog);

    // A layout that refuses makes nothing and calls no filler.
    MsgDescription tall = d;
    tall.body.rows = 40;
    dialog = makeMsgDialog(tall, layoutMsgDialog(tall, screen), status,
                           [&](TMsgDialog&, const TRect&) { ++calls; });
    EXPECT_EQ(dialog, nullptr);
    EXPECT_EQ(status, meTooTall);
    EXPECT_EQ(calls, 1);
}

} // namespace
