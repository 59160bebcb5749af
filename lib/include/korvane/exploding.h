// TExploding: the opening and closing animation of TExplodeWindow and
// TExplodeDialog, written once over the window class they are built on.
#pragma once

#include <utility>

#include <tv/windows.h>

// Reduced motion: while it is on, every exploding window and dialog opens
// and closes at once, without its animation; nothing else changes (the
// final picture, explodeState and the commands are as with the animation).
// It follows the environment, KORVANE_REDUCED_MOTION=1, until the program
// sets it; resetReducedMotion hands the choice back to the environment.
//
//   setReducedMotion(true);          // e.g. from the program's own options
void setReducedMotion(bool on);
// True when the next animation will be skipped.
bool reducedMotion();
// Back to what the environment says.
void resetReducedMotion();

// A window of class Base (TWindow or TDialog) that grows out of a small box at
// its centre when it first comes on the screen, and shrinks back into it when
// it is closed or hidden while selected. The animation runs through locate,
// one cell per side per step, with `explodeDelay` milliseconds after each
// step; while it runs only the frame follows the size. Views smaller than
// 7 x 3 show themselves and close without an animation.
//
// Programs use the two classes built on it:
//   class TExplodeWindow : public TExploding<TWindow> { ... };
//   w->explodeDelay = 10;   // faster; explodeState = 0 turns it off
template <class Base> class TExploding : public Base {
public:
    // While animating, no limits, so that the small boxes pass locate.
    void sizeLimits(TPoint& min, TPoint& max) override;
    // A move redraws the view. A resize while animating sizes only the frame
    // and redraws the view; otherwise every subview takes its new bounds and
    // redraws itself, and the view is neither locked nor drawn again.
    void changeBounds(const TRect& bounds) override;
    // Hiding a selected, open view closes it with the animation first.
    void setState(ushort aState, Boolean enable) override;
    // Closes with the animation when valid(cmClose) agrees.
    void close() override;

    // The opening animation; draw() opens a closed view.
    //     w->explode();   // runs at once, whatever explodeState says
    void explode();
    // The closing animation, run at once whatever explodeState says.
    void implode();

    // Animation running now: 0 none, 1 opening, 2 closing.
    short explodePhase = 0;
    // 0 animations off; 1 closed: opens at the next draw; 2 open: closes on
    // close() or when hidden while selected. Other values act as 0.
    short explodeState = 1;
    // Milliseconds waited after each step.
    ushort explodeDelay = 20;

protected:
    // The arguments of Base's constructor. The most derived class gives the
    // frame maker to the virtual TWindowInit base.
    template <class... Args>
    explicit TExploding(Args&&... args) : TWindowInit(nullptr), Base(std::forward<Args>(args)...) {}

    // Base's fields, then explodeState and explodeDelay.
    void write(opstream&) override;
    void* read(ipstream&) override;

    // For draw while animating: the right and bottom frame edges, drawn over
    // the subviews that stay put, with double or single lines in the colour
    // of palette entry `colorIndex`.
    //   if (explodePhase != 0) drawAnimationEdges(true, 2);
    void drawAnimationEdges(bool doubleLines, ushort colorIndex);

private:
    // Where the view stood before its closing animation, so that a view shown
    // again reopens at its former size rather than at the small end box.
    TRect formerBounds = TRect(0, 0, 0, 0);
    bool imploded = false;
};
