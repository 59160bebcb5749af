// TInputLine: a one-line editor with selection, scrolling and a validator.
#include <algorithm>
#include <cstring>
#include <vector>

#include "tv/controls.h"
#include "tv/validate.h"

const char* const TInputLine::name = "TInputLine";
TStreamableClass RInputLine(TInputLine::name, TInputLine::build);

namespace {

const uchar leftArrow = 0x11, rightArrow = 0x10;

bool isWordChar(char c) {
    return c != ' ' && c != '\t';
}

// Bytes of the character at s[pos..len).
int charBytes(const char* s, int pos, int len) {
    return pos < len ? std::max(textChar(s + pos, size_t(len - pos)).bytes, 1) : 0;
}

} // namespace

TInputLine::TInputLine(const TRect& bounds, int aMaxLen, TValidator* aValid)
    : TView(bounds), validator(aValid) {
    // The record (text and terminator) must fit dataSize's 16 bits.
    aMaxLen = std::clamp(aMaxLen, 1, 0xFFFF);
    maxLen = aMaxLen - 1;
    data = new char[aMaxLen];
    data[0] = '\0';
    oldData = new char[aMaxLen];
    oldData[0] = '\0';
    state |= sfCursorVis;
    options |= ofSelectable | ofFirstClick;
}

TInputLine::TInputLine(StreamableInit) : TView(streamableInit) {}

TInputLine::~TInputLine() {
    delete[] data;
    delete[] oldData;
    if (validator) TObject::destroy(validator);
}

void TInputLine::shutDown() {
    if (validator) {
        TObject::destroy(validator);
        validator = nullptr;
    }
    TView::shutDown();
}

TStreamable* TInputLine::build() {
    return new TInputLine(streamableInit);
}

TPalette& TInputLine::getPalette() const {
    static TPalette palette(cpInputLine, sizeof(cpInputLine) - 1);
    return palette;
}

void TInputLine::setValidator(TValidator* aValid) {
    if (validator && validator != aValid) TObject::destroy(validator);
    validator = aValid;
}

// ---------------------------------------------------------------- data transfer

ushort TInputLine::dataSize() {
    ushort size = 0;
    if (validator) size = validator->transfer(data, nullptr, vtDataSize);
    return size ? size : ushort(maxLen + 1);
}

// The record gets the text and zeros up to its full size, never more.
void TInputLine::getData(void* rec) {
    if (!rec) return;
    if (validator && validator->transfer(data, rec, vtGetData) != 0) return;
    const size_t n = textCut(data, strlen(data), size_t(maxLen));
    memcpy(rec, data, n);
    memset(static_cast<char*>(rec) + n, 0, size_t(maxLen) + 1 - n);
}

// Reads at most maxLen bytes from the record, in whole characters; a record
// without a terminator within its size is cut.
//
// A validator that transfers the data itself writes its text into a work
// area rather than into the line, since it does not know how short the line
// is; the line keeps what fits.
void TInputLine::setData(void* rec) {
    if (!rec) return;
    bool transferred = false;
    if (validator) {
        std::vector<char> work(size_t(std::max(maxLen, 255)) + 257, '\0');
        if (validator->transfer(work.data(), rec, vtSetData) != 0) {
            work.back() = '\0';
            const size_t n = textCut(work.data(), strlen(work.data()), size_t(maxLen));
            memcpy(data, work.data(), n);
            data[n] = '\0';
            transferred = true;
        }
    }
    if (!transferred) {
        const char* text = static_cast<const char*>(rec);
        const size_t n = textCut(text, strnlen(text, size_t(maxLen) + 1), size_t(maxLen));
        memcpy(data, rec, n);
        data[n] = '\0';
    }
    selectAll(True);
}

// ---------------------------------------------------------------- drawing

// Colours: 1 passive, 2 focused, 3 the selection, 4 the scroll arrows. The
// text occupies columns 1 .. size.x - 2; the end columns show an arrow when
// there is more text that way. The cursor may rest on the last column when
// it is at the end of the text. Positions are bytes at character starts;
// what they show at is counted in columns.
void TInputLine::draw() {
    const ushort color = getColor((state & sfFocused) ? 2 : 1);
    TDrawBuffer b;
    b.moveChar(0, ' ', color, ushort(size.x));
    const int len = int(strlen(data));
    const int room = size.x - 2;
    if (room > 0 && firstPos < len)
        b.moveBuf(1, data + firstPos, color,
                  ushort(textFit(data + firstPos, size_t(len - firstPos), room)));
    if (canScroll(1)) b.moveChar(ushort(size.x - 1), char(rightArrow), getColor(4), 1);
    if (canScroll(-1)) b.moveChar(0, char(leftArrow), getColor(4), 1);
    auto column = [&](int pos) {
        return pos <= firstPos ? 0 : textWidth(data + firstPos, size_t(pos - firstPos));
    };
    if (state & sfSelected) {
        const int l = column(selStart);
        const int r = std::min(room, column(selEnd));
        const ushort selColor = getColor(3);
        for (int i = l; i < r; ++i)
            b.putAttribute(ushort(i + 1), selColor);
    }
    writeLine(0, 0, short(size.x), 1, b);
    setCursor(column(curPos) + 1, 0);
}

Boolean TInputLine::canScroll(int delta) {
    if (delta < 0) return toBoolean(firstPos > 0);
    if (delta > 0) return toBoolean(textWidth(data + firstPos) + 2 > size.x);
    return False;
}

// The text from firstPos to the cursor fits in the line's room.
void TInputLine::scrollToCursor() {
    if (firstPos > curPos) firstPos = curPos;
    if (firstPos < 0) firstPos = 0;
    const int len = int(strlen(data));
    while (firstPos < curPos && textWidth(data + firstPos, size_t(curPos - firstPos)) > size.x - 2)
        firstPos += charBytes(data, firstPos, len);
}

void TInputLine::selectAll(Boolean enable) {
    selStart = 0;
    selEnd = enable ? int(strlen(data)) : 0;
    curPos = selEnd;
    firstPos = 0;
    scrollToCursor();
    drawView();
}

void TInputLine::setState(ushort aState, Boolean enable) {
    TView::setState(aState, enable);
    if (aState == sfSelected || (aState == sfActive && (state & sfSelected)))
        selectAll(enable);
    else if (aState == sfFocused)
        drawView();
}

// ---------------------------------------------------------------- editing

void TInputLine::deleteSelect() {
    if (selStart < selEnd) {
        const int len = int(strlen(data));
        memmove(data + selStart, data + selEnd, size_t(len - selEnd + 1));
        curPos = selStart;
    }
    selStart = selEnd = 0;
}

void TInputLine::adjustSelectBlock(int anchorPos) {
    selStart = std::min(anchorPos, curPos);
    selEnd = std::max(anchorPos, curPos);
}

void TInputLine::saveState() {
    memcpy(oldData, data, strlen(data) + 1);
    oldCurPos = curPos;
    oldFirstPos = firstPos;
    oldSelStart = selStart;
    oldSelEnd = selEnd;
}

void TInputLine::restoreState() {
    memcpy(data, oldData, strlen(oldData) + 1);
    curPos = oldCurPos;
    firstPos = oldFirstPos;
    selStart = oldSelStart;
    selEnd = oldSelEnd;
}

// The validator works on a copy with room to spare, since it may fill in
// literal characters; what it leaves is cut to maxLen bytes of whole
// characters.
Boolean TInputLine::checkValid(Boolean noAutoFill) {
    if (!validator) return True;
    const int oldLen = int(strlen(data));
    std::vector<char> work(size_t(std::max(maxLen, 255)) + 257, '\0');
    memcpy(work.data(), data, size_t(oldLen) + 1);
    if (!validator->isValidInput(work.data(), noAutoFill)) {
        restoreState();
        return False;
    }
    work.back() = '\0';
    const int newLen = int(textCut(work.data(), strlen(work.data()), size_t(maxLen)));
    memcpy(data, work.data(), size_t(newLen));
    data[newLen] = '\0';
    if (curPos > newLen || (curPos >= oldLen && newLen > oldLen)) curPos = newLen;
    return True;
}

// Applies one key; False when the key is not the line's (Enter, Tab, Esc,
// function keys), which then goes on to the owner.
namespace {

bool isCursorKey(ushort key) {
    return key == kbLeft || key == kbRight || key == kbHome || key == kbEnd || key == kbCtrlLeft ||
           key == kbCtrlRight;
}

// Where a cursor key takes the cursor from pos in text: a character or a
// word to either side, or an end.
int cursorAfter(const char* text, int pos, ushort key) {
    const int len = int(strlen(text));
    switch (key) {
    case kbLeft:
        return int(textPrev(text, size_t(pos)));
    case kbRight:
        return pos + charBytes(text, pos, len);
    case kbHome:
        return 0;
    case kbEnd:
        return len;
    case kbCtrlLeft:
        while (pos > 0 && !isWordChar(text[pos - 1]))
            --pos;
        while (pos > 0 && isWordChar(text[pos - 1]))
            --pos;
        return pos;
    default: // kbCtrlRight
        while (pos < len && isWordChar(text[pos]))
            ++pos;
        while (pos < len && !isWordChar(text[pos]))
            ++pos;
        return pos;
    }
}

} // namespace

Boolean TInputLine::handleKey(TEvent& event) {
    saveState();
    const ushort key = ctrlToArrow(event.keyDown.keyCode);
    if (isCursorKey(key)) {
        moveCursor(key, (event.keyDown.controlKeyState & kbShift) != 0);
        return True;
    }
    if (editKey(key)) return True;
    return typeText(event);
}

void TInputLine::moveCursor(ushort key, bool extendSelection) {
    // The fixed end of the selection: where the cursor was when the
    // selection started.
    const int fixed = selStart == selEnd ? curPos : (curPos == selStart ? selEnd : selStart);
    curPos = cursorAfter(data, curPos, key);
    if (extendSelection)
        adjustSelectBlock(fixed);
    else
        selStart = selEnd = 0;
}

Boolean TInputLine::editKey(ushort key) {
    const int len = int(strlen(data));
    switch (key) {
    case kbBack:
        if (selStart < selEnd) {
            deleteSelect();
        } else if (curPos > 0) {
            const int start = int(textPrev(data, size_t(curPos)));
            memmove(data + start, data + curPos, size_t(len - curPos + 1));
            curPos = start;
            firstPos = std::min(firstPos, start);
            if (firstPos > 0) firstPos = int(textPrev(data, size_t(firstPos)));
        }
        checkValid(True);
        return True;
    case kbDel:
        if (selStart == selEnd && curPos < len) {
            selStart = curPos;
            selEnd = curPos + charBytes(data, curPos, len);
        }
        deleteSelect();
        checkValid(True);
        return True;
    case kbIns:
        setState(sfCursorIns, toBoolean(!(state & sfCursorIns)));
        return True;
    case kbCtrlY:
        data[0] = '\0';
        curPos = firstPos = selStart = selEnd = 0;
        checkValid(True);
        return True;
    default:
        return False;
    }
}

Boolean TInputLine::typeText(TEvent& event) {
    // A typed character, whole: one that does not fit in the record's bytes
    // is refused rather than cut.
    const std::string typed = typedText(event.keyDown);
    if (typed.empty()) return False;
    if (selStart < selEnd)
        deleteSelect();
    else if ((state & sfCursorIns) && curPos < int(strlen(data))) {
        const int n = charBytes(data, curPos, int(strlen(data)));
        memmove(data + curPos, data + curPos + n, strlen(data + curPos + n) + 1);
    }
    const int n = int(strlen(data));
    const int add = int(typed.size());
    if (n + add <= maxLen) {
        memmove(data + curPos + add, data + curPos, size_t(n - curPos + 1));
        memcpy(data + curPos, typed.data(), size_t(add));
        curPos += add;
    }
    checkValid(False);
    return True;
}

int TInputLine::mouseDelta(TEvent& event) {
    const TPoint mouse = makeLocal(event.mouse.where);
    if (mouse.x <= 0) return -1;
    if (mouse.x >= size.x - 1) return 1;
    return 0;
}

// The character start at the pressed column (a press on a wide character's
// right half is before it).
int TInputLine::mousePos(TEvent& event) {
    const TPoint mouse = makeLocal(event.mouse.where);
    const int x = std::max(mouse.x, 1);
    const int len = int(strlen(data));
    const int from = std::clamp(firstPos, 0, len);
    return from + int(textFit(data + from, size_t(len - from), x - 1));
}

// A press on an end arrow scrolls while the button is held; a double click
// selects everything; otherwise the press places the cursor and dragging
// selects from there (scrolling when the mouse leaves the text).
void TInputLine::handleMouse(TEvent& event) {
    const int delta = mouseDelta(event);
    if (delta != 0 && canScroll(delta)) {
        do {
            if (canScroll(delta)) {
                firstPos = delta < 0 ? int(textPrev(data, size_t(firstPos)))
                                     : firstPos + charBytes(data, firstPos, int(strlen(data)));
                drawView();
            }
        } while (mouseEvent(event, evMouseAuto));
    } else if ((event.mouse.eventFlags & meDoubleClick) || event.mouse.doubleClick) {
        selectAll(True);
    } else {
        const int fixed = mousePos(event);
        do {
            if (event.what == evMouseAuto) {
                const int d = mouseDelta(event);
                if (d != 0 && canScroll(d))
                    firstPos = d < 0 ? int(textPrev(data, size_t(firstPos)))
                                     : firstPos + charBytes(data, firstPos, int(strlen(data)));
            }
            curPos = mousePos(event);
            adjustSelectBlock(fixed);
            drawView();
        } while (mouseEvent(event, evMouseMove | evMouseAuto));
    }
    clearEvent(event);
}

void TInputLine::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (!(state & sfSelected)) return;
    if (event.what == evMouseDown) {
        handleMouse(event);
    } else if (event.what == evKeyDown) {
        if (handleKey(event)) {
            scrollToCursor();
            drawView();
            clearEvent(event);
        }
    }
}

// cmValid asks whether the validator itself is sound; cancelling is always
// allowed; anything else (confirming, leaving the line) checks the text.
Boolean TInputLine::valid(ushort cmd) {
    if (validator) {
        if (cmd == cmValid) return toBoolean(validator->status == vsOk);
        if (cmd != cmCancel && !validator->validate(data)) {
            select();
            return False;
        }
    }
    return True;
}

// ---------------------------------------------------------------- streaming

// The text goes out as a 16-bit length and its bytes, so that lines longer
// than a short string keep all of it.
void TInputLine::write(opstream& os) {
    TView::write(os);
    os << maxLen << curPos << firstPos << selStart << selEnd;
    const ushort len = ushort(strlen(data));
    os << len;
    os.writeBytes(data, len);
    os << static_cast<TStreamable*>(validator);
}

void* TInputLine::read(ipstream& is) {
    TView::read(is);
    is >> maxLen >> curPos >> firstPos >> selStart >> selEnd;
    ushort len = 0;
    is >> len;
    // The record (maxLen + 1 bytes) must fit dataSize's 16 bits; anything
    // beyond that, or text longer than the line, is a damaged stream.
    if (maxLen < 0 || maxLen > 0xFFFE || len > maxLen || !is.good()) {
        is.setstate(pstream::failbit);
        maxLen = 0;
        len = 0;
    }
    delete[] data;
    delete[] oldData;
    data = new char[size_t(maxLen) + 1];
    oldData = new char[size_t(maxLen) + 1];
    oldData[0] = '\0';
    is.readBytes(data, len);
    data[is.good() ? len : 0] = '\0';
    const int n = int(strlen(data));
    curPos = std::clamp(curPos, 0, n);
    firstPos = std::clamp(firstPos, 0, n);
    selStart = std::clamp(selStart, 0, n);
    selEnd = std::clamp(selEnd, selStart, n);
    validator = nullptr;
    is >> owned(validator);
    return this;
}
