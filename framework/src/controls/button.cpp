// TButton: a push button with a shadow, a default state and hot keys.
#include <cctype>
#include <cstring>

#include "tv/controls.h"
#include "tv/platform.h"

using namespace tv::dos;

const char* const TButton::name = "TButton";
TStreamableClass RButton(TButton::name, TButton::build);

const char* TButton::shadows = "\xDC\xDB\xDF";
const char* TButton::markers = "[]";
unsigned TButton::animationDelay = 100;

TButton::TButton(const TRect& bounds, const char* aTitle, ushort aCommand, ushort aFlags)
    : TView(bounds), title(newStr(aTitle)), command(aCommand), flags(uchar(aFlags)),
      amDefault(toBoolean(aFlags & bfDefault)) {
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
    if (!commandEnabled(aCommand)) state |= sfDisabled;
}

TButton::TButton(StreamableInit) : TView(streamableInit) {}

TButton::~TButton() {
    delete[] const_cast<char*>(title);
}

TStreamable* TButton::build() {
    return new TButton(streamableInit);
}

TPalette& TButton::getPalette() const {
    static TPalette palette(cpButton, sizeof(cpButton) - 1);
    return palette;
}

void TButton::draw() {
    drawState(False);
}

// The face takes every row but the last and every column but the first and
// the last; the shadow is drawn on the right edge and along the bottom row.
// Pressed, the face moves one column right and the shadow disappears.
//
// Colours: 1 normal, 2 default, 3 focused, 4 disabled, 5/6/7 the hot key in
// the normal, default and focused states, 8 the shadow.
void TButton::drawState(Boolean down) {
    ushort cButton;
    if (state & sfDisabled)
        cButton = getColor(0x0404);
    else if (state & sfFocused)
        cButton = getColor(0x0703);
    else if (amDefault)
        cButton = getColor(0x0602);
    else
        cButton = getColor(0x0501);
    const ushort cShadow = getColor(8);
    const int s = size.x - 1;
    const int titleRow = size.y / 2 - 1;
    char bottom = ' ';
    TDrawBuffer b;
    for (int y = 0; y <= size.y - 2; ++y) {
        int i;
        b.moveChar(0, ' ', cButton, ushort(size.x));
        b.putAttribute(0, cShadow);
        if (down) {
            b.putAttribute(1, cShadow);
            i = 2;
        } else {
            b.putAttribute(ushort(s), cShadow);
            if (!showMarkers) {
                b.putChar(ushort(s), uchar(y == 0 ? shadows[0] : shadows[1]));
                bottom = shadows[2];
            }
            i = 1;
        }
        if (y == titleRow && title) {
            int l = (flags & bfLeftJust) ? 1 : (s - cstrlen(title) - 1) / 2;
            if (l < 1) l = 1;
            b.moveCStr(ushort(i + l), title, cButton);
            if (showMarkers && !down && (state & sfFocused)) {
                b.putChar(1, uchar(markers[0]));
                b.putChar(ushort(s - 1), uchar(markers[1]));
            }
        }
        writeLine(0, short(y), short(size.x), 1, b);
    }
    if (size.y > 0) {
        b.moveChar(0, ' ', cShadow, 2);
        if (s > 1) b.moveChar(2, bottom, cShadow, ushort(s - 1));
        writeLine(0, short(size.y - 1), short(size.x), 1, b);
    }
}

void TButton::handleEvent(TEvent& event) {
    // Without bfGrabFocus a click presses the button and leaves the focus
    // where it was.
    if (event.what != evMouseDown || (flags & bfGrabFocus)) TView::handleEvent(event);

    switch (event.what) {
    case evMouseDown:
        handleMouse(event);
        break;
    case evKeyDown:
        handleKey(event);
        break;
    case evBroadcast:
        handleBroadcast(event);
        break;
    }
}

void TButton::handleMouse(TEvent& event) {
    if (state & sfDisabled) {
        clearEvent(event);
        return;
    }
    TRect clickRect = getExtent();
    clickRect.a.x++;
    clickRect.b.x--;
    clickRect.b.y--;
    Boolean down = False;
    do {
        const TPoint mouse = makeLocal(event.mouse.where);
        if (down != clickRect.contains(mouse)) {
            down = toBoolean(!down);
            drawState(down);
        }
    } while (mouseEvent(event, evMouseMove));
    if (down) {
        drawState(False);
        press();
    }
    clearEvent(event);
}

void TButton::handleKey(TEvent& event) {
    if (state & sfDisabled) return;
    const char c = title ? char(toupper(uchar(hotKey(title)))) : '\0';
    const ushort key = event.keyDown.keyCode;
    const bool alt = c && key == getAltCode(c);
    const bool plain = c && owner && owner->phase == phPostProcess &&
                       toupper(uchar(event.keyDown.charScan.charCode)) == uchar(c);
    const bool focusedKey =
        (state & sfFocused) && (key == kbEnter || event.keyDown.charScan.charCode == ' ');
    if (alt || plain || focusedKey) {
        clearEvent(event);
        pressAnimated();
    }
}

void TButton::handleBroadcast(TEvent& event) {
    switch (event.message.command) {
    case cmDefault:
        if (amDefault && !(state & sfDisabled)) {
            clearEvent(event);
            pressAnimated();
        }
        break;
    case cmGrabDefault:
    case cmReleaseDefault:
        if (flags & bfDefault) {
            amDefault = toBoolean(event.message.command == cmReleaseDefault);
            drawView();
        }
        break;
    case cmCommandSetChanged: {
        const Boolean disable = toBoolean(!commandEnabled(command));
        if (disable != getState(sfDisabled)) {
            setState(sfDisabled, disable);
            drawView();
        }
        break;
    }
    }
}

// A focused button that is not the default one takes over the default role
// while it has the focus, so that Enter presses it.
void TButton::makeDefault(Boolean enable) {
    if (flags & bfDefault) return;
    if (amDefault == enable) return;
    message(owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
    amDefault = enable;
    drawView();
}

void TButton::setState(ushort aState, Boolean enable) {
    TView::setState(aState, enable);
    if (aState & (sfSelected | sfActive | sfFocused | sfDisabled)) drawView();
    if (aState & sfFocused) makeDefault(enable);
}

void TButton::press() {
    message(owner, evBroadcast, cmRecordHistory, nullptr);
    if (flags & bfBroadcast) {
        message(owner, evBroadcast, command, this);
    } else {
        TEvent posted = commandEvent(command, this);
        putEvent(posted);
    }
}

// Keyboard presses show the button down for a moment, so the user sees which
// one was pressed.
void TButton::pressAnimated() {
    drawState(True);
    delay(animationDelay);
    drawState(False);
    press();
}

void TButton::write(opstream& os) {
    TView::write(os);
    os.writeString(title);
    os << command << flags << ushort(amDefault);
}

void* TButton::read(ipstream& is) {
    TView::read(is);
    delete[] const_cast<char*>(title);
    title = is.readString();
    ushort def = 0;
    is >> command >> flags >> def;
    amDefault = toBoolean(def != 0);
    if (commandEnabled(command))
        state &= ~sfDisabled;
    else
        state |= sfDisabled;
    return this;
}
