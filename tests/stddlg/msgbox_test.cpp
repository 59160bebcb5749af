// messageBox and inputBox.
#include <cstring>

#include <tv/stddlg.h>

#include "app_fixture.h"

namespace {

// Runs the modal message and input boxes with scripted input and checks the command they return. A
// box does not return until it is closed, so keys are queued, or an idle callback is set, before
// the call. Without that the test would hang.
class MsgBoxTest : public AppFixture {
protected:
    // Looks for the text anywhere in a row, so the tests do not depend on where the box is placed.
    static bool shows(const std::vector<std::string>& rows, const std::string& s) {
        for (const std::string& r : rows)
            if (r.find(s) != std::string::npos) return true;
        return false;
    }
};

TEST_F(MsgBoxTest, ReturnsTheCommandOfThePressedButton) {
    struct Case {
        const char* name;
        ushort options;
        std::string keys; // typed; "\n" is Enter, "\x1b" Esc
        ushort expected;
    } cases[] = {
        {"Enter presses the first button", mfConfirmation | mfYesNoCancel, "\n", cmYes},
        {"hot key of No", mfConfirmation | mfYesNoCancel, "n", cmNo},
        {"Tab then Enter", mfConfirmation | mfYesNoCancel, "\t\n", cmNo},
        {"Esc cancels", mfConfirmation | mfYesNoCancel, "\x1b", cmCancel},
        {"OK box", mfInformation | mfOKButton, "\n", cmOK},
        {"OK/Cancel: hot key K", mfWarning | mfOKCancel, "k", cmOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Enter needs no branch of its own, as pushText takes "\n" along with ordinary characters.
        for (char ch : c.keys) {
            if (ch == '\x1b')
                display->pushKey(kbEsc);
            else if (ch == '\t')
                display->pushKey(kbTab);
            else
                display->pushText(std::string(1, ch));
        }
        EXPECT_EQ(messageBox("Question?", c.options), c.expected);
        // A key left over would mean the box closed too early, and it would also leak into the
        // next case.
        EXPECT_FALSE(display->pending());
    }
}

TEST_F(MsgBoxTest, ShowsTitleFormattedTextAndButtons) {
    // Looks at the screen at the box's first idle pass, then closes it.
    std::vector<std::string> rows;
    // Capturing rows by reference works because the callback runs inside messageBox, while this
    // function is still active. The rows are copied before Esc takes the box away.
    whenIdle([this, &rows] {
        for (int y = 0; y < display->height(); ++y)
            rows.push_back(display->row(y));
        key(kbEsc);
    });
    EXPECT_EQ(messageBox(mfError | mfOKCancel, "Cannot open %s (%d)", "a.txt", 2), cmCancel);
    // Stops here if the callback never ran, since the searches below would then fail without
    // telling why.
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(shows(rows, "Error"));
    EXPECT_TRUE(shows(rows, "Cannot open a.txt (2)"));
    EXPECT_TRUE(shows(rows, "OK"));
    EXPECT_TRUE(shows(rows, "Cancel"));
}

TEST_F(MsgBoxTest, FormattedTextIsCutNotOverrun) {
    std::string longArg(1000, 'x');
    display->pushKey(kbEnter);
    EXPECT_EQ(messageBox(mfInformation | mfOKButton, "%s", longArg.c_str()), cmOK);
}

TEST_F(MsgBoxTest, InputBoxCopiesTheTextBackUnlessCancelled) {
    char name[11] = "old";
    // The 11 bytes of name hold ten characters and the terminator, so the typed text is cut to
    // "new text t". It replaces "old" instead of being added to it.
    display->pushText("new text that is too long\n");
    EXPECT_EQ(inputBox("Name", "~N~ame", name, sizeof name), cmOK);
    EXPECT_STREQ(name, "new text t");

    display->pushText("other");
    display->pushKey(kbEsc);
    EXPECT_EQ(inputBox("Name", "~N~ame", name, sizeof name), cmCancel);
    EXPECT_STREQ(name, "new text t");
}

} // namespace
