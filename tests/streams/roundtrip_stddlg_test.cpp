// Round trips of the standard dialogs: the colour dialog (which the
// demonstration loads from its resource file) and the file dialog.
#include <tv/colorsel.h>
#include <tv/stddlg.h>

#include "stream_fixtures.h"
#include "stream_roundtrip.h"

namespace {

using RoundTrip = RoundTripFixture;

TEST_F(RoundTrip, ColorDialogKeepsItsGroupsAndEditsAPalette) {
    TColorGroup& groups = *new TColorGroup("Desktop") + *new TColorItem("Color", 1) +
                          *new TColorGroup("Menus") + *new TColorItem("Normal", 2) +
                          *new TColorItem("Disabled", 3);
    auto* d = new TColorDialog(nullptr, &groups);
    TColorDialog* c = roundTrip(d);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->dataSize(), d->dataSize());

    // Its data is a palette: what goes in comes out.
    const char entries[] = "\x1F\x2E\x3D";
    TPalette in(entries, 3), out("\0\0\0", 3);
    c->setData(&in);
    c->getData(&out);
    EXPECT_EQ(out[1], 0x1F);
    EXPECT_EQ(out[3], 0x3D);
    d->setData(&in);
    expectSameDrawing(d, c);
    TObject::destroy(d);
    TObject::destroy(c);
}

TEST_F(RoundTrip, FileDialogListsTheSameDirectory) {
    // A file dialog keeps its wildcard; the directory it lists when read is
    // the current one, as when it is made.
    TempDir tmp;
    writeFile(tmp.path("alpha.txt"), "a");
    writeFile(tmp.path("beta.txt"), "b");
    writeFile(tmp.path("gamma.dat"), "c");
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(tmp.dir.c_str()), 0);
    struct Back {
        const char* dir;
        ~Back() { (void)chdir(dir); }
    } back{cwd};
    auto* d = new TFileDialog("*.txt", "Open a file", "~N~ame", fdOpenButton, 5);
    TFileDialog* c = roundTrip(d);
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->wildCard, d->wildCard);
    ASSERT_NE(c->fileName, nullptr);
    ASSERT_NE(c->fileList, nullptr);
    EXPECT_EQ(c->fileName->owner, c);
    EXPECT_EQ(c->fileList->owner, c);
    expectSameDrawing(d, c);
    TObject::destroy(d);
    TObject::destroy(c);
}

} // namespace
