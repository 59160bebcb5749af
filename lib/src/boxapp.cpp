// The box-only application: a plain desk top, and the terminal taken only
// while a box runs.
#include <tv/app.h>
#include <tv/platform.h>
#include <tv/windows.h>

#include "korvane/boxapp.h"

namespace {

TBackground* blankBackground(TRect r) {
    return new TBackground(r, ' ');
}

class TPlainDeskTop : public TDeskTop {
public:
    explicit TPlainDeskTop(const TRect& r) : TDeskInit(&blankBackground), TDeskTop(r) {}
};

} // namespace

TBoxApplication::TBoxApplication()
    : TProgInit(&TBoxApplication::initStatusLine, &TBoxApplication::initMenuBar,
                &TBoxApplication::initDeskTop) {
    // The shell keeps its screen until the first box.
    TScreen::suspend(False);
}

TStatusLine* TBoxApplication::initStatusLine(TRect) {
    return nullptr;
}

TMenuBar* TBoxApplication::initMenuBar(TRect) {
    return nullptr;
}

TDeskTop* TBoxApplication::initDeskTop(TRect r) {
    return new TPlainDeskTop(r);
}

ushort TBoxApplication::runBox(TView* view) {
    const bool given = TScreen::isSuspended();
    if (given) {
        TScreen::resume();
        redraw();
    }
    const ushort command = execView(view);
    // A box inside a box (a validator's error box) leaves the terminal to
    // the one outside it.
    if (given) TScreen::suspend(False);
    return command;
}

ushort runInApplication(TView* view) {
    if (auto* boxes = dynamic_cast<TBoxApplication*>(TProgram::application))
        return boxes->runBox(view);
    return TProgram::application->execView(view);
}
