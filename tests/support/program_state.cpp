#include "program_state.h"

#include <gtest/gtest.h>

#include <tv/app.h>

namespace apptest {

namespace {

// What the program began with, taken once every static object is built
// (the library installs its rule in one) and before the first test runs.
struct StartState {
    TCommandSet commands;
    ushort appPalette = apColor;
    TView::ColorMapper colorMapper = &TView::standardMapColor;
    TPoint shadowSize{2, 1};
    Boolean showMarkers = False;
};

StartState& startState() {
    static StartState s;
    return s;
}

class TakeStartState : public ::testing::Environment {
public:
    void SetUp() override {
        StartState& s = startState();
        TView::getCommands(s.commands);
        s.appPalette = TProgram::appPalette;
        s.colorMapper = TView::colorMapper;
        s.shadowSize = TView::shadowSize;
        s.showMarkers = TView::showMarkers;
    }
};

[[maybe_unused]] ::testing::Environment* const takeStartState =
    ::testing::AddGlobalTestEnvironment(new TakeStartState);

} // namespace

void resetGlobals() {
    StartState& s = startState();
    TView::setCommands(s.commands);
    TView::commandSetChanged = False;
    TProgram::appPalette = s.appPalette;
    setLowMemory(False);
    TView::colorMapper = s.colorMapper;
    TView::shadowSize = s.shadowSize;
    TView::showMarkers = s.showMarkers;
}

} // namespace apptest
