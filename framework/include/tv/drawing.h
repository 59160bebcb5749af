// Palettes and the draw buffer a view prepares its rows in.
#pragma once

#include "tv/text.h"
#include "tv/types.h"

// Widest view the draw buffer holds; wider terminals are clipped.
const int maxViewWidth = 512;

// A palette: data[0] is the length, entries are data[1..length].
//
//   #define cpMyView "\x06\x07"
//   static TPalette palette(cpMyView, sizeof(cpMyView) - 1);
class TPalette {
public:
    TPalette(const char* d, ushort len);
    TPalette(const TPalette& tp);
    ~TPalette();
    TPalette& operator=(const TPalette& tp);
    uchar& operator[](int index) const { return data[index]; }
    ushort length() const { return data[0]; }

    uchar* data;
};

// One row of cells being prepared for writeLine/writeBuf (see TScreenCell).
// Texts are UTF-8 and take as many cells as they have columns; a wide
// character that does not fit before the buffer's end leaves a blank.
//
//   TDrawBuffer b;
//   b.moveChar(0, ' ', getColor(1), size.x);
//   b.moveCStr(1, "~O~pen", getColor(0x0302));  // ~ toggles to the high attribute
//   writeLine(0, 0, size.x, 1, b);
class TDrawBuffer {
    friend class TView;

public:
    // The move calls write from cell `indent` on and stop at the buffer's end;
    // a character 0 (moveChar) keeps the cells' characters, an attribute 0
    // keeps their attributes. moveChar and putChar take one code page 437
    // byte; moveStr, moveCStr and moveBuf take UTF-8 (moveBuf `count`
    // bytes of it).
    //     b.moveChar(0, 0, getColor(2), size.x);   // recolour only
    //     b.moveStr(2, "Größe:", getColor(1));
    void moveChar(ushort indent, char c, ushort attr, ushort count);
    // Returns the number of cells written.
    ushort moveStr(ushort indent, const char* str, ushort attr);
    // Returns the number of cells written (marks excluded).
    ushort moveCStr(ushort indent, const char* str, ushort attrs);
    void moveBuf(ushort indent, const void* source, ushort attr, ushort count);
    void putAttribute(ushort indent, ushort attr);
    void putChar(ushort indent, ushort c);
    TScreenCell at(ushort indent) const { return data[indent]; }

    TScreenCell data[maxViewWidth];
};
