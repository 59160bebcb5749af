// Small views that tests and benchmarks build their scenes from.
//
//   TopGroup* top = new TopGroup;                  // the whole screen
//   top->insert(new Fill(TRect(0, 0, 10, 3), 'x', 0x1F));
//   top->drawView();
#pragma once

#include <string>

#include <tv/core.h>
#include <tv/streams.h>

// Fills itself with one character in one attribute, and counts its draws.
class Fill : public TView {
public:
    Fill(const TRect& r, char c, uchar attr = 0x07) : TView(r), c(c), attr(attr) {}
    void draw() override;

    char c;
    uchar attr;
    int draws = 0;
};

// The top of the owner chain, standing where a program's group does: the
// whole screen, visible, selected, focused, active and exposed, drawing
// straight into the screen buffer. `appPalette` (the bytes of an application
// palette) is what the views below map their colours to; without one the
// chain ends in an empty palette, as a plain group's.
class TopGroup : public TGroup {
public:
    explicit TopGroup(const std::string& appPalette = {});
    TPalette& getPalette() const override;

private:
    mutable TPalette palette;
};

// A view that links to another view it does not own (as labels and list
// viewers do): the link is written and read with the view.
class LinkingView : public TView {
public:
    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }
    explicit LinkingView(const TRect& r) : TView(r) {}

    TView* link = nullptr;

protected:
    explicit LinkingView(StreamableInit) : TView(streamableInit) {}
    void write(opstream& os) override;
    void* read(ipstream& is) override;
};
