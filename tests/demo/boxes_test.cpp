// The demonstration's three box styles: title, button, text colour, beep
// and how each box ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "boxes.h"
#include "demo_fixture.h"

namespace {

// Runs the error, information and warning boxes on the fixture's display and compares the drawn
// characters, text attribute, sounds and result with what is expected. A box call returns only
// when its box has ended, so the steps that look at the screen and press keys are queued with
// whenIdle beforehand and run inside the call. A box left without a step has to end by its own
// time-out, measured on the fixture's clock.
class BoxStyles : public DemoFixture {};

TEST_F(BoxStyles, EachStyleHasItsTitleButtonColourAndBeep) {
    struct Case {
        const char* name;
        std::function<int()> show;
        std::string rows; // the box's rows 9-15, columns 18-61
        int textColor;    // TColorText's number, 0 for the dialog's own
        std::vector<unsigned> sounds;
    };
    const Case cases[] = {
        {"error",
         [] { return errorBox("Invalid command line parameter: %s", "FOO"); },
         "░╔═[■]══════════ ! Error ! ══════════════╗░░\n"
         "░║                                       ║░░\n"
         "░║  Invalid command line parameter: FOO  ║░░\n"
         "░║                                       ║░░\n"
         "░║                Cancel ▄               ║░░\n"
         "░║                ▀▀▀▀▀▀▀▀               ║░░\n"
         "░╚═══════════════════════════════════════╝░░",
         errorTextColor,
         {100, 0}},
        {"information",
         [] { return infoBox("The current help context is %u", 7u); },
         "░░░░╔═[■]════ * Information * ════════╗░░░░░\n"
         "░░░░║                                 ║░░░░░\n"
         "░░░░║  The current help context is 7  ║░░░░░\n"
         "░░░░║                                 ║░░░░░\n"
         "░░░░║               OK   ▄            ║░░░░░\n"
         "░░░░║             ▀▀▀▀▀▀▀▀            ║░░░░░\n"
         "░░░░╚═════════════════════════════════╝░░░░░",
         0,
         {}},
        {"warning",
         [] { return warningBox("Not enough memory for this operation."); },
         "╔═[■]═════════ >> Warning << ═════════════╗░\n"
         "║                                         ║░\n"
         "║  Not enough memory for this operation.  ║░\n"
         "║                                         ║░\n"
         "║                 Cancel ▄                ║░\n"
         "║                 ▀▀▀▀▀▀▀▀                ║░\n"
         "╚═════════════════════════════════════════╝░",
         warningTextColor,
         {100, 0}},
    };
    for (const Case& c : cases) {
        // The display keeps adding to its sounds, so the error box's beep would still be listed
        // when the information box expects none.
        display->sounds.clear();
        std::string shown;
        uchar textAttr = 0;
        whenIdle([&] {
            // Column 62 is not read, which leaves the 44 columns of the drawings. A box is 6
            // columns wider than its text: 35 characters of error text make a box of 41.
            shown = rows(9, 15, 18, 62);
            // Row 11 is the text row, two below the top border, and column 40 falls on a letter in
            // all three boxes.
            textAttr = attr(40, 11);
            key(kbEsc);
        });
        EXPECT_EQ(c.show(), cmCancel) << c.name;
        EXPECT_EQ(shown, c.rows) << c.name;
        EXPECT_EQ(display->sounds, c.sounds) << c.name;
        if (c.textColor != 0) {
            EXPECT_EQ(textAttr, TDemoApp::palette(apColor)[144 + c.textColor]) << c.name;
        }
    }
}

TEST_F(BoxStyles, AnErrorBoxClosesItselfAfterItsTimeOutAnInformationBoxWaits) {
    const uint64_t start = clock.ms;
    // No step is queued, so nothing but the time-out can end this box.
    EXPECT_EQ(errorBox("Gone in %d seconds", 5), cmCancel);
    EXPECT_GE(clock.ms - start, 5000u);
    EXPECT_LT(clock.ms - start, 7000u);

    // Still there a minute later.
    whenIdle([&] { clock.advance(60000); });
    // Enter gives cmOK where a time-out gives cmCancel, so the result proves the box was still
    // open.
    whenIdle([&] { key(kbEnter); });
    EXPECT_EQ(infoBoxWith(0x0100, 2, "First %d", 1, "Second %s", "two"), cmOK);
    // With moTimeOut an information box ends unanswered too, and then returns cmCancel.
    EXPECT_EQ(infoBoxWith(moTimeOut, 1, 10, "Message Dialog returned %d", 11), cmCancel);
}

} // namespace
