// TExplodeDialog: a dialog that explodes open and implodes closed, exactly
// as TExplodeWindow does; its animation edges are always drawn with double
// lines in the active frame colour.
#pragma once

#include "korvane/exploding.h"

//   TExplodeDialog* d = new TExplodeDialog(TRect(0, 0, 40, 10), "Find");
//   d->options |= ofCentered;
//   TProgram::deskTop->execView(d);   // explodes open, implodes when it ends
class TExplodeDialog : public TExploding<TDialog> {
public:
    // A dialog as TDialog makes it, closed: it explodes at its first draw.
    TExplodeDialog(const TRect& bounds, const char* aTitle);
    ~TExplodeDialog() override;

    void draw() override;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TExplodeDialog(StreamableInit);
};
