// The animation shared by TExplodeWindow and TExplodeDialog. The two classes
// keep their own fields; these functions work on them through an
// ExplodeFields view, so the twins run exactly the same code.
#pragma once

#include <tv/core.h>

namespace explode_detail {

struct ExplodeFields {
    short& phase;  // 0 none, 1 opening, 2 closing
    short& state;  // 0 off, 1 closed (opens at the next draw), 2 open
    ushort& delay; // milliseconds after each step
    // Where the view stood before its closing animation, so that a view shown
    // again reopens at its former size rather than at the small end box.
    TRect& formerBounds;
    bool& imploded;
};

// The smallest size the stepping is defined for: a smaller view shows itself
// and goes away without an animation.
const int minAnimatedWidth = 7;
const int minAnimatedHeight = 3;

// The 4 x 2 box at the centre of r that the animations start from and end in.
TRect centreBox(const TRect& r);

// Grows `view` from the centre box of its bounds to its bounds.
void explode(TView& view, ExplodeFields f);
// Shrinks `view` from its bounds to their centre box.
void implode(TView& view, ExplodeFields f);

// changeBounds of an exploding view: while animating only the frame follows
// the size; otherwise the subviews are laid out again.
void changeBounds(TGroup& view, TView* frame, short phase, const TRect& bounds);

// The right and bottom frame edges drawn over the subviews while animating.
void drawEdges(TView& view, bool doubleLines, ushort colorIndex);

} // namespace explode_detail
