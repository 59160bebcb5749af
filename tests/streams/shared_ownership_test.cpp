// Objects their readers own (validators, list items) cannot be claimed twice
// through a link: hostile data must not make two owners of one object.
#include <tv/collections.h>
#include <tv/controls.h>
#include <tv/lists.h>
#include <tv/validate.h>

#include "stream_fixtures.h"
#include "stream_roundtrip.h"

namespace {

// `bytes` with the second copy of `part` replaced by a link to object idx.
std::string linkSecondCopy(const std::string& bytes, const std::string& part, ushort idx) {
    size_t first = bytes.find(part);
    size_t second = bytes.find(part, first + 1);
    EXPECT_NE(second, std::string::npos);
    std::string patched = bytes;
    patched.replace(second, part.size(), std::string("\x01", 1) + char(idx) + '\0');
    return patched;
}

TEST(SharedOwnership, AnOwnedObjectReachedThroughALinkFailsTheRead) {
    TRangeValidator validator(1, 9);
    TStringCollection items(1, 1);

    auto* g = new TGroup(TRect(0, 0, 40, 10));
    g->insert(new TInputLine(TRect(0, 0, 10, 1), 5, new TRangeValidator(1, 9)));
    g->insert(new TInputLine(TRect(0, 1, 10, 2), 5, new TRangeValidator(1, 9)));
    auto* a = new TListBox(TRect(0, 2, 10, 5), 1, nullptr);
    a->newList(new TStringCollection(1, 1));
    auto* b = new TListBox(TRect(0, 5, 10, 8), 1, nullptr);
    b->newList(new TStringCollection(1, 1));
    g->insert(a);
    g->insert(b);
    const std::string bytes = writtenBytes(g);
    TObject::destroy(g);

    struct Case {
        const char* what;
        std::string part;
    } cases[] = {{"validator", writtenBytes(&validator)}, {"list items", writtenBytes(&items)}};
    for (auto& c : cases) {
        // Whatever index the first copy got, no link to it may be owned.
        for (ushort idx = 0; idx < 12; ++idx) {
            TGroup* r = readBack<TGroup>(linkSecondCopy(bytes, c.part, idx));
            EXPECT_EQ(r, nullptr) << c.what << " linked to object " << idx;
            if (r) TObject::destroy(r);
        }
    }
}

} // namespace
