// Every streamable class of the menus and clusters can be read by name,
// whether or not the program refers to it in code.
#include <gtest/gtest.h>

#include <tv/streams.h>

TEST(Registry, MenuAndClusterClassesAreRegistered) {
    for (const char* name : {"TMenuView", "TMenuBar", "TMenuBox", "TMenuPopup", "TStatusLine",
                             "TCluster", "TCheckBoxes", "TRadioButtons"})
        EXPECT_NE(TStreamableClass::lookup(name), nullptr) << name;
}
