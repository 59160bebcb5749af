// The message dialog builder's first half: reads an argument list into a
// description (the layout and the dialog are msglayout.cpp's).
#include <cstdio>
#include <cstring>
#include <new>

#include <tv/app.h>

#include "korvane/msgbox.h"

namespace {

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

} // namespace

int msgArgsAsList = 0;

// ---------------------------------------------------------------- reading

short readMsgDescription(MsgDescription& d, const char* title, short lines, short buttons,
                         unsigned options, va_list args) {
    // Outside the contract: no texts below 0, and a code below the last
    // standard one is no button code at all.
    if (lines < 0) lines = 0;
    if (buttons < btYesNoCancel) buttons = btNone;
    if (lines > msgMaxTexts) return meTooManyTexts;
    if (buttons > msgMaxButtons) return meTooManyButtons;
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
    char text[msgMaxTextLength + 2];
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
        if (n < 0 || n > msgMaxTextLength) {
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
