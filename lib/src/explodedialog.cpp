// TExplodeDialog: the dialog with the opening and closing animation.
#include "korvane/explodedialog.h"

#include <tv/streams.h>

const char* const TExplodeDialog::name = "TExplodeDialog";

TExplodeDialog::TExplodeDialog(const TRect& bounds, const char* aTitle)
    : TWindowInit(&TDialog::initFrame), TExploding(bounds, aTitle) {}

TExplodeDialog::TExplodeDialog(StreamableInit) : TWindowInit(nullptr), TExploding(streamableInit) {}

TExplodeDialog::~TExplodeDialog() = default;

TStreamable* TExplodeDialog::build() {
    return new TExplodeDialog(streamableInit);
}

void TExplodeDialog::draw() {
    if (explodeState == 1) explode();
    TGroup::draw();
    // A dialog always shows the active double frame while animating.
    if (explodePhase != 0) drawAnimationEdges(true, 2);
}

TStreamableClass RExplodeDialog(TExplodeDialog::name, TExplodeDialog::build);
