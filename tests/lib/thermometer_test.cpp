// TThermometer as a view: its layout, its fill, its title, its box and
// colours, its data record and its stream, and what it paints after its
// owner is redrawn from scratch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "korvane/thermometer.h"
#include "lib_fixture.h"
#include "stream_roundtrip.h"

namespace {

using Rows = std::vector<std::string>;

class ThermometerTest : public LibScreen {
protected:
    // A thermometer at (0, 0) with '#' for done and '.' for to do.
    TThermometer* make(int width, int height, uint32_t total, ushort flags) {
        auto* t = new TThermometer(TRect(0, 0, width, height), nullptr, total, flags, '.', '#', 10);
        top->insert(t);
        return t;
    }
    Rows rowsOf(int x, int y, int w, int h) {
        TScreen::flushScreen();
        Rows out;
        for (int i = 0; i < h; ++i)
            out.push_back(display.text(x, y + i, w));
        return out;
    }
};

TEST_F(ThermometerTest, LayoutOfEachFlagWord) {
    // Rows of a 12-wide view at half its total; rows that no part uses keep
    // the background ('.' is the desk top's pattern here, so the bar uses
    // '-' for its empty cells).
    struct Case {
        const char* what;
        ushort flags;
        Rows rows;
    } cases[] = {
        {"bar alone", 0, {"######------", "............"}},
        {"message below", tfMessage, {"######------", "~msg~       "}},
        {"message above", tfMessageAbove, {"~msg~       ", "######------"}},
        {"title, message below, box",
         tfTitle | tfMessage | tfFrame,
         {"    Head    ", "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF", "\xB3#####-----\xB3",
          "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9", "~msg~       "}},
        {"title, message above, box",
         tfTitle | tfMessageAbove | tfFrame,
         {"    Head    ", "~msg~       ", "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF",
          "\xB3#####-----\xB3", "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int height = int(c.rows.size());
        auto* t = new TThermometer(TRect(0, 0, 12, height), nullptr, 10, c.flags, '-', '#', 10);
        top->insert(t);
        t->setTitle("Head");
        t->setMessage("~msg~");
        t->setValue(5);
        Rows expected = c.rows;
        // The marks are not shown: "msg" in the highlight colour.
        for (std::string& r : expected)
            if (r.rfind("~msg~", 0) == 0) r = "msg         ";
        EXPECT_EQ(rowsOf(0, 0, 12, height), expected);
        TObject::destroy(t);
    }
}

TEST_F(ThermometerTest, FillRule) {
    struct Case {
        uint32_t total;
        int barWidth;
        uint32_t value;
        short filled;
        uint32_t totalAfter;
    } cases[] = {
        {59, 59, 0, 0, 59},      {59, 59, 1, 1, 59},
        {59, 59, 59, 59, 59},    {3, 3, 1, 1, 3}, // 1/3*3 counts as 1, not 0.999...
        {99, 50, 50, 25, 99},                     // 25.25
        {100, 20, 120, 20, 120},                  // total follows the value
        {23, 23, 23, 23, 23},    {99, 50, 99, 50, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << "/" << c.total << " of " << c.barWidth);
        TThermometer* t = make(c.barWidth, 1, c.total, 0);
        t->setValue(c.value);
        EXPECT_EQ(t->filledCells(), c.filled);
        EXPECT_EQ(t->total, c.totalAfter);
        EXPECT_EQ(row(0).substr(0, c.barWidth),
                  std::string(c.filled, '#') + std::string(c.barWidth - c.filled, '.'));
        TObject::destroy(t);
    }
}

TEST_F(ThermometerTest, TotalOfZeroKeepsTheFill) {
    TThermometer* t = make(10, 1, 0, 0);
    t->setValue(0);
    EXPECT_EQ(t->filledCells(), 0);
    t->total = 10;
    t->setValue(4);
    t->total = 0;
    t->current = 0;
    t->setValue(0);
    EXPECT_EQ(t->filledCells(), 4);
    EXPECT_EQ(row(0).substr(0, 10), "####......");
}

TEST_F(ThermometerTest, TitleIsCentredAndBounded) {
    TThermometer* t = make(57, 1, 1, tfTitle);
    t->setTitle("~*~ Title Line ~*~");
    EXPECT_EQ(std::string(t->getTitleText()), std::string(21, ' ') + "~*~ Title Line ~*~");
    EXPECT_EQ(row(0).substr(0, 57), std::string(21, ' ') + "* Title Line *" + std::string(22, ' '));

    // Centred by columns: 日本 takes four.
    t->setTitle("日本");
    EXPECT_EQ(std::string(t->getTitleText()), std::string(26, ' ') + "日本");
    EXPECT_EQ(row(0).substr(0, 32), std::string(26, ' ') + "日本");

    // As wide as the view or wider: stored as formatted.
    t->setTitle("%s", std::string(57, 'x').c_str());
    EXPECT_EQ(std::string(t->getTitleText()), std::string(57, 'x'));
    // The shown title is cut at the view's edge.
    t->setTitle("%s", std::string(70, 'y').c_str());
    EXPECT_EQ(row(0).substr(0, 58), std::string(57, 'y') + ".");

    // Longer than the field: cut to 255 characters.
    const std::string huge(400, 'z');
    t->setTitle("%s", huge.c_str());
    EXPECT_EQ(std::string(t->getTitleText()), huge.substr(0, 255));
    t->setMessage("%s-%s", huge.c_str(), huge.c_str());
    EXPECT_EQ(std::string(t->getMessageText()), huge.substr(0, 255));
    TObject::destroy(t);

    // A view wider than the field: the text stays whole, the centring
    // gives way (a 400-wide view would ask for 298 blanks before 4 cells).
    auto* wide = new TThermometer(TRect(0, 0, 400, 1), nullptr, 1, tfTitle, '.', '#', 10);
    wide->setTitle("%s", std::string(200, 'w').c_str());
    EXPECT_EQ(std::string(wide->getTitleText()), std::string(55, ' ') + std::string(200, 'w'));
    TObject::destroy(wide);
}

TEST_F(ThermometerTest, ColoursAreTheOwnersSixAndEight) {
    // Gray dialog: entries 37 and 39 of the application palette; blue
    // window: 13 and 15.
    struct Owner {
        const char* what;
        TGroup* group;
        uchar normal, highlight;
    } owners[] = {
        {"gray dialog", new TDialog(TRect(0, 0, 30, 8), "D"), appColor(37), appColor(39)},
        {"blue window", new TWindow(TRect(0, 0, 30, 8), "W", wnNoNumber), appColor(13),
         appColor(15)},
    };
    for (const Owner& o : owners) {
        SCOPED_TRACE(o.what);
        top->insert(o.group);
        auto* t = new TThermometer(TRect(2, 2, 22, 7), nullptr, 4, tfTitle | tfFrame | tfMessage,
                                   '.', '#', 10);
        o.group->insert(t);
        t->setMessage("a~b~c");
        t->setValue(2);
        const TPoint at = t->makeGlobal(TPoint{0, 0});
        EXPECT_EQ(attrAt(at.x, at.y + 1), o.normal) << "box";
        EXPECT_EQ(attrAt(at.x + 3, at.y + 2), o.normal) << "bar";
        EXPECT_EQ(attrAt(at.x, at.y + 4), o.normal) << "message";
        EXPECT_EQ(attrAt(at.x + 1, at.y + 4), o.highlight) << "marked text";
        EXPECT_EQ(attrAt(at.x + 2, at.y + 4), o.normal) << "after the marks";
        TObject::destroy(o.group);
    }
}

TEST_F(ThermometerTest, EveryPartComesBackAfterAFullRedraw) {
    // The box is drawn once as far as the flags tell (tfFrame is cleared),
    // but a redraw of the owner from nothing shows it, the title and the
    // message again.
    auto* d = new TDialog(TRect(0, 0, 30, 9), "D");
    top->insert(d);
    auto* t = new TThermometer(TRect(1, 1, 29, 6), nullptr, 4, tfTitle | tfFrame | tfMessage, '.',
                               '#', 10);
    d->insert(t);
    t->setTitle("Title");
    t->setMessage("Message");
    t->setValue(2);
    const Rows before = rowsOf(1, 1, 28, 5);
    EXPECT_EQ(before[0], std::string(11, ' ') + "Title" + std::string(12, ' '));
    EXPECT_EQ(before[2], "\xB3" + std::string(13, '#') + std::string(13, '.') + "\xB3");
    EXPECT_EQ(t->getFlags() & (tfFrame | tfTitleChanged | tfMessageChanged), 0);

    // The picture the group kept and the screen are both thrown away.
    ASSERT_NE(d->buffer, nullptr);
    std::fill(d->buffer, d->buffer + d->size.x * d->size.y, TScreenCell{0});
    std::fill(TScreen::screenBuffer, TScreen::screenBuffer + 80 * 25, TScreenCell{0});
    top->redraw();
    EXPECT_EQ(rowsOf(1, 1, 28, 5), before);
    TObject::destroy(d);
}

TEST_F(ThermometerTest, ViewWiderThanEightyColumns) {
    // 140 columns, the left 60 of them off the screen: the title, the box's
    // right end and the filled bar are composed at their true columns.
    auto* t = new TThermometer(TRect(-60, 0, 80, 5), nullptr, 4, tfTitle | tfFrame | tfMessage, '.',
                               '#', 10);
    top->insert(t);
    t->setTitle("Wide");
    t->setMessage("%s", (std::string(100, ' ') + "far right").c_str());
    t->setValue(3);
    // Title: 68 blanks, so at screen column 8. Bar: 138 cells, 103 filled.
    EXPECT_EQ(row(0).substr(0, 14), "        Wide  ");
    EXPECT_EQ(row(1).substr(78, 2), "\xC4\xBF");
    EXPECT_EQ(row(2).substr(0, 45), std::string(44, '#') + ".");
    EXPECT_EQ(row(2).substr(79, 1), "\xB3");
    EXPECT_EQ(row(4).substr(40, 9), "far right");
    TObject::destroy(t);
}

TEST_F(ThermometerTest, FillCharacterZeroIsABlank) {
    auto* t = new TThermometer(TRect(0, 0, 6, 1), nullptr, 2, 0, '\0', '\0', 10);
    top->insert(t);
    t->setValue(1);
    EXPECT_EQ(row(0).substr(0, 7), "      .");
    TObject::destroy(t);
}

// ---------------------------------------------------------------- data record

TThermometerRec recordOf(TThermometer* t) {
    TThermometerRec rec;
    std::memset(&rec, 0x5A, sizeof rec);
    t->getData(&rec);
    return rec;
}

void noProcess(TGroup*, TThermometer*) {}

TEST_F(ThermometerTest, GetDataWritesAllButTheKeepWords) {
    TThermometer* t = make(20, 5, 40, tfTitle | tfFrame | tfMessage);
    t->setTitle("T");
    t->setValue(7);
    EXPECT_EQ(t->dataSize(), sizeof(TThermometerRec));
    const TThermometerRec rec = recordOf(t);
    EXPECT_EQ(rec.process, nullptr);
    EXPECT_EQ(rec.keepTexts, 0x5A5A);
    EXPECT_EQ(rec.keepValues, 0x5A5A);
    EXPECT_EQ(rec.keepLayout, 0x5A5A);
    EXPECT_STREQ(rec.titleText, t->getTitleText());
    EXPECT_STREQ(rec.messageText, "");
    EXPECT_EQ(rec.total, 40u);
    EXPECT_EQ(rec.current, 7u);
    // Drawn once: the box bit and the changed bits are gone.
    EXPECT_EQ(rec.flags, tfTitle | tfMessage);
    EXPECT_EQ(rec.backgroundChar, '.');
    EXPECT_EQ(rec.foregroundChar, '#');
    EXPECT_EQ(rec.command, 10);
    TObject::destroy(t);
}

TEST_F(ThermometerTest, SetDataHonoursEachKeepWord) {
    struct Case {
        const char* what;
        ushort keepTexts, keepValues, keepLayout;
    } cases[] = {
        {"nothing kept", 0, 0, 0}, {"texts kept", 1, 0, 0},      {"values kept", 0, 1, 0},
        {"layout kept", 0, 0, 1},  {"everything kept", 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Before: 10 wide, bar alone, 3 of 10 filled.
        auto* t = new TThermometer(TRect(0, 0, 10, 4), nullptr, 10, 0, '.', '#', 10);
        top->insert(t);
        t->setMessage("old");
        t->setValue(3);
        TThermometerRec rec{};
        rec.process = noProcess;
        rec.keepTexts = c.keepTexts;
        std::strcpy(rec.titleText, "new title");
        std::strcpy(rec.messageText, "new message");
        rec.keepValues = c.keepValues;
        rec.total = 20;
        rec.current = 20;
        rec.keepLayout = c.keepLayout;
        rec.flags = tfFrame | tfMessage;
        rec.backgroundChar = '-';
        rec.foregroundChar = '=';
        rec.command = 77;
        t->setData(&rec);

        EXPECT_EQ(t->getProcess(), noProcess) << "the process is always taken";
        EXPECT_STREQ(t->getMessageText(), c.keepTexts ? "old" : "new message");
        EXPECT_STREQ(t->getTitleText(), c.keepTexts ? "" : "new title");
        EXPECT_EQ(t->total, c.keepValues ? 10u : 20u);
        EXPECT_EQ(t->current, c.keepValues ? 3u : 20u);
        EXPECT_EQ(t->getCommand(), c.keepLayout ? 10 : 77);
        // A new layout empties the fill; values alone do not recompute it.
        EXPECT_EQ(t->filledCells(), c.keepLayout ? 3 : 0);
        // Not drawn yet; the next draw shows the new layout, or the old one.
        t->drawView();
        if (c.keepLayout)
            EXPECT_EQ(rowsOf(0, 0, 10, 1)[0], "###.......");
        else
            EXPECT_EQ(rowsOf(0, 0, 10, 4),
                      (Rows{"\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF", "\xB3--------\xB3",
                            "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9",
                            c.keepTexts ? "old       " : "new messag"}));
        TObject::destroy(t);
    }
}

TEST_F(ThermometerTest, RecordInsideALargerRecordAtAnOddOffset) {
    // A dialog's record places the thermometer's after the views before it:
    // here one byte in, so no field is aligned.
    TThermometer* t = make(10, 1, 8, 0);
    t->setValue(4);
    std::vector<char> buffer(1 + sizeof(TThermometerRec) + 1, '\x11');
    t->getData(buffer.data() + 1);
    EXPECT_EQ(buffer.front(), '\x11');
    EXPECT_EQ(buffer.back(), '\x11');
    TThermometerRec rec;
    std::memcpy(&rec, buffer.data() + 1, sizeof rec);
    EXPECT_EQ(rec.total, 8u);
    EXPECT_EQ(rec.current, 4u);
    rec.keepTexts = rec.keepLayout = 1;
    rec.keepValues = 0;
    rec.total = 16;
    std::memcpy(buffer.data() + 1, &rec, sizeof rec);
    t->setData(buffer.data() + 1);
    EXPECT_EQ(t->total, 16u);
    TObject::destroy(t);
}

// ---------------------------------------------------------------- streams

TEST_F(ThermometerTest, StreamRoundTrip) {
    auto* t = new TThermometer(TRect(3, 4, 30, 9), noProcess, 77,
                               tfTitle | tfFrame | tfMessage | tfOKWhenDone, '\xB0', '\xDB', 42);
    top->insert(t);
    t->setTitle("Title");
    t->setMessage("%s", std::string(255, 'm').c_str());
    t->setValue(33);
    TThermometer* copy = roundTrip(t);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->streamableName(), "TThermometer");
    EXPECT_EQ(copy->getProcess(), nullptr);
    EXPECT_EQ(copy->getBounds(), t->getBounds());
    EXPECT_STREQ(copy->getTitleText(), t->getTitleText());
    // Framework strings hold 254 characters.
    EXPECT_EQ(std::string(copy->getMessageText()), std::string(254, 'm'));
    EXPECT_EQ(copy->getFlags(), t->getFlags());
    EXPECT_EQ(copy->getCommand(), 42);
    EXPECT_EQ(copy->total, 77u);
    EXPECT_EQ(copy->current, 33u);
    EXPECT_EQ(copy->filledCells(), t->filledCells());
    // The layout came along as stored: the same picture.
    const Rows picture = rowsOf(3, 4, 27, 5);
    TObject::destroy(t);
    top->insert(copy);
    copy->drawView();
    EXPECT_EQ(rowsOf(3, 4, 27, 5), picture);
    TObject::destroy(copy);
}

TEST_F(ThermometerTest, DamagedLayoutStaysInsideTheView) {
    // The layout fields are the object's last ten bytes (before the stream's
    // end-of-object mark): filled, margin, barRow, frameRow, messageRow.
    auto* t = new TThermometer(TRect(10, 5, 20, 10), nullptr, 4, tfTitle | tfFrame | tfMessage, '.',
                               '#', 10);
    std::stringbuf buffer;
    {
        opstream os(&buffer);
        os << t;
    }
    TObject::destroy(t);
    const std::string good = buffer.str();
    struct Case {
        const char* what;
        short filled, margin, barRow, frameRow, messageRow;
    } cases[] = {
        {"fill beyond the bar", 30000, 1, 2, 1, 4},
        {"negative fill and rows", -5, 1, -1, -3, -2},
        {"margin wider than half the view", 3, 300, 2, 1, 4},
        {"negative margin", 3, -7, 2, 1, 4},
        {"rows below the view", 3, 1, 9, 300, 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = good;
        const short fields[] = {c.filled, c.margin, c.barRow, c.frameRow, c.messageRow};
        for (int i = 0; i < 5; ++i) {
            bytes[bytes.size() - 11 + 2 * i] = char(fields[i] & 0xFF);
            bytes[bytes.size() - 10 + 2 * i] = char((fields[i] >> 8) & 0xFF);
        }
        std::stringbuf in(bytes);
        ipstream is(&in);
        TThermometer* copy = nullptr;
        is >> copy;
        ASSERT_NE(copy, nullptr);
        top->drawView();
        const Rows around = rowsOf(0, 0, 80, 25);
        top->insert(copy);
        copy->setValue(2);
        copy->setTitle("A long title that is cut");
        const Rows after = rowsOf(0, 0, 80, 25);
        for (int y = 0; y < 25; ++y) {
            for (int x = 0; x < 80; ++x) {
                if (y < 5 || y >= 10 || x < 10 || x >= 20) {
                    ASSERT_EQ(after[y][x], around[y][x]) << x << "," << y;
                }
            }
        }
        TObject::destroy(copy);
    }
}

} // namespace
