// What the library sets up before main: its colour-mapping rule in place of
// the framework's, and the stream registrations of all its classes. Every
// library class refers to extendedMappingInstalled, so a program that links
// any of them gets this file, and with it every registration, even for the
// classes it only ever reads from a stream.
#include <tv/streams.h>

#include "korvane/korvane.h"

extern TStreamableClass RColorText;
extern TStreamableClass RExplodeWindow;
extern TStreamableClass RExplodeDialog;

namespace {

[[gnu::used]] const TStreamableClass* const libraryClasses[] = {&RColorText, &RExplodeWindow,
                                                                &RExplodeDialog};

// The framework's rule is a constant-initialised pointer, so it is in place
// before any dynamic initialiser runs, this one included.
const bool installed = [] {
    TView::colorMapper = extendedMapColor;
    return true;
}();

} // namespace

bool extendedMappingInstalled() {
    return installed && TView::colorMapper == extendedMapColor;
}
