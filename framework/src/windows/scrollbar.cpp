// TScrollBar: arrows, page areas and the indicator, driven by the mouse and
// the keyboard; value changes are broadcast to the owner.
#include <algorithm>
#include <cstring>
#include <span>

#include "tv/windows.h"

// By index: 0 is the arrow at the low end, 1 the arrow at the high end, 2 the page area, 3 the
// indicator and 4 the fill shown when the range is empty.
TScrollChars TScrollBar::vChars = {'\x1E', '\x1F', '\xB1', '\xFE', '\xB2'};
TScrollChars TScrollBar::hChars = {'\x11', '\x10', '\xB1', '\xFE', '\xB2'};

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
    eventMask |= evMouseWheel;
    // A width of one column makes the bar vertical; other methods repeat this test instead of
    // storing the direction.
    if (size.x == 1) {
        growMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
        std::memcpy(chars, vChars, sizeof chars);
    } else {
        growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
        std::memcpy(chars, hChars, sizeof chars);
    }
}

// The characters set here are provisional; read replaces them with the saved ones.
TScrollBar::TScrollBar(StreamableInit) : TView(streamableInit) {
    std::memcpy(chars, vChars, sizeof chars);
}

void TScrollBar::draw() {
    drawPos(getPos());
}

// The position is a parameter so that dragIndicator can show the indicator elsewhere while value
// stays unchanged.
void TScrollBar::drawPos(int pos) {
    const int s = getSize() - 1;
    TDrawBuffer b;
    b.moveChar(0, chars[0], getColor(2), 1);
    // For a bar of 10 cells s is 9: the fill covers cells 1 to 8, between the arrows at 0 and 9.
    // The indicator goes on top, so it is drawn later.
    b.moveChar(1, maxVal == minVal ? chars[4] : chars[2], getColor(1), ushort(s - 1));
    if (maxVal != minVal) b.moveChar(ushort(pos), chars[3], getColor(3), 1);
    b.moveChar(ushort(s), chars[1], getColor(2), 1);
    if (size.x == 1) {
        // A vertical bar: the cells of the buffer run down the column.
        for (int y = 0; y < size.y && y < maxViewWidth; ++y)
            writeBuf(0, short(y), 1, 1, &b.data[y]);
    } else {
        writeLine(0, 0, short(size.x), short(size.y), b);
    }
}

TPalette& TScrollBar::getPalette() const {
    static TPalette palette(cpScrollBar, sizeof(cpScrollBar) - 1);
    return palette;
}

int TScrollBar::getSize() {
    // Two arrows and one cell between them are the least the arithmetic works with, so a shorter
    // bar counts as 3.
    return std::max(3, size.x == 1 ? size.y : size.x);
}

// Scales value to a cell between the arrows, rounding to the nearest. With 12 cells, a range of 0
// to 100 and value 50: span is 9, (50 * 9 + 50) / 100 is 5, plus 1 gives cell 6.
int TScrollBar::getPos() {
    // In 64 bits: the range of two ints may not fit in one.
    const long long range = (long long)maxVal - minVal;
    if (range == 0) return 1;
    const long long span = getSize() - 3;
    return int((((long long)value - minVal) * span + range / 2) / range) + 1;
}

int TScrollBar::partAt(TPoint local) {
    TRect extent = getExtent();
    // One cell of margin on each side, so a pointer slightly off the bar still counts.
    extent.grow(1, 1);
    if (!extent.contains(local)) return -1;
    const int mark = size.x == 1 ? local.y : local.x;
    const int p = getPos();
    const int s = getSize() - 1;
    // Tested before the areas, because the comparisons below would take the indicator's cell for a
    // page area. An empty range shows no indicator, so none can be hit.
    if (mark == p && maxVal != minVal) return sbIndicator;
    int part;
    if (mark < 1)
        part = sbLeftArrow;
    else if (mark < p)
        part = sbPageLeft;
    else if (mark < s)
        part = sbPageRight;
    else
        part = sbRightArrow;
    // The vertical parts follow the horizontal ones by 4, which leaves the two low bits that
    // scrollStep reads unchanged.
    if (size.x == 1) part += 4;
    return part;
}

// The inverse of getPos, also rounded. With 12 cells and 0 to 100, cell 6 gives (5 * 100 + 4) / 9
// = 56, which getPos puts back in cell 6; cells 1 and 10 give exactly 0 and 100.
int TScrollBar::valueAt(int pos) {
    const int span = getSize() - 3;
    if (span <= 0) return minVal;
    const long long range = (long long)maxVal - minVal;
    return int(((long long)(pos - 1) * range + span / 2) / span + minVal);
}

int TScrollBar::steppedValue(int part) {
    // Clamped here, so that a step from near the end of an int cannot wrap.
    const long long v = (long long)value + scrollStep(part);
    return int(std::clamp<long long>(v, minVal, maxVal));
}

namespace {

// What a key does to a scroll bar: a click on one of its parts, or a jump
// to an end (part sbIndicator).
enum class Jump { none, toMin, toMax };
struct ScrollKey {
    ushort key;
    int part;
    Jump jump;
};
const ScrollKey horizontalKeys[] = {
    {kbLeft, sbLeftArrow, Jump::none},    {kbRight, sbRightArrow, Jump::none},
    {kbCtrlLeft, sbPageLeft, Jump::none}, {kbCtrlRight, sbPageRight, Jump::none},
    {kbHome, sbIndicator, Jump::toMin},   {kbEnd, sbIndicator, Jump::toMax},
};
const ScrollKey verticalKeys[] = {
    {kbUp, sbUpArrow, Jump::none},          {kbDown, sbDownArrow, Jump::none},
    {kbPgUp, sbPageUp, Jump::none},         {kbPgDn, sbPageDown, Jump::none},
    {kbCtrlPgUp, sbIndicator, Jump::toMin}, {kbCtrlPgDn, sbIndicator, Jump::toMax},
};

// Null means the key does nothing for a bar of this direction; handleKey then leaves the event for
// others.
const ScrollKey* scrollKey(ushort key, bool horizontal) {
    for (const ScrollKey& k : horizontal ? std::span(horizontalKeys) : std::span(verticalKeys))
        if (k.key == key) return &k;
    return nullptr;
}

} // namespace

void TScrollBar::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    switch (event.what) {
    case evMouseDown:
        handleMouse(event);
        break;
    case evKeyDown:
        handleKey(event);
        break;
    case evMouseWheel:
        handleWheel(event);
        break;
    }
}

// A notch moves three steps of an arrow: up and left back, down and right
// on, whichever way the bar runs.
void TScrollBar::handleWheel(TEvent& event) {
    message(owner, evBroadcast, cmScrollBarClicked, this);
    // With an arrow step of 1, a notch up takes value 10 to 7. The product is made in 64 bits so
    // that a large step cannot overflow.
    const long long step = 3LL * arStep * ((event.mouse.wheel & (mwUp | mwLeft)) ? -1 : 1);
    setValue(int(std::clamp<long long>(value + step, minVal, maxVal)));
    clearEvent(event);
}

void TScrollBar::handleMouse(TEvent& event) {
    message(owner, evBroadcast, cmScrollBarClicked, this);
    const int clickPart = partAt(makeLocal(event.mouse.where));
    if (clickPart < 0) return;
    if (clickPart != sbIndicator)
        stepWhileHeld(event, clickPart);
    else
        dragIndicator(event);
    clearEvent(event);
}

void TScrollBar::stepWhileHeld(TEvent& event, int part) {
    // Step while the button is held over the part it went down on.
    do {
        // The part is looked up again each time: when paging brings the indicator under the
        // pointer, the part differs and the stepping pauses.
        if (partAt(makeLocal(event.mouse.where)) == part) setValue(steppedValue(part));
    } while (mouseEvent(event, evMouseAuto));
}

void TScrollBar::dragIndicator(TEvent& event) {
    // The value follows where the indicator is let go.
    TRect extent = getExtent();
    extent.grow(1, 1);
    const int s = getSize() - 1;
    int pos = getPos();
    bool inside = true;
    do {
        TPoint m = makeLocal(event.mouse.where);
        inside = extent.contains(m);
        if (inside) {
            pos = std::clamp(size.x == 1 ? m.y : m.x, 1, std::max(1, s - 1));
            // Only the picture moves during the drag; value changes, and is broadcast, once at
            // release.
            drawPos(pos);
        }
    } while (mouseEvent(event, evMouseMove));
    // Letting go outside the margin cancels the drag and keeps the old value.
    if (inside) setValue(valueAt(pos));
    // Needed even after setValue, which does not redraw when the value is unchanged; this puts the
    // indicator back where getPos says.
    drawView();
}

void TScrollBar::handleKey(TEvent& event) {
    if (!(state & sfVisible)) return;
    const ScrollKey* k = scrollKey(ctrlToArrow(event.keyDown.keyCode), size.y == 1);
    if (!k) return;
    message(owner, evBroadcast, cmScrollBarClicked, this);
    int target = value;
    if (k->jump == Jump::toMin)
        target = minVal;
    else if (k->jump == Jump::toMax)
        target = maxVal;
    // Entries with sbIndicator are jumps whose target is already set; scrollStep has no step for
    // that part.
    if (k->part != sbIndicator) target = steppedValue(k->part);
    setValue(target);
    clearEvent(event);
}

void TScrollBar::scrollDraw() {
    message(owner, evBroadcast, cmScrollBarChanged, this);
}

// Bit 1 of the part selects the page step over the arrow step, bit 0 the direction: part 2 gives
// -pgStep, part 3 gives +pgStep, and so do 6 and 7.
int TScrollBar::scrollStep(int part) {
    const int step = (part & 2) ? pgStep : arStep;
    return (part & 1) ? step : -step;
}

// The setters all come through here, so clamping, redrawing and broadcasting are decided in one
// place.
void TScrollBar::setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) {
    // Must come before the clamp, which requires a minimum no greater than the maximum.
    if (aMax < aMin) aMax = aMin;
    aValue = std::clamp(aValue, aMin, aMax);
    const int oldValue = value;
    pgStep = aPgStep;
    arStep = aArStep;
    // New steps alone change nothing on screen, so they are stored without a redraw.
    if (oldValue != aValue || minVal != aMin || maxVal != aMax) {
        value = aValue;
        minVal = aMin;
        maxVal = aMax;
        drawView();
        // Sent after the fields are stored, so a receiver reads the new state. Narrowing the range
        // counts too: value 80 with a new range of 0 to 50 becomes 50 and is broadcast.
        if (oldValue != aValue) scrollDraw();
    }
}

void TScrollBar::setRange(int aMin, int aMax) {
    setParams(value, aMin, aMax, pgStep, arStep);
}

void TScrollBar::setStep(int aPgStep, int aArStep) {
    setParams(value, minVal, maxVal, aPgStep, aArStep);
}

void TScrollBar::setValue(int aValue) {
    setParams(aValue, minVal, maxVal, pgStep, arStep);
}

void TScrollBar::write(opstream& os) {
    TView::write(os);
    os << value << minVal << maxVal << pgStep << arStep;
    os.writeBytes(chars, sizeof chars);
}

// The fields come back in the order write put them out, and are stored directly, with no clamping,
// redraw or broadcast.
void* TScrollBar::read(ipstream& is) {
    TView::read(is);
    is >> value >> minVal >> maxVal >> pgStep >> arStep;
    is.readBytes(chars, sizeof chars);
    return this;
}

const char* const TScrollBar::name = "TScrollBar";
TStreamable* TScrollBar::build() {
    return new TScrollBar(streamableInit);
}
TStreamableClass RScrollBar(TScrollBar::name, TScrollBar::build);
