// Controls written to an object stream and read back.
#include <tv/validate.h>

#include "controls_fixture.h"
#include "stream_roundtrip.h"

namespace {

class StreamTest : public ControlsTest {};

TEST_F(StreamTest, DialogOfControlsRoundTripsWithItsLinks) {
    TDialog* d = makeDialog(50, 12);
    auto* line = new TInputLine(TRect(12, 2, 30, 3), 31, new TFilterValidator("abc"));
    d->insert(line);
    d->insert(new THistory(TRect(30, 2, 33, 3), line, 9));
    d->insert(new TLabel(TRect(2, 2, 11, 3), "~N~ame", line));
    d->insert(new TStaticText(TRect(2, 4, 40, 5), "\003Centred"));
    d->insert(new TButton(TRect(2, 8, 12, 10), "O~K~", cmOK, bfDefault));
    d->insert(new TButton(TRect(14, 8, 24, 10), "~G~o", 300, bfBroadcast));
    char rec[31] = "abcab";
    d->setData(rec);

    TDialog* copy = roundTrip(d);
    TObject::destroy(d);
    ASSERT_NE(copy, nullptr);
    TProgram::deskTop->insert(copy);

    char out[31] = "";
    ASSERT_EQ(copy->dataSize(), 31);
    copy->getData(out);
    EXPECT_STREQ(out, "abcab");

    // Find the pieces again by what they do: the label's hot key focuses the
    // line it was linked to; the line's validator still refuses 'z'.
    TInputLine* copyLine = nullptr;
    TButton* go = nullptr;
    for (short i = 0; TView* v = copy->at(i); ++i) {
        if (auto* l = dynamic_cast<TInputLine*>(v)) copyLine = l;
        if (auto* b = dynamic_cast<TButton*>(v); b && std::string(b->title) == "~G~o") go = b;
        if (i > 20) break;
    }
    ASSERT_NE(copyLine, nullptr);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(copyLine->maxLen, 30);
    copy->selectNext(False);
    if (copy->current == copyLine) copy->selectNext(False);
    ASSERT_NE(copy->current, copyLine);
    TEvent e = keyEvent(kbAltN);
    copy->handleEvent(e);
    EXPECT_EQ(copy->current, copyLine);
    ASSERT_NE(copyLine->validator, nullptr);
    e = keyEvent(kbCtrlY);
    copyLine->handleEvent(e);
    display->pushText("azb");
    for (int i = 0; i < 3; ++i) {
        app->getEvent(e);
        copyLine->handleEvent(e);
    }
    EXPECT_STREQ(copyLine->data, "ab");
    // The history list kept its link and its id: leaving the line records
    // its text under id 9 (after "abcab", recorded when it was left before).
    copy->selectNext(False);
    EXPECT_NE(copy->current, copyLine);
    ASSERT_EQ(historyCount(9), 2);
    EXPECT_STREQ(historyStr(9, 0), "abcab");
    EXPECT_STREQ(historyStr(9, 1), "ab");
    TObject::destroy(copy);
}

TEST_F(StreamTest, DamagedInputLineFailsCleanly) {
    auto* line = new TInputLine(TRect(0, 0, 10, 1), 11);
    const std::string bytes = writtenBytes(line);
    TObject::destroy(line);
    expectDamagedCopiesFailCleanly<TInputLine>(bytes);
}

// The record of a line is maxLen + 1 bytes and dataSize is 16 bits: a line
// of 65535 characters would report a size of 0 and then write 64 KiB into
// the record (found by the object-reader fuzzer).
TEST_F(StreamTest, LineLengthKeepsTheRecordWithinDataSize) {
    TInputLine longest(TRect(0, 0, 10, 1), 0x20000);
    EXPECT_EQ(longest.dataSize(), 0xFFFF);

    auto* line = new TInputLine(TRect(0, 0, 10, 1), 0xFFFF);
    std::string bytes = writtenBytes(line);
    TObject::destroy(line);
    const std::string stored("\xFE\xFF\x00\x00", 4); // maxLen 0xFFFE
    const size_t at = bytes.find(stored);
    ASSERT_NE(at, std::string::npos);
    TInputLine* back = readBack<TInputLine>(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->dataSize(), 0xFFFF);
    TObject::destroy(back);

    bytes[at] = '\xFF'; // maxLen 0xFFFF: its record would not fit
    bool good = true;
    EXPECT_EQ(readBack<TInputLine>(bytes, &good), nullptr);
    EXPECT_FALSE(good);
}

} // namespace
