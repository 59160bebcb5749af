// TColorText: a static text drawn in one of the library's colours.
#pragma once

#include <tv/controls.h>

// Palette of TColorText: colour number n is drawn with index n + 1. Entry 1
// is a plain static text's colour (the owner's 6); 0x91..0x94 are the
// application palette's entries 145..148, which the library's mapping rule
// reaches from inside any window or dialog.
#define cpColorText "\x06\x91\x92\x93\x94"

// Draws like a static text (words wrapped to the width, a line starting with
// the character 3 centred up to the end of its paragraph), and paints every
// cell of the view, blank rows included, in its colour. Colour numbers above
// 4 lie beyond the palette and show the error attribute.
//
//   dialog->insert(new TColorText(TRect(2, 2, 38, 4), "\003Centred in red", 3));
//   dialog->insert(new TColorText(TRect(1, 1, 39, 6), "", 1));  // a coloured panel
class TColorText : public TStaticText {
public:
    // A static text of `aText` in colour number `aColor` (0..4).
    TColorText(const TRect& bounds, const char* aText, ushort aColor);
    ~TColorText() override;

    void draw() override;
    TPalette& getPalette() const override;

    // Colour number 0..4.
    ushort color = 0;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TColorText(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;
};
