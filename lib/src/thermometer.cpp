// TThermometer: layout, fill, drawing, data transfer, streaming, and the
// protocol that starts its process.
#include "korvane/thermometer.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <tv/stddlg.h>
#include <tv/streams.h>

// Draws a progress bar with an optional title, message line and box, and runs a caller's process
// when a chosen broadcast arrives. layOut turns the flag bits into row numbers and a margin,
// setValue scales the current value to a count of filled columns, and draw paints from those
// stored results. The process runs inside handleEvent and is handed the owner and this view,
// through which it can report its progress. Record transfer lays the view out again from the
// record's flags, while streaming stores the layout as it stands.
const char* const TThermometer::name = "TThermometer";

namespace {

// The box's characters (code page 437 single lines).
const char boxTopLeft = '\xDA', boxTopRight = '\xBF', boxBottomLeft = '\xC0',
           boxBottomRight = '\xD9', boxHorizontal = '\xC4', boxVertical = '\xB3';

// Normal colour in the low byte (owner's entry 6), highlight in the high
// byte (entry 8).
const ushort thermColors = 0x0806;

// A fill character of 0 would leave the cell's character as it was.
char shown(char fill) {
    return fill == 0 ? ' ' : fill;
}

// Both sides must hold thermTextSize bytes, as the whole field is copied whatever the text's
// length. The forced last byte ends a text that fills its field without a terminator.
void copyText(char* to, const char* from) {
    std::memcpy(to, from, thermTextSize);
    to[thermTextSize - 1] = '\0';
}

// Record fields are copied byte-wise: the record may sit at any address.
template <class T> void putField(void* rec, size_t offset, const T& value) {
    std::memcpy(static_cast<char*>(rec) + offset, &value, sizeof value);
}

} // namespace

TThermometer::TThermometer(const TRect& bounds, TThermProc aProcess, uint32_t aTotal, ushort aFlags,
                           char aBackgroundChar, char aForegroundChar, ushort aCommand)
    : TView(bounds), total(aTotal), process(aProcess), command(aCommand), flags(aFlags),
      backgroundChar(aBackgroundChar), foregroundChar(aForegroundChar) {
    options &= ~ofSelectable;
    // A plain TView's mask leaves broadcasts out, so without this bit the starting command would
    // not reach handleEvent.
    eventMask |= evBroadcast;
    layOut();
}

TThermometer::TThermometer(StreamableInit) : TView(streamableInit) {}

TThermometer::~TThermometer() = default;

TStreamable* TThermometer::build() {
    return new TThermometer(streamableInit);
}

// Rows are handed out from the top, so the order of the tests matters. Title, frame and message
// below give title row 0, frame rows 1 to 3, bar row 2 and message row 2 + 1 + 1 = 4. With the
// message above instead, it takes row 1, the frame starts at row 2 and the bar is on row 3.
void TThermometer::layOut() {
    filled = margin = barRow = frameRow = messageRow = 0;
    if (flags & tfTitle) {
        ++barRow;
        ++frameRow;
        ++messageRow;
        flags |= tfTitleChanged;
    }
    if (flags & tfFrame) {
        ++margin;
        ++barRow;
    }
    if (flags & (tfMessage | tfMessageAbove)) {
        if (flags & tfMessageAbove) {
            // draw and setMessage test tfMessage alone, so the above variant must set it too.
            flags |= tfMessage;
            ++barRow;
            ++frameRow;
        } else {
            messageRow = short(barRow + 1 + ((flags & tfFrame) ? 1 : 0));
        }
        flags |= tfMessageChanged;
    }
}

int TThermometer::barLeft() const {
    // A margin read from a damaged stream may be wider than the view.
    return std::clamp<int>(margin, 0, std::max(0, size.x / 2));
}

int TThermometer::barWidth() const {
    // A margin of 1 in a view 20 columns wide leaves 18. A margin of 40 there is held to 10, which
    // leaves 0 and not a negative width.
    return std::max(0, size.x - 2 * barLeft());
}

// A value above total raises total with it, so the fill never exceeds the bar: 150 of 100 becomes
// 150 of 150. After that step total is 0 only when the value is 0 too, and the division is
// skipped.
void TThermometer::setValue(uint32_t value) {
    current = value;
    if (current > total) total = current;
    // The cast truncates, and the 0.01 lifts a product that rounding left just under a whole
    // column. 25 of 100 on 40 columns gives 10.01, so 10.
    if (total != 0) filled = short(double(current) / double(total) * double(barWidth()) + 0.01);
    drawView();
}

void TThermometer::setMessage(const char* format, ...) {
    // Emptied first, so a null format clears the message. For the same reason messageText must not
    // be passed as an argument.
    messageText[0] = '\0';
    if (format) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(messageText, sizeof messageText, format, args);
        va_end(args);
    }
    if (flags & tfMessage) flags |= tfMessageChanged;
    drawView();
}

// The title is centred by storing leading blanks in titleText, computed from the width at the time
// of the call. In 20 columns "~C~opy" shows 4, so it gets 8 blanks although its length is 6.
void TThermometer::setTitle(const char* format, ...) {
    char work[thermTextSize] = "";
    if (format) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(work, sizeof work, format, args);
        va_end(args);
    }
    const int length = int(std::strlen(work));
    const int visible = cstrlen(work); // columns, without the '~' marks
    int pad = visible < size.x ? (size.x - visible) / 2 : 0;
    // A view wider than the field leaves less room for the centring blanks,
    // never for the text.
    pad = std::min(pad, thermTextSize - 1 - length);
    std::memset(titleText, ' ', size_t(pad));
    std::memcpy(titleText + pad, work, size_t(length) + 1);
    if (flags & tfTitle) flags |= tfTitleChanged;
    drawView();
}

void TThermometer::drawTextLine(short row, const char* text, ushort colors) {
    TDrawBuffer b;
    // Blanks across the full width wipe what a longer earlier text left on the row.
    b.moveChar(0, ' ', colors & 0xFF, ushort(size.x));
    b.moveCStr(0, text, colors);
    writeLine(0, row, short(size.x), 1, b);
}

void TThermometer::draw() {
    const ushort colors = getColor(thermColors);
    if (flags & tfTitle) {
        drawTextLine(0, titleText, colors);
        flags &= ~tfTitleChanged;
    }
    if (flags & tfMessage) {
        drawTextLine(messageRow, messageText, colors);
        flags &= ~tfMessageChanged;
    }
    // The box is painted whenever the layout is framed (a margin), not only
    // while tfFrame asks for its first drawing: a full redraw of the owner
    // starts from nothing.
    if ((flags & tfFrame) || margin > 0) drawFrame();

    const int width = barWidth();
    const int full = std::clamp<int>(filled, 0, width);
    TDrawBuffer b;
    b.moveChar(0, shown(foregroundChar), colors & 0xFF, ushort(full));
    b.moveChar(ushort(full), shown(backgroundChar), colors & 0xFF, ushort(width - full));
    writeLine(short(barLeft()), barRow, short(width), 1, b);
}

void TThermometer::drawFrame() {
    const uchar normal = uchar(getColor(thermColors) & 0xFF);
    const short w = short(size.x);
    if (w > 0) {
        TDrawBuffer b;
        b.moveChar(0, boxHorizontal, normal, ushort(w));
        b.putChar(0, uchar(boxTopLeft));
        b.putChar(ushort(w - 1), uchar(boxTopRight));
        writeLine(0, frameRow, w, 1, b);
        // The buffer still holds the top edge, so only its two corners are replaced for the bottom
        // one.
        b.putChar(0, uchar(boxBottomLeft));
        b.putChar(ushort(w - 1), uchar(boxBottomRight));
        writeLine(0, short(frameRow + 2), w, 1, b);
        // The middle row's inner cells are the bar's.
        b.moveChar(0, boxVertical, normal, 1);
        writeLine(0, short(frameRow + 1), 1, 1, b);
        writeLine(short(w - 1), short(frameRow + 1), 1, 1, b);
    }
    flags &= ~tfFrame;
}

void TThermometer::reset() {
    setValue(0);
}

void TThermometer::handleEvent(TEvent& event) {
    if (event.what == evBroadcast && event.message.command == command) {
        // Cleared before the process runs, so the event counts as handled and the TView call at
        // the end finds nothing to do.
        clearEvent(event);
        // A second start from inside the running process is dropped.
        if (!running) {
            // The process runs to its end within this call, and members are used after it returns,
            // so it must not destroy the view.
            running = true;
            if (process)
                process(owner, this);
            else
                messageBox("No process is attached to this TThermometer!",
                           mfError | mfCancelButton);
            running = false;
            if (flags & tfOKWhenDone)
                message(owner, evCommand, cmOK, this);
            else
                reset();
        }
    }
    TView::handleEvent(event);
}

ushort TThermometer::dataSize() {
    return sizeof(TThermometerRec);
}

// The three keep fields are not written: they steer setData and stay as the caller left them.
void TThermometer::getData(void* rec) {
    if (!rec) return;
    putField(rec, offsetof(TThermometerRec, process), process);
    std::memcpy(static_cast<char*>(rec) + offsetof(TThermometerRec, titleText), titleText,
                thermTextSize);
    std::memcpy(static_cast<char*>(rec) + offsetof(TThermometerRec, messageText), messageText,
                thermTextSize);
    putField(rec, offsetof(TThermometerRec, total), total);
    putField(rec, offsetof(TThermometerRec, current), current);
    putField(rec, offsetof(TThermometerRec, flags), flags);
    putField(rec, offsetof(TThermometerRec, backgroundChar), backgroundChar);
    putField(rec, offsetof(TThermometerRec, foregroundChar), foregroundChar);
    putField(rec, offsetof(TThermometerRec, command), command);
}

void TThermometer::setData(void* rec) {
    if (!rec) return;
    TThermometerRec r;
    // The local copy gives aligned access to a record that may lie at any address.
    std::memcpy(&r, rec, sizeof r);
    process = r.process;
    if (!r.keepTexts) {
        copyText(titleText, r.titleText);
        copyText(messageText, r.messageText);
    }
    if (!r.keepValues) {
        total = r.total;
        current = r.current;
    }
    // Leaving here keeps the flags, characters, command and computed rows together; layOut must
    // run only after new flags are in.
    if (r.keepLayout) return;
    flags = r.flags;
    backgroundChar = r.backgroundChar;
    foregroundChar = r.foregroundChar;
    command = r.command;
    layOut();
}

// The order and widths must match read exactly. The process is left out, as a function's address
// means nothing to another run.
void TThermometer::write(opstream& os) {
    TView::write(os);
    os.writeString(messageText);
    os.writeString(titleText);
    os << flags << uchar(backgroundChar) << uchar(foregroundChar) << command;
    os.writeLong(total);
    os.writeLong(current);
    os << filled << margin << barRow << frameRow << messageRow;
}

void* TThermometer::read(ipstream& is) {
    TView::read(is);
    is.readString(messageText, sizeof messageText);
    is.readString(titleText, sizeof titleText);
    uchar background = 0, foreground = 0;
    is >> flags >> background >> foreground >> command;
    backgroundChar = char(background);
    foregroundChar = char(foreground);
    total = is.readLong();
    current = is.readLong();
    // Taken as stored; draw keeps whatever they say inside the view.
    is >> filled >> margin >> barRow >> frameRow >> messageRow;
    // A loaded view has no process until one is attached again.
    process = nullptr;
    running = false;
    return this;
}

TStreamableClass RThermometer(TThermometer::name, TThermometer::build);
