// Each control's colours reach the application palette through its dialog:
// control palette -> dialog entries 1..32 -> application entries 32..63
// (gray), 64..95 (blue), 96..127 (cyan).
#include "controls_fixture.h"

namespace {

// Checks control colours in two ways: by resolving a control's colour index through its owners,
// and by reading the attribute of a drawn cell. Both results are compared with an entry of the
// application palette. A view has to be inserted in a dialog, and the dialog in the desk top,
// before its colour is looked up, because the mapping climbs from owner to owner.
class PaletteTest : public ControlsTest {};

TEST_F(PaletteTest, ControlsMapThroughTheDialogIntoTheApplicationPalette) {
    struct Case {
        const char* what;
        // A lambda without captures converts to this plain pointer, and the casts give every
        // lambda the same return type, which that conversion needs.
        TView* (*make)();
        ushort color;    // the control's own index
        int dialogEntry; // what it maps to in the dialog palette
    } cases[] = {
        {"static text", [] { return (TView*)new TStaticText(TRect(1, 1, 9, 2), "x"); }, 1, 6},
        {"label normal", [] { return (TView*)new TLabel(TRect(1, 1, 9, 2), "x", nullptr); }, 1, 7},
        {"label lit", [] { return (TView*)new TLabel(TRect(1, 1, 9, 2), "x", nullptr); }, 2, 8},
        {"label hot key", [] { return (TView*)new TLabel(TRect(1, 1, 9, 2), "x", nullptr); }, 3, 9},
        {"button normal", [] { return (TView*)new TButton(TRect(1, 1, 9, 3), "x", cmOK, 0); }, 1,
         10},
        {"button default", [] { return (TView*)new TButton(TRect(1, 1, 9, 3), "x", cmOK, 0); }, 2,
         11},
        {"button focused", [] { return (TView*)new TButton(TRect(1, 1, 9, 3), "x", cmOK, 0); }, 3,
         12},
        {"button disabled", [] { return (TView*)new TButton(TRect(1, 1, 9, 3), "x", cmOK, 0); }, 4,
         13},
        {"button hot key", [] { return (TView*)new TButton(TRect(1, 1, 9, 3), "x", cmOK, 0); }, 5,
         14},
        {"button shadow", [] { return (TView*)new TButton(TRect(1, 1, 9, 3), "x", cmOK, 0); }, 8,
         15},
        {"input line", [] { return (TView*)new TInputLine(TRect(1, 1, 9, 2), 5); }, 1, 19},
        {"input selection", [] { return (TView*)new TInputLine(TRect(1, 1, 9, 2), 5); }, 3, 20},
        {"input arrows", [] { return (TView*)new TInputLine(TRect(1, 1, 9, 2), 5); }, 4, 21},
        {"history arrow", [] { return (TView*)new THistory(TRect(1, 1, 4, 2), nullptr, 1); }, 1,
         22},
        {"history sides", [] { return (TView*)new THistory(TRect(1, 1, 4, 2), nullptr, 1); }, 2,
         23},
    };
    const TPalette& app = TProgram::application->getPalette();
    for (short kind : {dpGrayDialog, dpBlueDialog, dpCyanDialog}) {
        TDialog* d = makeDialog();
        d->palette = kind;
        TProgram::deskTop->insert(d);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in dialog palette " + std::to_string(kind));
            TView* v = c.make();
            d->insert(v);
            // Dialog entries count from 1, hence 31 and not 32. Static text, entry 6, lands on 37
            // in the gray dialog, 69 in the blue and 101 in the cyan.
            const int appEntry = 31 + 32 * kind + c.dialogEntry;
            // getColor maps the two bytes of its argument separately; the index is in the low
            // byte, so only that half of the result counts.
            EXPECT_EQ(v->getColor(c.color) & 0xFF, app[appEntry]);
            TObject::destroy(v);
        }
        TObject::destroy(d);
    }
}

TEST_F(PaletteTest, ButtonFaceShowsItsState) {
    // The attribute of the face follows the button's state: normal, default,
    // focused, disabled.
    TDialog* d = makeDialog();
    auto* line = new TInputLine(TRect(2, 2, 20, 3), 5);
    d->insert(line);
    auto* def = new TButton(TRect(2, 4, 12, 6), "~D~ef", cmOK, bfDefault);
    d->insert(def);
    auto* plain = new TButton(TRect(14, 4, 24, 6), "~P~lain", cmYes, bfNormal);
    d->insert(plain);
    // Has to come before the button is built: its constructor looks up whether the command is
    // enabled, and no event loop runs here to tell it of a later change.
    TView::disableCommand(cmNo);
    auto* off = new TButton(TRect(26, 4, 36, 6), "~O~ff", cmNo, bfNormal);
    d->insert(off);
    TProgram::deskTop->insert(d);
    // With the focus on the input line, no button is focused, so def shows the default colour and
    // plain the normal one.
    line->select();
    const TPalette& app = TProgram::application->getPalette();
    // Gray dialog entries again: 0x29 is 31 + 10, normal; 0x2A is default, 0x2B focused and 0x2C
    // disabled.
    EXPECT_EQ(viewAttr(plain, 1, 0), app[0x29]);
    EXPECT_EQ(viewAttr(def, 1, 0), app[0x2A]);
    EXPECT_EQ(viewAttr(off, 1, 0), app[0x2C]);
    // A focused button takes over the default role, so this one call changes both faces: plain
    // goes to 0x2B and def drops from 0x2A to 0x29.
    plain->select();
    EXPECT_EQ(viewAttr(plain, 1, 0), app[0x2B]);
    EXPECT_EQ(viewAttr(def, 1, 0), app[0x29]); // no longer the default
    TObject::destroy(d);
}

} // namespace
