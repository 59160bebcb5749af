// The message dialog builder: reads the argument list into a description,
// then lays the dialog out against the screen's size.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include <tv/app.h>
#include <tv/controls.h>
#include <tv/platform.h>
#include <tv/validate.h>

#include "korvane/colortext.h"
#include "korvane/msgdialog.h"
#include "korvane/msginputline.h"

namespace {

const int maxTexts = 16;
const int maxButtons = 20;
const int maxTextLength = 254;

// The cursor of a variable argument list, passed by reference so that every
// reader advances the same list.
struct ArgCursor {
    va_list ap;
    short count = 0; // arguments taken, as the status of a success counts them

    int takeInt() {
        ++count;
        return va_arg(ap, int);
    }
    // 16 bits of an argument promoted to int.
    short takeShort() { return short(takeInt()); }
    template <class T> T* takePointer() {
        ++count;
        return va_arg(ap, T*);
    }
};

// ---------------------------------------------------------------- format scan

// Steps the cursor over exactly the arguments the C library's printf takes
// for `format`: '*' widths and precisions take an int; the conversion takes
// the type its length modifier names. A conversion the library does not know
// is printed as it stands and takes nothing, as is one cut off by the end of
// the string. True when the format ends inside a conversion.
bool skipFormatArguments(const char* format, ArgCursor& args) {
    enum Size { plain, charSize, shortSize, longSize, longLongSize, longDouble };
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') continue;
        Size size = plain;
        for (++p; *p != '\0'; ++p) {
            const char c = *p;
            if (std::strchr("-+ #0'I.123456789", c)) continue;
            if (c == '*') {
                args.takeInt();
                continue;
            }
            if (c == 'h') {
                size = size == shortSize ? charSize : shortSize;
                continue;
            }
            if (c == 'l') {
                size = size == longSize ? longLongSize : longSize;
                continue;
            }
            if (c == 'q' || c == 'j' || c == 'z' || c == 't') {
                size = longLongSize; // all 64 bits here, as long long is
                continue;
            }
            if (c == 'L') {
                size = longDouble;
                continue;
            }
            break;
        }
        const char conversion = *p;
        if (conversion == '\0') return true;
        // b and B: this C library prints unsigned numbers in binary.
        if (std::strchr("diouxXbBcC", conversion)) {
            ++args.count;
            if ((size == longSize || size == longLongSize || size == longDouble) &&
                conversion != 'c' && conversion != 'C')
                (void)va_arg(args.ap, long long);
            else
                (void)va_arg(args.ap, int); // char, short and wint_t come as int
        } else if (std::strchr("eEfFgGaA", conversion)) {
            ++args.count;
            if (size == longDouble)
                (void)va_arg(args.ap, long double);
            else
                (void)va_arg(args.ap, double);
        } else if (std::strchr("sSpn", conversion)) {
            args.takePointer<void>();
        }
        // '%', 'm' and anything else take nothing.
    }
    return false;
}

// ---------------------------------------------------------------- measuring

// The rows a text needs in a block at most W - 9 wide, widening the block
// (textWidth) as its longest line requires. Columns are counted: a wide
// character takes two, a mark none. Character 3, the centring mark, takes
// no column.
int measureText(const char* s, int screenWidth, int& textWidth) {
    const int limit = screenWidth - 9;
    int rows = 1;
    int col = -1, lastSpace = 0;
    const size_t len = std::strlen(s);
    for (size_t i = 0; i < len;) {
        const char* p = s + i;
        const TTextChar c = textChar(p, len - i);
        i += size_t(std::max(c.bytes, 1));
        if (*p != '\003') col += c.width;
        if (*p == ' ') lastSpace = col;
        if (col > limit) {
            if (lastSpace != 0) {
                col -= lastSpace;
                textWidth = std::max(textWidth, lastSpace);
                lastSpace = 0;
            } else {
                textWidth = std::max(textWidth, limit);
                col -= limit;
            }
            ++rows;
        }
        if (*p == '\n') {
            col = -1;
            if (i < len) ++rows;
        }
        if (col >= textWidth) textWidth = col + 1;
    }
    return rows;
}

// Columns of a label without its '~' marks.
int visibleLength(const char* label) {
    return cstrlen(label);
}

// Views made without throwing: one that cannot be made is left out.
template <class V, class... Args> V* make(Args&&... args) {
    return new (std::nothrow) V(std::forward<Args>(args)...);
}

// Ends a build that failed after the dialog was made: a validator still
// with its input line goes back to the caller, as the contract says.
void discardDialog(TMsgDialog* dialog, TMsgInputLine* line) {
    if (line) line->validator = nullptr;
    TObject::destroy(dialog);
}

} // namespace

int msgSoundOff = 0;
int msgArgsAsList = 0;

// ---------------------------------------------------------------- reading

short readMsgDescription(MsgDescription& d, const char* title, short lines, short buttons,
                         unsigned options, va_list args) {
    // Outside the contract: no texts below 0, and a code below the last
    // standard one is no button code at all.
    if (lines < 0) lines = 0;
    if (buttons < btYesNoCancel) buttons = btNone;
    if (lines > maxTexts) return meTooManyTexts;
    if (buttons > maxButtons) return meTooManyButtons;
    if (lowMemory()) return meLowMemory;

    d = MsgDescription{};
    d.title = title;
    d.buttons = buttons;
    d.options = ushort(options);

    ArgCursor cursor;
    va_copy(cursor.ap, args);
    if (options & moTimeOut) d.timeOut = cursor.takeShort();
    if (options & moBeep) {
        d.beepDuration = cursor.takeShort();
        d.beepFrequency = cursor.takeShort();
    }
    if (options & moInputMask) {
        d.inputLength = cursor.takeShort();
        if (options & moHistory) d.historyId = cursor.takeShort();
        if (options & moValidator) d.validator = cursor.takePointer<TValidator>();
        if (options & moPassword) d.historyId = 0;
    }

    short status = 0;
    char text[maxTextLength + 2];
    for (int i = 0; i < lines && status == 0; ++i) {
        const char* format = cursor.takePointer<const char>();
        if (format == nullptr) format = "";
        va_list copy;
        va_copy(copy, cursor.ap);
        text[0] = '\0';
        // The length the whole text would have, not what fitted.
        int n = vsnprintf(text, sizeof text, format, copy);
        va_end(copy);
        text[sizeof text - 1] = '\0';
        const bool cutShort = skipFormatArguments(format, cursor);
        // The C library refuses a format that ends inside a conversion; the
        // text is then what it printed before it.
        if (n < 0 && cutShort) n = int(strlen(text));
        if (n < 0 || n > maxTextLength) {
            status = meTextTooLong;
            break;
        }
        d.texts.emplace_back(text, size_t(n));
    }
    if (status == 0 && buttons > 0) {
        for (int i = 0; i < buttons; ++i) {
            MsgButton b;
            b.label = cursor.takePointer<const char>();
            b.command = ushort(cursor.takeInt());
            b.flags = ushort(cursor.takeInt());
            d.userButtons.push_back(b);
        }
    }
    d.argumentCount = cursor.count;
    if (status == 0 && (options & moHelpCtx)) d.helpCtx = ushort(va_arg(cursor.ap, int));
    va_end(cursor.ap);
    if (status != 0) d.texts.clear();
    return status;
}

// ---------------------------------------------------------------- layout

TMsgDialog* buildMsgDialog(const MsgDescription& d, short& status) {
    const int W = TScreen::screenWidth, H = TScreen::screenHeight;
    const int lines = int(d.texts.size());
    int code = d.buttons < btYesNoCancel ? btNone : d.buttons;
    if (lines > maxTexts) return status = meTooManyTexts, nullptr;
    if (code > maxButtons) return status = meTooManyButtons, nullptr;
    if (lowMemory()) return status = meLowMemory, nullptr;
    // Without an application there is neither a screen to measure against
    // nor anyone to hand the dialog to.
    if (TProgram::application == nullptr) return status = meNotValid, nullptr;

    // Texts: their rows, and the width of the block they make.
    int rows = lines, textWidth = 0;
    int textRows[maxTexts];
    for (int i = 0; i < lines; ++i) {
        if (d.texts[i].size() > size_t(maxTextLength)) return status = meTextTooLong, nullptr;
        textRows[i] = measureText(d.texts[i].c_str(), W, textWidth);
        rows += textRows[i] - 1;
    }
    int width = textWidth;
    const int bgTop = 1;
    int bgBottom = rows + 2;

    const char* title = d.title;
    const int titleLength = ::textWidth(title); // columns
    width = std::max(width, titleLength + 6);

    const int inputLength = d.inputLength > 0 ? d.inputLength : 0;
    const bool password = (d.options & moPassword) != 0;
    const int historyId = password ? 0 : d.historyId;
    int inputWidth = 0;
    if (inputLength > 0) {
        inputWidth = std::min(inputLength + 3 + (historyId ? 3 : 0), W - 9);
        rows += 2;
        width = std::max(width, inputWidth);
    }
    if (!(W - 1 > width + 6)) return status = meTooWide, nullptr;

    // The buttons, standard ones first.
    MsgButton table[maxButtons + 1];
    int count = 0, maxLabel = 0;
    auto add = [&](const char* label, ushort command, ushort flags) {
        table[count++] = MsgButton{label, command, flags};
        maxLabel = 6;
    };
    bool noButtons = false;
    if (code == btOK || code == btOKCancel ||
        (code == btNone && (d.timeOut == 0 || inputLength > 0))) {
        add("O~K~", cmOK, bfDefault);
        if (code == btNone) code = btOK;
    }
    if (code == btNone) {
        // Only a time-out closes it: the coloured area takes the row that
        // the buttons would have had.
        ++bgBottom;
        noButtons = true;
    }
    if (code == btCancel || code == btOKCancel) add("~C~ancel", cmCancel, bfNormal);
    if (code == btYesNo || code == btYesNoCancel) {
        add("~Y~es", cmYes, bfDefault);
        add("~N~o", cmNo, bfNormal);
        if (code == btYesNoCancel) add("~C~ancel", cmCancel, bfNormal);
    }
    if (code > 0) {
        const int n = std::min(int(code), int(d.userButtons.size()));
        for (int i = 0; i < n; ++i) {
            MsgButton b = d.userButtons[size_t(i)];
            // A null label would end the table: it counts as an empty one.
            if (b.label == nullptr) b.label = "";
            table[count++] = b;
            maxLabel = std::max(maxLabel, visibleLength(b.label));
        }
    }
    table[count] = MsgButton{nullptr, 0, 0};

    const int btnW = std::max(maxLabel, 6) + 4;
    int rowW = btnW * count;
    while (rowW > 0 && W - 1 <= rowW + 4)
        rowW -= btnW;
    width = std::max(width, rowW);
    if (count > 0 && rowW < btnW) return status = meButtonsTooWide, nullptr;

    for (int i = 0, x = 0; i < count; ++i) {
        if (x < rowW) {
            x += btnW;
        } else {
            x = btnW;
            rows += 2;
        }
    }
    rows += count == 0 ? 4 : lines == 0 ? 5 : 6;
    if (H - 2 < rows) return status = meTooTall, nullptr;

    TMsgDialog* dialog = make<TMsgDialog>(TRect(0, 0, width + 6, rows), title, d.timeOut,
                                          d.beepDuration, d.beepFrequency, table);
    if (dialog == nullptr) return status = meLowMemory, nullptr;
    TMsgInputLine* line = nullptr;
    try {
        if (!(d.options & moExplode)) dialog->explodeState = 0;
        if (noButtons) dialog->flags &= uchar(~(wfMove | wfClose));
        dialog->options |= ofCentered;
        if (d.options & moHelpCtx) dialog->helpCtx = d.helpCtx;

        const ushort color = ushort((d.options & moColorMask) >> 8);
        int x0 = (width - textWidth) / 2 + 3;
        if (lines > 0)
            dialog->insert(make<TColorText>(TRect(1, bgTop, width + 5, bgBottom), "", color));
        int y = 2;
        for (int i = 0; i < lines; ++i) {
            dialog->insert(make<TColorText>(TRect(x0, y, x0 + textWidth, y + textRows[i]),
                                            d.texts[size_t(i)].c_str(), color));
            y += textRows[i];
        }
        if (lines > 0) ++y;

        if (inputLength > 0) {
            x0 = (width - inputWidth) / 2 + 3 + (historyId && (inputLength & 1) ? 1 : 0);
            const int lineEnd = x0 + inputWidth - (historyId ? 3 : 0);
            line = make<TMsgInputLine>(TRect(x0, y, lineEnd, y + 1), inputLength, d.validator,
                                       short(password ? 1 : 0));
            if (line == nullptr) {
                // The line that would have owned the validator is not there.
                if (d.validator) TObject::destroy(d.validator);
            } else {
                dialog->insert(line);
                if (historyId)
                    dialog->insert(
                        make<THistory>(TRect(x0 + inputWidth - 3, y, x0 + inputWidth, y + 1), line,
                                       ushort(historyId)));
            }
            y += 2;
        }

        x0 = (width - rowW) / 2 + 3;
        int x = x0;
        for (int i = 0; i < count; ++i) {
            dialog->insert(make<TButton>(TRect(x, y, x + btnW, y + 2), table[i].label,
                                         table[i].command, table[i].flags));
            x += btnW;
            if (x + btnW > width + 4) {
                const int rest = (count - i - 1) * btnW;
                if (rest < rowW) x0 = (width - rest) / 2 + 3;
                x = x0;
                y += 2;
            }
        }
        if (count > 0) dialog->selectNext(False);
    } catch (const std::bad_alloc&) {
        discardDialog(dialog, line);
        return status = meLowMemory, nullptr;
    }

    if (TProgram::application->validView(dialog) == nullptr) return status = meNotValid, nullptr;
    status = d.argumentCount;
    return dialog;
}

// ---------------------------------------------------------------- the variadic forms

TMsgDialog* vbuildMsgDialog(const char* title, short lines, short buttons, short& status,
                            unsigned options, va_list args) {
    try {
        MsgDescription d;
        status = readMsgDescription(d, title, lines, buttons, options, args);
        if (status != 0) return nullptr;
        return buildMsgDialog(d, status);
    } catch (const std::bad_alloc&) {
        status = meLowMemory;
        return nullptr;
    }
}

TMsgDialog* buildMsgDialog(const char* title, short lines, short buttons, short& status,
                           unsigned options, ...) {
    va_list ap;
    va_start(ap, options);
    TMsgDialog* d = vbuildMsgDialog(title, lines, buttons, status, options, ap);
    va_end(ap);
    return d;
}

TMsgDialog* buildMsgDialog(const char* title, short lines, short buttons, int& status,
                           unsigned options, ...) {
    va_list ap;
    va_start(ap, options);
    short shortStatus = 0;
    TMsgDialog* d = vbuildMsgDialog(title, lines, buttons, shortStatus, options, ap);
    va_end(ap);
    status = shortStatus;
    return d;
}
