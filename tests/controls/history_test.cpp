// The history store, and history lists beside input lines.
#include "controls_fixture.h"

namespace {

std::vector<std::string> entries(uchar id) {
    std::vector<std::string> out;
    for (int i = 0; i < historyCount(id); ++i)
        out.push_back(historyStr(id, i));
    return out;
}

using Strings = std::vector<std::string>;

TEST(HistoryStore, KeepsEntriesPerIdInOrderWithoutRepeats) {
    clearHistory();
    historyAdd(1, "alpha");
    historyAdd(2, "other");
    historyAdd(1, "beta");
    historyAdd(1, "");
    historyAdd(1, nullptr);
    EXPECT_EQ(entries(1), (Strings{"alpha", "beta"}));
    historyAdd(1, "alpha");
    EXPECT_EQ(entries(1), (Strings{"beta", "alpha"}));
    EXPECT_EQ(entries(2), (Strings{"other"}));
    EXPECT_EQ(historyStr(1, 2), nullptr);
    EXPECT_EQ(historyStr(1, -1), nullptr);
    EXPECT_EQ(historyCount(3), 0);
    clearHistory();
    EXPECT_EQ(historyCount(1), 0);
}

TEST(HistoryStore, IsBoundedAndDropsTheOldestFirst) {
    clearHistory();
    const ushort saved = historySize;
    historySize = 40; // each entry costs its length + 3
    for (int i = 0; i < 10; ++i)
        historyAdd(1, ("entry" + std::to_string(i)).c_str());
    // Nine bytes each: four fit.
    EXPECT_EQ(entries(1), (Strings{"entry6", "entry7", "entry8", "entry9"}));
    // An entry longer than the whole store is not kept, and takes nothing else.
    historyAdd(1, std::string(100, 'x').c_str());
    EXPECT_EQ(historyCount(1), 0);
    historySize = saved;
    clearHistory();
}

class HistoryTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        d = makeDialog(50, 14);
        line = new TInputLine(TRect(2, 2, 20, 3), 21);
        d->insert(line);
        history = new THistory(TRect(20, 2, 23, 3), line, 7);
        d->insert(history);
        other = new TInputLine(TRect(2, 4, 20, 5), 21);
        d->insert(other);
        d->insert(new TButton(TRect(2, 10, 12, 12), "O~K~", cmOK, bfDefault));
        d->selectNext(False);
    }
    TInputLine *line = nullptr, *other = nullptr;
    THistory* history = nullptr;
};

TEST_F(HistoryTest, RecordsTheTextWhenTheLineLosesFocusOrOnAButtonPress) {
    display->pushText("first");
    display->pushKey(kbTab); // the line loses the focus
    display->pushKey(kbShiftTab);
    display->pushKey(kbCtrlY);
    display->pushText("second\n"); // Enter: the button records before it ends
    EXPECT_EQ(run(d), cmOK);
    EXPECT_EQ(entries(7), (Strings{"first", "second"}));
}

TEST_F(HistoryTest, DownArrowOpensTheListAndTheChoiceGoesIntoTheLine) {
    historyAdd(7, "alpha");
    historyAdd(7, "beta");
    historyAdd(7, "gamma");
    // The list shows the newest first with the focus on it: Down moves to
    // "beta", Enter takes it; Enter again closes the dialog.
    display->pushKey(kbDown);
    display->pushKey(kbDown);
    display->pushKey(kbEnter);
    display->pushKey(kbEnter);
    EXPECT_EQ(run(d), cmOK);
    char rec[21];
    line->getData(rec);
    EXPECT_STREQ(rec, "beta");
}

TEST_F(HistoryTest, EscOrAClickOutsideClosesTheListAndLeavesTheLine) {
    for (bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "click outside" : "Esc");
        clearHistory();
        historyAdd(7, "alpha");
        TProgram::deskTop->insert(d);
        line->select();
        line->selectAll(False);
        TEvent e = keyEvent(kbCtrlY);
        line->handleEvent(e);
        display->pushText("typed");
        display->pushKey(kbDown);
        if (byClick) {
            // The dialog's lower right corner is outside the list.
            pushMouse(d, evMouseDown, TPoint{45, 12});
            pushMouse(d, evMouseUp, TPoint{45, 12});
        } else {
            display->pushKey(kbEsc);
        }
        display->pushKey(kbEnter); // closes the dialog
        EXPECT_EQ(run(d), cmOK);
        EXPECT_STREQ(line->data, "typed");
        // Opening the list recorded what the line held.
        EXPECT_EQ(entries(7), (Strings{"alpha", "typed"}));
        TProgram::deskTop->remove(d);
    }
}

TEST_F(HistoryTest, ClickOnTheIconOpensTheList) {
    historyAdd(7, "alpha");
    TProgram::deskTop->insert(d);
    EXPECT_EQ(viewRow(history, 0), "\xDE\x19\xDD");
    pushMouse(history, evMouseDown, TPoint{1, 0});
    pushMouse(history, evMouseUp, TPoint{1, 0});
    display->pushKey(kbEnter); // takes "alpha"
    display->pushKey(kbEnter); // closes the dialog
    EXPECT_EQ(run(d), cmOK);
    EXPECT_STREQ(line->data, "alpha");
}

} // namespace
