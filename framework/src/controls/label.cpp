// TLabel: a caption that focuses the view it is linked to.
#include <cctype>

#include "tv/controls.h"

const char* const TLabel::name = "TLabel";
TStreamableClass RLabel(TLabel::name, TLabel::build);

TLabel::TLabel(const TRect& bounds, const char* aText, TView* aLink)
    : TStaticText(bounds, aText), link(aLink) {
    options |= ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
}

TLabel::TLabel(StreamableInit) : TStaticText(streamableInit) {}

TStreamable* TLabel::build() {
    return new TLabel(streamableInit);
}

void TLabel::shutDown() {
    link = nullptr;
    TStaticText::shutDown();
}

TPalette& TLabel::getPalette() const {
    static TPalette palette(cpLabel, sizeof(cpLabel) - 1);
    return palette;
}

// Colours: 1 normal text, 2 text while the link is focused, 3 and 4 the hot
// key in each state. With showMarkers (monochrome) a lit label gets a mark in
// its first column, since it has no other way to look different.
void TLabel::draw() {
    const ushort color = light ? getColor(0x0402) : getColor(0x0301);
    TDrawBuffer b;
    b.moveChar(0, ' ', color, ushort(size.x));
    if (text) b.moveCStr(1, text, color);
    if (showMarkers && light) b.putChar(0, uchar(0x10));
    writeLine(0, 0, short(size.x), 1, b);
}

void TLabel::focusLink(TEvent& event) {
    if (link && (link->options & ofSelectable) && !(link->state & sfDisabled)) link->focus();
    clearEvent(event);
}

void TLabel::handleEvent(TEvent& event) {
    TStaticText::handleEvent(event);
    if (event.what == evMouseDown) {
        focusLink(event);
    } else if (event.what == evKeyDown) {
        const char c = text ? char(toupper(uchar(hotKey(text)))) : '\0';
        if (!c) return;
        const bool alt = event.keyDown.keyCode == getAltCode(c);
        const bool plain = owner && owner->phase == phPostProcess &&
                           toupper(uchar(event.keyDown.charScan.charCode)) == uchar(c);
        if (alt || plain) focusLink(event);
    } else if (event.what == evBroadcast && link &&
               (event.message.command == cmReceivedFocus ||
                event.message.command == cmReleasedFocus)) {
        const Boolean lit = toBoolean(link->state & sfFocused);
        if (lit != light) {
            light = lit;
            drawView();
        }
    }
}

void TLabel::write(opstream& os) {
    TStaticText::write(os);
    os << link;
}

void* TLabel::read(ipstream& is) {
    TStaticText::read(is);
    is >> link;
    light = False;
    return this;
}
