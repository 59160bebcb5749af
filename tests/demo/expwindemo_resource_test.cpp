// The exploding window stored in the demonstration's resource file, as the
// program loads it: its texts follow the window when the window is made
// narrower (as tiling does), and never draw over its frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <tv/streams.h>
#include <tv/windows.h>

#include "korvane/explodewindow.h"
#include "screen_fixture.h"

namespace {

class ExpWinDemoResource : public ScreenFixture {};

TEST_F(ExpWinDemoResource, TextsStayInsideTheFrameOfANarrowerWindow) {
    const std::string file = std::string(KORVANE_BUILD_DIR) + "/demo/demo.RSC";
    TResourceFile rf(new fpstream(file.c_str(), pstream::in | pstream::binary | pstream::nocreate));
    auto* w = loadObject<TExplodeWindow>(rf, "ExpWinDemo");
    ASSERT_NE(w, nullptr) << "no ExpWinDemo in " << file;
    w->explodeState = 0; // shown at once, no animation
    root->insert(w);

    for (TRect r : {TRect(0, 0, 40, 12), TRect(0, 0, 26, 8), TRect(0, 0, 60, 14)}) {
        w->locate(r);
        const int right = r.b.x - 1;
        for (int y = 1; y < r.b.y - 1; ++y)
            EXPECT_TRUE(charAt(right, y) == 0xBA || charAt(right, y) == 0xB3)
                << "width " << r.b.x << ": row " << y << " of the right frame edge shows '"
                << charAt(right, y) << "'\n"
                << screenText();
    }
}

} // namespace
