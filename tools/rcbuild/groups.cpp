// The one list of key groups. A new group: a function in its own file,
// declared and listed here.
#include "rcbuild.h"

void putTestDialog(ResourceWriter& w);
void putDemoMenuBar(ResourceWriter& w);
void putDemoStatusLine(ResourceWriter& w);
void putExpWinDemo(ResourceWriter& w);
void putColorDialog(ResourceWriter& w);
void putTextDialog(ResourceWriter& w);
void putStreamBoxes(ResourceWriter& w);
void putParamDialog(ResourceWriter& w);
void putThermometerDemos(ResourceWriter& w);

const KeyGroupEntry keyGroups[] = {
    {"test dialog", putTestDialog},
    {"demo menu bar", putDemoMenuBar},
    {"demo status line", putDemoStatusLine},
    {"exploding window demo", putExpWinDemo},
    {"colour dialog", putColorDialog},
    {"demo text dialog", putTextDialog},
    {"stream boxes", putStreamBoxes},
    {"parameter dialog", putParamDialog},
    {"thermometer demos", putThermometerDemos},
};
const int keyGroupCount = int(sizeof keyGroups / sizeof keyGroups[0]);
