/*
 * Implements views for building test scenes: one that counts its draws, a screen-sized root and
 * one with a streamed link.
 */
#include "fixture_views.h"

#include <tv/platform.h>

void Fill::draw() {
    TDrawBuffer b;
    b.moveChar(0, c, attr, ushort(size.x));
    writeLine(0, 0, short(size.x), short(size.y), b);
    ++draws;
}

TopGroup::TopGroup(const std::string& appPalette)
    : TGroup(TRect(0, 0, TScreen::screenWidth, TScreen::screenHeight)),
      palette(appPalette.data(), ushort(appPalette.size())) {
    options = 0;
    buffer = TScreen::screenBuffer;
    // Set directly, since this group has no owner to pass these states down to it.
    state = sfVisible | sfSelected | sfFocused | sfActive | sfExposed;
}

TPalette& TopGroup::getPalette() const {
    return palette.length() ? palette : TGroup::getPalette();
}

const char* const LinkingView::name = "LinkingView";
TStreamableClass RLinkingView(LinkingView::name, LinkingView::build);

TStreamable* LinkingView::build() {
    return new LinkingView(streamableInit);
}

// The base part comes first and the link last; read() must take them in the same order.
void LinkingView::write(opstream& os) {
    TView::write(os);
    os << link;
}

void* LinkingView::read(ipstream& is) {
    TView::read(is);
    is >> link;
    return this;
}
