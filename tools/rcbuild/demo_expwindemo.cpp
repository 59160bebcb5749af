// "ExpWinDemo": an exploding window loaded by the demonstration.
#include <tv/controls.h>
#include <tv/streams.h>

#include "korvane/colortext.h"
#include "korvane/explodewindow.h"
#include "rcbuild.h"

// Builds an exploding window with a centred heading above a wrapped text and stores it under the
// key by which it is loaded. Both views are placed in the window's own coordinates.
void putExpWinDemo(ResourceWriter& w) {
    TExplodeWindow* win =
        new TExplodeWindow(TRect(10, 3, 70, 17), "Exploding Window from a Resource", wnNoNumber);
    win->options |= ofTileable;
    TRect inner = win->getExtent();
    // Keeps the text off the frame: the 60 by 14 extent becomes (2, 1, 58, 13). The heading takes
    // rows 1 to 3, row 4 stays blank, and the text gets rows 5 to 12.
    inner.grow(-2, -1);
    TRect r = inner;
    r.b.y = r.a.y + 3;
    auto* heading = new TColorText(r,
                                   "\003This window was stored in the resource file.\n"
                                   "\003It explodes when it opens and implodes when it closes.",
                                   1);
    heading->growMode = gfGrowHiX; // as wide as the window, or it would draw over the frame
    win->insert(heading);
    r.a.y = r.b.y + 1;
    r.b.y = inner.b.y;
    auto* text = new TStaticText(r, "Close it with Alt-F3 or its close icon, zoom it with "
                                    "F5, and move it by dragging its top line.");
    text->growMode = gfGrowHiX | gfGrowHiY;
    win->insert(text);
    w.store(win, "ExpWinDemo");
}
