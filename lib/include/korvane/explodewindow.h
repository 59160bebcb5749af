// TExplodeWindow: a window that grows out of a small box at its centre when
// it first comes on the screen, and shrinks back into it when it is closed
// or hidden while selected.
#pragma once

#include <tv/windows.h>

// The animation runs through locate, one cell per side per step, with
// `explodeDelay` milliseconds after each step; while it runs only the frame
// follows the size and the right and bottom frame edges are drawn over the
// subviews.
//
//   TExplodeWindow* w = new TExplodeWindow(TRect(10, 2, 70, 22), "Notes", wnNoNumber);
//   w->explodeDelay = 10;          // faster; explodeState = 0 turns it off
//   TProgram::application->insertWindow(w);   // explodes at its first draw
//
// Views smaller than 7 x 3 show themselves and close without an animation.
class TExplodeWindow : public TWindow {
public:
    TExplodeWindow(const TRect& bounds, const char* aTitle, short aNumber);
    ~TExplodeWindow() override;

    void sizeLimits(TPoint& min, TPoint& max) override;
    void changeBounds(const TRect& bounds) override;
    void draw() override;
    void setState(ushort aState, Boolean enable) override;
    // Closes with the animation when valid(cmClose) agrees.
    void close() override;

    // The opening and the closing animation.
    void explode();
    void implode();

    // Animation running now: 0 none, 1 opening, 2 closing.
    short explodePhase = 0;
    // 0 animations off; 1 closed: opens at the next draw; 2 open: closes on
    // close() or when hidden while selected. Other values act as 0.
    short explodeState = 1;
    // Milliseconds waited after each step.
    ushort explodeDelay = 20;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TExplodeWindow(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;

private:
    TRect formerBounds = TRect(0, 0, 0, 0);
    bool imploded = false;
};
