// The scroller: a view onto a larger area of text, `limit` columns by
// `limit` rows, of which the part from `delta` on is shown. The base of the
// text viewer, the terminal view and the outline.
//
//   TScrollBar* h = window->standardScrollBar(sbHorizontal);
//   TScrollBar* v = window->standardScrollBar(sbVertical);
//   TRect r = window->getExtent();  r.grow(-1, -1);
//   auto* s = new TMyScroller(r, h, v);   // draws rows delta.y.. from column delta.x
//   s->setLimit(longestLine, lineCount);
//   window->insert(s);
#pragma once

#include "tv/core.h"
#include "tv/streams.h"

class TScrollBar;

// Scroller palette: 1 normal text, 2 selected text (a window's entries 6 and 7).
#define cpScroller "\x06\x07"

// Keys (arrows, PgUp/PgDn, Home/End for the columns, Ctrl-Home/Ctrl-End and
// Ctrl-PgUp/Ctrl-PgDn for the first and last rows), the wheel (Shift or the
// wheel's sideways tilt scrolls the columns) and the scroll bars (either may
// be null) move `delta`; it always stays within 0..limit - size. The bars
// follow the scroller and the scroller follows the bars.
class TScroller : public TView {
public:
    TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

    void changeBounds(const TRect& bounds) override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    // Takes delta from the scroll bars and redraws when it changed: what a
    // bar's change calls.
    virtual void scrollDraw();
    // Shows the area from column x, row y (kept inside the limits); redraws
    // only when that moves.
    //     scroller->scrollTo(0, lines - scroller->size.y);   // the end
    void scrollTo(int x, int y);
    // The size of the whole area; delta is brought back inside it.
    //     scroller->setLimit(80, 1000);
    void setLimit(int x, int y);
    void setState(ushort aState, Boolean enable) override;
    // Redraws once if a change asked for it while drawing was held back.
    void checkDraw();
    void shutDown() override;

    TPoint delta{0, 0};
    TPoint limit{0, 0};
    TScrollBar* hScrollBar = nullptr;
    TScrollBar* vScrollBar = nullptr;

    // Rows and columns one notch of the wheel scrolls.
    static int wheelStep;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TScroller(StreamableInit);
    void write(opstream& os) override;
    void* read(ipstream& is) override;

    // While nonzero, changes only note that a redraw is due (drawFlag).
    uchar drawLock = 0;
    Boolean drawFlag = False;

    // The largest delta the limits allow at the present size.
    TPoint maxDelta() const;
    // Where a key moves delta to; False for a key the scroller leaves alone.
    virtual Boolean keyTarget(ushort keyCode, TPoint& target);

private:
    void moveDelta(TPoint d);
    void setScrollBars();
    void showScrollBars();
    void wheel(const TEvent& event);
};
