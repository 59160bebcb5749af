// The resource file the builder writes for the demonstration: every key
// loads, writes back exactly the bytes stored, and draws.
#include <tv/collections.h>
#include <tv/controls.h>

#include "files.h"
#include "stream_roundtrip.h"
#include "streamable_classes.h"

namespace {

// Gives the tests the index entries (positions and sizes) of a file.
class IndexedResourceFile : public TResourceFile {
public:
    using TResourceFile::TResourceFile;
    TResourceItem* entry(short i) { return static_cast<TResourceItem*>(index->at(i)); }
    long base() const { return basePos; }
};

using DemoResources = RoundTripFixture;

TEST_F(DemoResources, EveryKeyLoadsWritesBackTheSameAndDraws) {
    linkStreamableClasses();
    const std::string path = std::string(KORVANE_BUILD_DIR) + "/demo/demo.RSC";
    const std::string file = readFile(path);
    ASSERT_FALSE(file.empty()) << path << " is missing: the build writes it";

    IndexedResourceFile rf(new fpstream(path.c_str(), pstream::in | pstream::nocreate));
    ASSERT_GT(rf.count(), 0);
    for (short i = 0; i < rf.count(); ++i) {
        const char* key = rf.keyAt(i);
        SCOPED_TRACE(key);
        TStreamable* obj = rf.getObject(key);
        ASSERT_NE(obj, nullptr);
        TResourceItem* e = rf.entry(i);
        EXPECT_EQ(writtenBytes(obj), file.substr(size_t(rf.base() + e->pos), size_t(e->size)));
        if (auto* v = dynamic_cast<TView*>(obj)) drawn(v);
        destroyStreamable(obj);
    }
}

// Every label of the group, its own groups' included, shows its whole text.
void expectLabelsWhole(TGroup* g) {
    g->forEach(
        [](TView* v, void*) {
            if (auto* label = dynamic_cast<TLabel*>(v)) {
                char text[256];
                label->getText(text);
                // A label draws its text after one blank column.
                EXPECT_GE(label->size.x, cstrlen(text) + 1)
                    << "the label \"" << text << "\" is cut";
            } else if (auto* inner = dynamic_cast<TGroup*>(v)) {
                expectLabelsWhole(inner);
            }
        },
        nullptr);
}

TEST_F(DemoResources, NoLabelIsCut) {
    linkStreamableClasses();
    const std::string path = std::string(KORVANE_BUILD_DIR) + "/demo/demo.RSC";
    TResourceFile rf(new fpstream(path.c_str(), pstream::in | pstream::nocreate));
    for (short i = 0; i < rf.count(); ++i) {
        SCOPED_TRACE(rf.keyAt(i));
        TStreamable* obj = rf.getObject(rf.keyAt(i));
        if (auto* g = dynamic_cast<TGroup*>(obj)) expectLabelsWhole(g);
        destroyStreamable(obj);
    }
}

} // namespace
