// The message dialogs stored in the demonstration's resource file: the
// classes and data sizes the stream-box commands rely on.
#include <gtest/gtest.h>

#include <string>

#include <tv/streams.h>
#include <tv/validate.h>

#include "globals.h"
#include "korvane/msgdialog.h"
#include "korvane/msginputline.h"

namespace {

// Returns null when the dialog has no such line; with several, the last one visited wins, since
// each match overwrites `found`.
TMsgInputLine* inputLineOf(TMsgDialog* d) {
    TMsgInputLine* found = nullptr;
    // The callback captures nothing, so the result travels through the void pointer, which must
    // point to a TMsgInputLine*.
    d->forEach(
        [](TView* v, void* out) {
            if (auto* line = dynamic_cast<TMsgInputLine*>(v))
                *static_cast<TMsgInputLine**>(out) = line;
        },
        &found);
    return found;
}

TEST(StreamBoxesResource, MessageDialogsWithTheTestStringsSize) {
    const std::string file = std::string(KORVANE_BUILD_DIR) + "/demo/demo.RSC";
    TResourceFile rf(new fpstream(file.c_str(), pstream::in | pstream::binary | pstream::nocreate));
    struct Case {
        const char* key;
        ushort dataSize;
        bool validator;
    } cases[] = {{"StrmMsgBox", 0, false}, {"StrmInpBox", 46, false}, {"StrmValBox", 46, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TMsgDialog* d = loadObject<TMsgDialog>(rf, c.key);
        // Fatal, as the lines below dereference `d`; the remaining keys are then not tried.
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->dataSize(), c.dataSize);
        EXPECT_EQ(d->commands[0], cmOK);
        TMsgInputLine* line = inputLineOf(d);
        // A size of 0 (StrmMsgBox) demands that there be no line, 46 that there be one.
        EXPECT_EQ(line != nullptr, c.dataSize != 0);
        if (line) {
            EXPECT_EQ(line->dataSize(), testStringSize);
            // The cast gives null for a null validator too, so StrmInpBox passes with none.
            EXPECT_EQ(dynamic_cast<TPXPictureValidator*>(line->validator) != nullptr, c.validator);
        }
        TObject::destroy(d);
    }
}

} // namespace
