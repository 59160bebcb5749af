// TExplodeWindow: a window that grows out of a small box at its centre when
// it first comes on the screen, and shrinks back into it when it is closed
// or hidden while selected.
#pragma once

#include "korvane/exploding.h"

// The animation is TExploding's; while it runs the right and bottom frame
// edges are drawn over the subviews, double and active for a modal window
// and while closing, single and passive for a plain window opening.
//
//   TExplodeWindow* w = new TExplodeWindow(TRect(10, 2, 70, 22), "Notes", wnNoNumber);
//   w->explodeDelay = 10;          // faster; explodeState = 0 turns it off
//   TProgram::application->insertWindow(w);   // explodes at its first draw
class TExplodeWindow : public TExploding<TWindow> {
public:
    // A window as TWindow makes it, closed: it explodes at its first draw.
    TExplodeWindow(const TRect& bounds, const char* aTitle, short aNumber);
    ~TExplodeWindow() override;

    void draw() override;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TExplodeWindow(StreamableInit);
};
