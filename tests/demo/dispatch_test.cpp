// The dispatcher: its table, what it leaves alone, and the window commands.
#include <gtest/gtest.h>

#include <set>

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
    EXPECT_EQ(seen.count(cmCloseButtonMenu), 0u) << "only a button's result";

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

} // namespace
