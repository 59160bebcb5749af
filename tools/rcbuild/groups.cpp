// The one list of key groups. A new group: a function in its own file,
// declared and listed here.
#include "rcbuild.h"

void putTestDialog(ResourceWriter& w);

const KeyGroupEntry keyGroups[] = {
    {"test dialog", putTestDialog},
};
const int keyGroupCount = int(sizeof keyGroups / sizeof keyGroups[0]);
