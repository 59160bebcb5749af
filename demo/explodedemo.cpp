// The exploding windows: the one stored in the resource file.
#include "demoapp.h"
#include "dispatch.h"

void insertExplodeResource(TDemoApp& app) {
    // insertWindow checks it with validView; a missing key inserts nothing.
    if (TWindow* w = loadResource<TWindow>("ExpWinDemo")) app.insertWindow(w);
}
