// The memo's data record, the file editor's load and save (and what it
// refuses), closing with changes, and streaming the editors.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <tv/controls.h>

#include "editors_fixture.h"
#include "files.h"
#include "stream_roundtrip.h"
#include "without_write_access.h"

namespace {

// What the editor asked, and the answer each question gets.
struct Asked {
    static std::vector<int> dialogs;
    static ushort answer;
    static ushort record(int dialog, void*) {
        dialogs.push_back(dialog);
        return answer;
    }
};
std::vector<int> Asked::dialogs;
ushort Asked::answer = cmCancel;

class Editors : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        Asked::dialogs.clear();
        Asked::answer = cmCancel;
        TEditor::editorDialog = Asked::record;
    }
    void TearDown() override {
        TEditor::editorDialog = stdEditorDialog;
        EditorFixture::TearDown();
    }
    TFileEditor* open(const std::string& path, uint32_t limit = 1 << 20) {
        auto* e =
            new TFileEditor(TRect(0, 0, 30, 8), nullptr, nullptr, nullptr, path.c_str(), limit);
        root->insert(e);
        e->select();
        return e;
    }
    TempDir tmp;
};

struct MemoRecord {
    ushort length;
    char text[16];
};
static_assert(sizeof(MemoRecord) == 18);

TEST_F(Editors, TheMemosRecordIsTheLengthAndTheBytes) {
    auto* m = new TMemo(TRect(0, 0, 20, 4), nullptr, nullptr, nullptr, 16);
    root->insert(m);
    EXPECT_EQ(m->dataSize(), sizeof(MemoRecord));
    MemoRecord in = {7, "a\nb\0c\xFF!"};
    m->setData(&in);
    EXPECT_EQ(m->text(), std::string("a\nb\0c\xFF!", 7));
    press(m, "{CE}xy");
    MemoRecord out;
    std::memset(&out, 0x55, sizeof out);
    m->getData(&out);
    EXPECT_EQ(out.length, 9);
    EXPECT_EQ(std::string(out.text, 9), std::string("a\nb\0c\xFF!xy", 9));
    EXPECT_EQ(out.text[9], '\0'); // the rest of the record is zeros
    // A length past the record's room is cut to it.
    MemoRecord tooLong = {500, "0123456789abcde"};
    m->setData(&tooLong);
    EXPECT_EQ(m->textLength(), 16u);
}

TEST_F(Editors, AMemoLeavesTabToItsDialogAndDrawsInTheDialogsColours) {
    auto* d = new TDialog(TRect(0, 0, 30, 10), "Notes");
    auto* m = new TMemo(TRect(2, 2, 20, 5), nullptr, nullptr, nullptr, 100);
    auto* other = new TInputLine(TRect(2, 6, 20, 7), 10);
    d->insert(m);
    d->insert(other);
    root->insert(d);
    m->select();
    press(d, "ab{T}");
    EXPECT_EQ(m->text(), "ab");
    EXPECT_TRUE(other->state & sfSelected);
    // The memo's text takes the dialog's list colours, the editor's own the
    // window's scroller colours.
    EXPECT_EQ(m->getColor(1), d->getColor(0x1A));
}

TEST_F(Editors, LoadsAndSavesEveryByteSafely) {
    const std::string bytes("line one\n\0\x01\xC3\x28\xFF\r\nend", 19);
    const std::string path = tmp.path("data.bin");
    writeFile(path, bytes);
    ::chmod(path.c_str(), 0640);
    TFileEditor* e = open(path);
    EXPECT_EQ(e->text(), bytes);
    EXPECT_FALSE(e->isModified());
    press(e, "{CE}!");
    EXPECT_TRUE(e->isModified());
    EXPECT_EQ(readFile(path), bytes); // nothing written before a save
    EXPECT_TRUE(e->save());
    EXPECT_FALSE(e->isModified());
    EXPECT_EQ(readFile(path), bytes + "!");
    struct stat st {};
    ::stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.dir),
                            std::filesystem::directory_iterator{}),
              1);
    EXPECT_TRUE(Asked::dialogs.empty());
}

TEST_F(Editors, AFileItCannotEditLeavesAnUntitledEmptyText) {
    writeFile(tmp.path("big"), std::string(100, 'x'));
    std::filesystem::create_directory(tmp.path("dir"));
    writeFile(tmp.path("secret"), "s");
    ::chmod(tmp.path("secret").c_str(), 0);
    // A pipe nobody writes to is refused at once, not waited on.
    ASSERT_EQ(::mkfifo(tmp.path("fifo").c_str(), 0600), 0);
    static const struct {
        const char* name;
        int dialog;
    } cases[] = {{"big", edTooLarge},
                 {"dir", edNotRegular},
                 {"fifo", edNotRegular},
                 {"secret", edReadError}};
    for (const auto& c : cases) {
        if (c.dialog == edReadError && ::geteuid() == 0) continue; // root reads it
        Asked::dialogs.clear();
        TFileEditor* e = open(tmp.path(c.name), 50);
        EXPECT_EQ(Asked::dialogs, std::vector<int>{c.dialog}) << c.name;
        EXPECT_STREQ(e->fileName(), "") << c.name;
        EXPECT_EQ(e->textLength(), 0u);
        // A save asks for a name first; cancelled, nothing is written.
        press(e, "x");
        EXPECT_FALSE(e->save());
        TObject::destroy(e);
    }
    EXPECT_EQ(readFile(tmp.path("big")), std::string(100, 'x'));
    // A file that is not there yet is a new text under its name.
    Asked::dialogs.clear();
    TFileEditor* fresh = open(tmp.path("new.txt"));
    EXPECT_TRUE(Asked::dialogs.empty());
    EXPECT_STREQ(fresh->fileName(), tmp.path("new.txt").c_str());
}

TEST_F(Editors, ClosingWithChangesAsksFirst) {
    const std::string path = tmp.path("notes.txt");
    writeFile(path, "old");
    static const struct {
        ushort answer;
        bool closes;
        const char* file;
    } cases[] = {{cmCancel, false, "old"}, {cmNo, true, "old"}, {cmYes, true, "new old"}};
    for (const auto& c : cases) {
        writeFile(path, "old");
        TFileEditor* e = open(path);
        EXPECT_TRUE(e->valid(cmClose)); // nothing changed: no question
        press(e, "new ");
        Asked::dialogs.clear();
        Asked::answer = c.answer;
        EXPECT_EQ(bool(e->valid(cmClose)), c.closes);
        EXPECT_EQ(Asked::dialogs, std::vector<int>{edSaveModify});
        EXPECT_EQ(readFile(path), c.file);
        TObject::destroy(e);
    }
}

TEST_F(Editors, AFailedSaveSaysSoAndLeavesTheFileAsItWas) {
    const std::string path = tmp.path("ro.txt");
    writeFile(path, "keep");
    // As a user who may read the file but not write it (the directory would
    // let a new file take its place).
    const AsReader r = runAsReaderOf(
        path,
        [&] {
            Asked::dialogs.clear();
            TFileEditor e(TRect(0, 0, 30, 8), nullptr, nullptr, nullptr, path.c_str());
            e.insertText("x", 1, False);
            return e.text() == "xkeep" && !e.save() && e.isModified() &&
                   Asked::dialogs == std::vector<int>{edWriteError};
        },
        0777);
    if (r == AsReader::cannotSwitch) GTEST_SKIP() << "cannot run as another user";
    EXPECT_EQ(r, AsReader::yes);
    EXPECT_EQ(readFile(path), "keep");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.dir),
                            std::filesystem::directory_iterator{}),
              1);
}

TEST_F(Editors, RoundTripThroughAStream) {
    auto* m = new TMemo(TRect(0, 0, 20, 4), nullptr, nullptr, nullptr, 100);
    m->setText("memo text\n日本", 15);
    TMemo* copy = roundTrip(m);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), m->text());
    EXPECT_EQ(copy->bufSize(), 100u);
    TObject::destroy(copy);

    const std::string path = tmp.path("w.txt");
    writeFile(path, "window text");
    auto* w = new TEditWindow(TRect(0, 0, 40, 10), path.c_str(), 1);
    TEditWindow* wcopy = roundTrip(w);
    ASSERT_NE(wcopy, nullptr);
    ASSERT_NE(wcopy->editor, nullptr);
    EXPECT_EQ(wcopy->editor->text(), "window text");
    EXPECT_STREQ(wcopy->getTitle(40), path.c_str());
    EXPECT_NE(wcopy->editor->indicator, nullptr);
    TObject::destroy(wcopy);
    TObject::destroy(w);
    // A memo whose stored text is longer than its limit is refused.
    std::string bytes = writtenBytes(m);
    expectDamagedCopiesFailCleanly<TMemo>(bytes);
    TObject::destroy(m);
}

TEST_F(Editors, TheEditWindowShowsTheFileItsPlaceAndWhetherItChanged) {
    const std::string path = tmp.path("w.txt");
    writeFile(path, "one\ntwo");
    auto* w = new TEditWindow(TRect(0, 0, 30, 6), path.c_str(), 1);
    root->insert(w);
    w->select();
    press(w, "{D}{E}!");
    TScreen::flushScreen();
    const std::string bottom = display.glyphs(0, 5, 30);
    EXPECT_EQ(bottom.find("╚═*"), 0u) << bottom;
    EXPECT_NE(bottom.find(" 2:5 "), std::string::npos) << bottom;
    // The path does not fit the title: the file's name does.
    EXPECT_NE(display.glyphs(0, 0, 30).find(" w.txt "), std::string::npos);
    EXPECT_EQ(cells(1, 2, 5), "two! ");
}

} // namespace

namespace {

TEST_F(Editors, TheEditWindowsPartsFollowAResizeAndTakeTheWindowsColours) {
    auto* w = new TEditWindow(TRect(0, 0, 30, 8), nullptr, 1);
    root->insert(w);
    w->select();
    TRect bigger(0, 0, 50, 14);
    w->locate(bigger);
    EXPECT_EQ(w->editor->size, (TPoint{48, 12}));
    EXPECT_EQ(w->editor->indicator->origin.y, 13);
    EXPECT_EQ(w->editor->vScrollBar->size.y, 12);
    EXPECT_EQ(w->editor->hScrollBar->origin.y, 13);
    // The text is the window's scroller text, its selection the scroller's
    // selected text, in a blue window as in a gray one.
    EXPECT_EQ(w->editor->getColor(1), w->getColor(6));
    EXPECT_EQ(w->editor->getColor(2), w->getColor(7));
    w->palette = wpGrayWindow;
    EXPECT_EQ(w->editor->getColor(1), w->getColor(6));
    EXPECT_NE(w->editor->getColor(1), w->editor->getColor(2));
}

} // namespace
