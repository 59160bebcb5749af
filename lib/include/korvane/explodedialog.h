// TExplodeDialog: a dialog that explodes open and implodes closed, exactly
// as TExplodeWindow does (see there); its animation edges are always drawn
// with double lines in the active frame colour.
#pragma once

#include <tv/windows.h>

//   TExplodeDialog* d = new TExplodeDialog(TRect(0, 0, 40, 10), "Find");
//   d->options |= ofCentered;
//   TProgram::deskTop->execView(d);   // explodes open, implodes when it ends
class TExplodeDialog : public TDialog {
public:
    TExplodeDialog(const TRect& bounds, const char* aTitle);
    ~TExplodeDialog() override;

    void sizeLimits(TPoint& min, TPoint& max) override;
    void changeBounds(const TRect& bounds) override;
    void draw() override;
    void setState(ushort aState, Boolean enable) override;
    void close() override;

    void explode();
    void implode();

    short explodePhase = 0; // 0 none, 1 opening, 2 closing
    short explodeState = 1; // 0 off, 1 closed, 2 open
    ushort explodeDelay = 20;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TExplodeDialog(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;

private:
    TRect formerBounds = TRect(0, 0, 0, 0);
    bool imploded = false;
};
