// The dispatcher: its table, what it leaves alone, and the window commands.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <tv/windows.h>

#include "demo_fixture.h"
#include "dispatch.h"

namespace {

class Dispatch : public DemoFixture {};

TEST_F(Dispatch, TableListsEachCommandOnceAndLeavesOthersUncleared) {
    std::set<ushort> seen;
    for (int i = 0; i < commandTableSize; ++i) {
        EXPECT_TRUE(seen.insert(commandTable[i].command).second)
            << "command " << commandTable[i].command << " listed twice";
        EXPECT_NE(commandTable[i].run, nullptr);
    }
    // The window commands, the shell and the demonstration's own 100-127,
    // all but the button menu's closing result, which is never dispatched.
    std::set<ushort> wanted = {cmTile, cmCascade, cmDosShell, cmCloseAll};
    for (ushort c = cmAbout; c <= cmUserScreen; ++c)
        wanted.insert(c);
    for (ushort c = cmParamDemo; c <= cmBarDemo; ++c)
        if (c != cmCloseButtonMenu) wanted.insert(c);
    EXPECT_EQ(seen, wanted);

    // Commands outside the table: the parameter demonstration's buttons,
    // the button menu's close result, the framework's own.
    for (ushort cmd : {ushort(501), ushort(515), cmCloseButtonMenu, cmOK}) {
        SCOPED_TRACE(cmd);
        TEvent e = dispatch(cmd);
        EXPECT_EQ(e.what, evCommand);
        EXPECT_EQ(e.message.command, cmd);
    }
    EXPECT_FALSE(app->eventAvail());
}

TEST_F(Dispatch, TileAndCascadeUseTheWholeDeskTop) {
    TWindow* a = openWindow();
    TWindow* b = openWindow(TRect(10, 5, 50, 15));
    const TRect desk = TProgram::deskTop->getExtent();

    EXPECT_EQ(dispatch(cmTile).what, evNothing);
    // Together the two cover it.
    TRect both = a->getBounds();
    both.Union(b->getBounds());
    EXPECT_EQ(both, desk);
    TRect overlap = a->getBounds();
    EXPECT_TRUE(overlap.intersect(b->getBounds()).isEmpty());

    EXPECT_EQ(dispatch(cmCascade).what, evNothing);
    // The front window ends lowest, reaching the desk top's corner.
    EXPECT_EQ(b->getBounds().b, desk.b);
    EXPECT_EQ(a->getBounds().a, desk.a);
}

TEST_F(Dispatch, LowMemoryAbandonsTheCommandsThatValidateTheirView) {
    // The colour dialog, the text dialog and both exploding windows go
    // through validView: with memory short, the warning shows and nothing
    // else does.
    for (ushort cmd : {cmColors, cmChangeText, cmExplodeDemo, cmExplodeResource}) {
        SCOPED_TRACE(cmd);
        std::string warned;
        std::string title;
        whenIdle([&] {
            warned = rows(0, 24);
            if (auto* box = dynamic_cast<TWindow*>(apptest::innermostModal(app)))
                title = box->title ? box->title : "";
            key(kbEsc);
        });
        setLowMemory(True);
        command(cmd);
        runUntilIdle();
        EXPECT_NE(warned.find("Not enough memory for this operation."), std::string::npos)
            << warned;
        EXPECT_EQ(title, ">> Warning <<");
        EXPECT_EQ(TProgram::deskTop->current, parked) << "no window was added";
        script.steps.clear();
        script.nextStep = 0;
    }
}

} // namespace
