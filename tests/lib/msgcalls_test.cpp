// The calls' failures and the resource calls: what each refusal returns,
// who owns the validator afterwards, and that the caller's record is only
// written when it should be. Also the limits on screens of other sizes.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include <tv/controls.h>
#include <tv/validate.h>

#include "app_fixture.h"
#include "files.h"
#include "korvane/msgbox.h"
#include "korvane/msgdialog.h"
#include "korvane/msginputline.h"

// Fails the n-th allocation made without throwing from now on (0: none), so
// that a view or the dialog the builder makes can be refused.
static int failNothrowAllocation = 0;
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (failNothrowAllocation > 0 && --failNothrowAllocation == 0) return nullptr;
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

// A validator that counts its destruction; unsound when asked.
class CountedValidator : public TValidator {
public:
    explicit CountedValidator(int& d, bool sound = true) : destroyed(d) {
        if (!sound) status = vsSyntax;
    }
    ~CountedValidator() override { ++destroyed; }
    int& destroyed;
};

class MsgCallsTest : public AppFixture {
protected:
    void TearDown() override {
        failNothrowAllocation = 0;
        AppFixture::TearDown();
    }
};

TEST_F(MsgCallsTest, WhoOwnsTheValidatorAfterEachOutcome) {
    struct Case {
        const char* name;
        const char* title;
        bool sound;
        int failAllocation;
        short status;         // 0: built
        int destroyedByBuild; // destructions before the test releases anything
    } cases[] = {
        {"built: the dialog owns it", "Ok", true, 0, 2, 0},
        {"too wide: still the caller's",
         "a title far too long for any box on a screen of eighty columns, truly", true, 0,
         meTooWide, 0},
        {"refused by validView: destroyed with the dialog", "Bad", false, 0, meNotValid, 1},
        {"no dialog object: still the caller's", "Ok", true, 1, meLowMemory, 0},
        {"no input line to take it: destroyed", "Ok", true, 2, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int destroyed = 0;
        auto* v = new CountedValidator(destroyed, c.sound);
        short status = 0;
        failNothrowAllocation = c.failAllocation;
        TMsgDialog* d = buildMsgDialog(c.title, 0, btOK, status, moValidator, 10, v);
        failNothrowAllocation = 0;
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(destroyed, c.destroyedByBuild);
        if (d) {
            TObject::destroy(d);
            EXPECT_EQ(destroyed, 1);
        } else if (destroyed == 0) {
            TObject::destroy(v);
        }
    }
}

TEST_F(MsgCallsTest, ViewsThatCannotBeMadeAreLeftOut) {
    // The second allocation is the coloured area behind the text.
    short status = 0;
    failNothrowAllocation = 2;
    TMsgDialog* d = buildMsgDialog("T", 1, btOK, status, 0, "Text");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(status, 1);
    int views = 0;
    d->forEach([](TView*, void* n) { ++*static_cast<int*>(n); }, &views);
    EXPECT_EQ(views, 3); // frame, text, button
    TObject::destroy(d);
}

TEST_F(MsgCallsTest, LowMemoryAndNoApplication) {
    setLowMemory(True); // for the next check only
    EXPECT_EQ(msgBox("T", 1, btOK, 0, "x"), meLowMemory);
    char data[8] = "same";
    setLowMemory(True);
    EXPECT_EQ(inputMsgBox(data, "T", 1, btOK, moInput, 8, "x"), meLowMemory);
    EXPECT_STREQ(data, "same");
    setLowMemory(False);

    stop(); // no application any more
    ASSERT_EQ(TProgram::application, nullptr);
    EXPECT_EQ(msgBox("T", 1, btOK, 0, "x"), meNotValid);
    EXPECT_EQ(inputMsgBox(data, "T", 1, btOK, moInput, 8, "x"), meNotValid);
    short status = 0;
    EXPECT_EQ(buildMsgDialog("T", 1, btOK, status, 0, "x"), nullptr);
    EXPECT_EQ(status, meNotValid);
    EXPECT_EQ(execResourceBox(nullptr, "x"), meNotValid);
    start();
}

TEST_F(MsgCallsTest, OutsideTheContractNoBoxComesUpThatCannotBeClosed) {
    short status = 0;
    // A code below -5 is no buttons at all: OK without a time-out.
    TMsgDialog* d = buildMsgDialog("T", 1, -9, status, 0, "x");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->commands[0], cmOK);
    TObject::destroy(d);
    // Negative lines: no texts, and nothing read as one.
    d = buildMsgDialog("T", -3, btOK, status, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(status, 0);
    TObject::destroy(d);
}

// ---------------------------------------------------------------- screens of other sizes

TEST_F(MsgCallsTest, LimitsComeFromTheScreenAtTheCall) {
    const std::string text150(150, 'w'), title70(70, 't');
    start(200, 60);
    short status = 0;
    TMsgDialog* d = buildMsgDialog(title70.c_str(), 1, btOK, status, 0, "%s", text150.c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->size, (TPoint{156, 7}));
    TObject::destroy(d);
    std::string shown;
    whenIdle([&] {
        shown = rows(26, 26, 22, 23); // the left edge of a 156 x 7 box centred on 200 x 60
        key(kbEnter);
    });
    EXPECT_EQ(msgBox(nullptr, 1, btOK, 0, "%s", text150.c_str()), cmOK);
    EXPECT_EQ(shown, "╔");

    start(40, 12);
    EXPECT_EQ(msgBox(title70.c_str(), 1, btOK, 0, "x"), meTooWide);
    EXPECT_EQ(msgBox("T", 6, btOK, 0, "1", "2", "3", "4", "5", "6"), meTooTall);
    const std::string text100(100, 'n');
    d = buildMsgDialog("T", 1, btOK, status, 0, "%s", text100.c_str());
    ASSERT_NE(d, nullptr); // wrapped to the narrow screen: four rows of 32
    EXPECT_EQ(d->size, (TPoint{38, 10}));
    TObject::destroy(d);
}

// ---------------------------------------------------------------- resource calls

class ResourceCallsTest : public MsgCallsTest {
protected:
    void SetUp() override {
        MsgCallsTest::SetUp();
        {
            TResourceFile out(new fpstream(file.c_str(), pstream::out | pstream::trunc));
            short status = 0;
            TMsgDialog* box = buildMsgDialog("Stored", 1, btOKCancel, status, moInput, 12, "Edit:");
            auto* picture = new TPXPictureValidator("###", False);
            out.put(box, "Box");
            out.put(picture, "NotAView");
            TObject::destroy(box);
            TObject::destroy(picture);
        }
        rf = new TResourceFile(new fpstream(file.c_str(), pstream::in | pstream::nocreate));
    }
    void TearDown() override {
        delete rf;
        MsgCallsTest::TearDown();
    }
    TempDir tmp;
    std::string file = tmp.path("boxes.rsc");
    TResourceFile* rf = nullptr;
};

TEST_F(ResourceCallsTest, MissingKeysOtherClassesAndOtherSizesRunNothing) {
    char data[12] = "keep";
    EXPECT_EQ(execResourceBox(rf, "Missing"), meNoResource);
    EXPECT_EQ(execResourceBox(rf, "NotAView"), meNoResource);
    EXPECT_EQ(execResourceBox(nullptr, "Box"), meNoResource);
    EXPECT_EQ(execResourceInputBox(data, rf, "Missing"), meNoResource);
    EXPECT_EQ(execResourceInputBox(data, 46, rf, "Box"), meNoResource);
    EXPECT_EQ(execResourceInputBox(data, 11, rf, "Box"), meNoResource);
    EXPECT_STREQ(data, "keep");
}

TEST_F(ResourceCallsTest, StoredBoxesRunAndMoveTheirData) {
    char data[12] = "old";
    whenIdle([&] {
        key(kbEnd);
        type("er");
    });
    whenIdle([&] { key(kbEnter); });
    EXPECT_EQ(execResourceInputBox(data, sizeof data, rf, "Box"), cmOK);
    EXPECT_STREQ(data, "older");

    whenIdle([&] { type("xyz"); });
    whenIdle([&] { key(kbEsc); });
    EXPECT_EQ(execResourceInputBox(data, rf, "Box"), cmCancel);
    EXPECT_STREQ(data, "older");
}

} // namespace
