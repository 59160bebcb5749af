// The text viewer: what a text looks like cut and wrapped, the keys, the
// search, a file counted lazily and followed as it grows, bad input, and
// its stream.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include <tv/textviewer.h>
#include <tv/windows.h>

#include "app_fixture.h"
#include "files.h"
#include "stream_roundtrip.h"

using namespace std::string_literals;

namespace {

std::string numberedLines(int count, const char* prefix = "line ") {
    std::string s;
    for (int i = 0; i < count; ++i)
        s += prefix + std::to_string(i) + "\n";
    return s;
}

class TextViewerTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The interior, 20 x 6, is at screen (1, 2)-(20, 7).
        window = new TWindow(TRect(0, 0, 22, 8), "View", 1);
        h = window->standardScrollBar(sbHorizontal);
        v = window->standardScrollBar(sbVertical);
        TRect r = window->getExtent();
        r.grow(-1, -1);
        viewer = new TTextViewer(r, h, v);
        window->insert(viewer);
        app->deskTop->insert(window);
        runUntilIdle();
    }
    // The length is passed on its own, so a text may hold NUL bytes. The idle passes then let the
    // viewer count and draw before a test looks.
    void show(const std::string& text) {
        viewer->setText(text.data(), text.size());
        runUntilIdle();
    }
    std::string screen() { return rows(2, 7, 1, 21); }
    std::string firstRow() { return rows(2, 2, 1, 21); }
    void press(ushort k) {
        key(k);
        runUntilIdle();
    }

    TWindow* window = nullptr;
    TScrollBar *h = nullptr, *v = nullptr;
    TTextViewer* viewer = nullptr;
};

TEST_F(TextViewerTest, ShowsCharactersByTheirColumnsAndControlsAsGlyphs) {
    // The s suffix makes a std::string of the full literal; as a plain C string it would end at
    // the NUL. The tab carries b to column 8 and the carriage return before the newline is not
    // shown. Control bytes, and bytes that are not valid UTF-8, appear as their code page 437
    // glyphs: 0x07 as a bullet, 0xFE as a block.
    show("a\tb\r\n日本語 wide\nbell\x07 nul\x00 esc\x1b[2J\n\xff\xfe bad\nlast"s);
    EXPECT_EQ(screen(), "a       b           \n"
                        "日本語 wide         \n"
                        "bell• nul  esc←[2J  \n"
                        "\u00a0■ bad              \n"
                        "last                \n"
                        "                    ");
    // The last line counts although no newline ends it.
    EXPECT_EQ(viewer->lineCount(), 5u);
}

TEST_F(TextViewerTest, LongLinesAreCutAndScrollSidewaysOrWrap) {
    show("0123456789abcdefghijKLMNOPQRST日本\nshort\n");
    EXPECT_EQ(firstRow(), "0123456789abcdefghij");
    press(kbEnd);
    // 36 bytes in 34 columns: the limit counts bytes (the columns of a line
    // are known only once it is drawn), so End may show blanks after the
    // end of a line that is not ASCII, never less than its end.
    EXPECT_EQ(viewer->delta.x, 16);
    EXPECT_EQ(firstRow(), "ghijKLMNOPQRST日本  ");
    press(kbLeft);
    press(kbLeft);
    press(kbLeft);
    // From column 13, 17 letters and 日 take 19 columns. 本 is two wide and would be cut in half by
    // the edge, so a blank stands in its place.
    EXPECT_EQ(firstRow(), "defghijKLMNOPQRST日 ");
    press(kbHome);
    viewer->setWrap(True);
    runUntilIdle();
    // The 34 columns of the first line break into rows of 20 and 14.
    EXPECT_EQ(rows(2, 4, 1, 21), "0123456789abcdefghij\n"
                                 "KLMNOPQRST日本      \n"
                                 "short               ");
    // A wide character that does not fit at the end of a row starts the next.
    show("0123456789abcdefghi日本\n");
    // 19 letters leave one column, too few for 日, so that column stays blank.
    EXPECT_EQ(rows(2, 3, 1, 21), "0123456789abcdefghi \n日本                ");
}

TEST_F(TextViewerTest, KeysMoveByLinesPagesAndToTheEnds) {
    show(numberedLines(100));
    struct Case {
        ushort key;
        int top;
    } cases[] = {{kbDown, 1}, {kbPgDn, 6},     {kbPgUp, 1}, {kbCtrlEnd, 94},  {kbDown, 94},
                 {kbUp, 93},  {kbCtrlHome, 0}, {kbUp, 0},   {kbCtrlPgDn, 94}, {kbCtrlPgUp, 0}};
    for (const Case& c : cases) {
        press(c.key);
        EXPECT_EQ(viewer->delta.y, c.top) << std::hex << c.key;
    }
    press(kbCtrlEnd);
    EXPECT_EQ(rows(6, 7, 1, 21), "line 98             \nline 99             ");
    EXPECT_EQ(v->value, 94);
    EXPECT_EQ(v->maxVal, 94);
}

TEST_F(TextViewerTest, WrappedLinesMoveByRowsAndEndWithTheLastRowAtTheBottom) {
    viewer->setWrap(True);
    // The 50 letters wrap to rows of 20, 20 and 10, so the text has 9 rows in 7 lines.
    show(std::string(50, 'x') + "\nsecond\nthird\nfourth\nfifth\nsixth\nseventh\n");
    EXPECT_EQ(firstRow(), std::string(20, 'x'));
    press(kbDown);
    // The top has moved one row, but the second row of the wrapped line looks just like the first;
    // the next press reaches the short third row.
    EXPECT_EQ(firstRow(), std::string(20, 'x'));
    press(kbDown);
    EXPECT_EQ(firstRow(), std::string(10, 'x') + std::string(10, ' '));
    press(kbDown);
    EXPECT_EQ(firstRow(), "second              ");
    press(kbCtrlEnd);
    // The top is now row 3, "second", since 9 - 6 = 3.
    EXPECT_EQ(rows(6, 7, 1, 21), "sixth               \nseventh             ");
    press(kbDown); // already at the end
    EXPECT_EQ(rows(7, 7, 1, 21), "seventh             ");
    press(kbPgUp);
    // A page back from row 3 would go past the start and stops at row 0, so the bottom row is row
    // 5, "fourth".
    EXPECT_EQ(firstRow(), std::string(20, 'x'));
    EXPECT_EQ(rows(7, 7, 1, 21), "fourth              ");
    press(kbCtrlHome);
    EXPECT_EQ(viewer->topLine(), 0u);
    // The wrapped line shows from its very first row: its third row, the short one, is in screen
    // row 4.
    EXPECT_EQ(rows(4, 4, 1, 21), std::string(10, 'x') + std::string(10, ' '));
}

TEST_F(TextViewerTest, SearchesForwardsAndBackAndHighlightsTheMatch) {
    show(numberedLines(30) + "the END is here\n" + numberedLines(5, "after "));
    // Without the third argument case is ignored, so "end" finds "END".
    EXPECT_TRUE(viewer->search("end", True));
    EXPECT_EQ(viewer->delta.y, 30);
    EXPECT_EQ(firstRow(), "the END is here     ");
    // In "the END is here" the match fills columns 5 to 7, so 1 and 8 are on text outside it.
    const uchar normal = attr(1, 2), marked = attr(5, 2);
    EXPECT_NE(normal, marked);
    EXPECT_EQ(attr(7, 2), marked);
    EXPECT_EQ(attr(8, 2), normal);
    EXPECT_FALSE(viewer->search("end", True, True)); // case matters: none
    // Back from the match: the nearest "line 2" before it is in "line 29",
    // then in "line 28".
    EXPECT_TRUE(viewer->search("line 2", False));
    EXPECT_EQ(viewer->delta.y, 29);
    press(kbShiftF3);
    EXPECT_EQ(viewer->delta.y, 28);
    // Forwards again: "line 29" is in sight, so the view stays and the
    // match moves down a row.
    press(kbF3);
    EXPECT_EQ(viewer->delta.y, 28);
    EXPECT_EQ(attr(1, 3), marked);
    EXPECT_EQ(attr(1, 2), normal);
    EXPECT_FALSE(viewer->search("nowhere", True));
    // A search that finds nothing leaves the view where it was.
    EXPECT_EQ(viewer->delta.y, 28);
}

TEST_F(TextViewerTest, AFileIsCountedAtIdlePassesNotBeforeTheFirstScreen) {
    TempDir tmp;
    const std::string path = tmp.path("big.txt");
    // Large enough that opening cannot count it to the end; the checks before runUntilIdle rely on
    // that.
    writeFile(path, numberedLines(400000));
    ASSERT_TRUE(viewer->openFile(path.c_str()));
    // No idle pass has run yet: openFile itself has to bring up the first screen.
    EXPECT_EQ(firstRow(), "line 0              ");
    EXPECT_FALSE(viewer->counted());
    // Until the count is complete lineCount gives just the lines found so far.
    EXPECT_LT(viewer->lineCount(), 400000u);
    runUntilIdle();
    EXPECT_TRUE(viewer->counted());
    EXPECT_EQ(viewer->lineCount(), 400000u);
    press(kbCtrlEnd);
    EXPECT_EQ(rows(7, 7, 1, 21), "line 399999         ");
    // The search goes back from the end of the file and matches across the newline. The line found
    // was out of sight, so it becomes the top row.
    EXPECT_TRUE(viewer->search("line 123456\n", False));
    EXPECT_EQ(firstRow(), "line 123456         ");
}

TEST_F(TextViewerTest, AFollowedFileShowsWhatIsAddedAndStaysAtItsEnd) {
    TempDir tmp;
    const std::string path = tmp.path("log");
    writeFile(path, numberedLines(10));
    ASSERT_TRUE(viewer->openFile(path.c_str()));
    viewer->setFollow(True);
    runUntilIdle();
    EXPECT_EQ(rows(7, 7, 1, 21), "line 9              ");
    {
        // The file is written through a handle of its own, as another program would do it, and
        // closed so that the buffered text is in the file before the viewer looks.
        std::FILE* f = std::fopen(path.c_str(), "ab");
        std::fputs("added 1\nadded 2\n", f);
        std::fclose(f);
    }
    // The fixture's clock is moved instead of waiting, so that the next idle passes look at the
    // file again.
    clock.advance(300);
    runUntilIdle();
    EXPECT_EQ(rows(6, 7, 1, 21), "added 1             \nadded 2             ");
    // Wrapped, the end is followed the same way.
    viewer->setWrap(True);
    {
        std::FILE* f = std::fopen(path.c_str(), "ab");
        std::fputs("added 3\n", f);
        std::fclose(f);
    }
    clock.advance(300);
    runUntilIdle();
    EXPECT_EQ(rows(7, 7, 1, 21), "added 3             ");
    // Truncated, as a rotated log is: read again from the start.
    writeFile(path, "fresh\n");
    clock.advance(300);
    runUntilIdle();
    // One line shows that the earlier lines were forgotten, not added to.
    EXPECT_EQ(viewer->lineCount(), 1u);
    EXPECT_EQ(firstRow(), "fresh               ");
}

TEST_F(TextViewerTest, BadInputShowsWhatItCanOrWhyNot) {
    TempDir tmp;
    EXPECT_FALSE(viewer->openFile(tmp.path("missing").c_str()));
    runUntilIdle();
    // The text is the system's own message for the error, while the view itself says that it
    // cannot open the file.
    EXPECT_EQ(std::string(viewer->errorText()), "No such file or directory");
    EXPECT_NE(firstRow().find("Cannot open"), std::string::npos);
    // On POSIX systems a directory can be opened for reading and fails only when read, so a
    // successful open is not enough to go by.
    EXPECT_FALSE(viewer->openFile(tmp.dir.c_str()));
    EXPECT_EQ(std::string(viewer->errorText()), "Is a directory");
    EXPECT_FALSE(viewer->openFile((tmp.dir + "/" + std::string(5000, 'n')).c_str()));
    EXPECT_EQ(std::string(viewer->errorText()), "File name too long");

    // Binary bytes, NUL bytes, one line of 10 MB: shown, scrolled, searched.
    std::string binary;
    // 7 has no factor in common with 256, so each run of 256 steps gives every byte value once, 16
    // times over in 4096. Newlines are among them, so this part is several lines.
    for (int i = 0; i < 4096; ++i)
        binary += char(i * 7);
    binary += std::string(10 * 1024 * 1024, 'y') + "Z" + "\nend\n";
    writeFile(tmp.path("bin"), binary);
    ASSERT_TRUE(viewer->openFile(tmp.path("bin").c_str()));
    runUntilIdle();
    press(kbCtrlEnd);
    press(kbEnd);
    // "yZ" occurs once, at the end of the 10 MB line.
    EXPECT_TRUE(viewer->search("yZ", True));
    // The successful open has cleared the message left by the failed ones.
    EXPECT_EQ(std::string(viewer->errorText()), "");
    viewer->setWrap(True);
    // Wrapped at 20 columns the long line alone makes more than 524,288 rows, and the end must
    // still be found with "end" in the bottom row.
    press(kbCtrlEnd);
    EXPECT_EQ(rows(7, 7, 1, 21), "end                 ");
}

class TextViewerStreamTest : public RoundTripFixture {};

TEST_F(TextViewerStreamTest, ComesBackShowingTheSameFileAtTheSamePlace) {
    TempDir tmp;
    // The directory object lives until the test ends, so the file is still there when the copy is
    // read.
    writeFile(tmp.path("a.txt"), numberedLines(50));
    auto* w = new TWindow(TRect(0, 0, 30, 10), "V", 1);
    TScrollBar* vb = w->standardScrollBar(sbVertical);
    auto* viewer = new TTextViewer(TRect(1, 1, 29, 9), nullptr, vb);
    w->insert(viewer);
    ASSERT_TRUE(viewer->openFile(tmp.path("a.txt").c_str()));
    // No idle passes are run here, so the lines are counted by a direct call before scrolling. 50
    // lines in a height of 8 let the top go to 42, well past the 12 asked for.
    viewer->countLines(1 << 20);
    viewer->scrollTo(0, 12);
    auto* copy = roundTrip(w);
    ASSERT_NE(copy, nullptr);
    // The whole windows are compared, so the scroll bar must match as well as the text.
    expectSameDrawing(w, copy);
    // The viewer is destroyed with its window, so its bytes are taken first.
    const std::string bytes = writtenBytes(viewer);
    destroy(copy);
    destroy(w);
    expectDamagedCopiesFailCleanly<TTextViewer>(bytes, {0x00, 0xFF});
}

} // namespace
