// The whole framework in one include: every public header of tv/ (each
// stands alone, so their order does not matter). Not the DOS run-time
// names of tv/dosnames.h, which put getch and delay into the global
// namespace; include that one yourself.
//
//   #include <tv/tv.h>
//   int main() {
//       TApplication app;
//       messageBox("Hello", mfInformation | mfOKButton);
//   }
#pragma once

#include "tv/app.h"
#include "tv/collections.h"
#include "tv/colorsel.h"
#include "tv/commands.h"
#include "tv/controls.h"
#include "tv/core.h"
#include "tv/drawing.h"
#include "tv/editors.h"
#include "tv/events.h"
#include "tv/geometry.h"
#include "tv/keys.h"
#include "tv/lists.h"
#include "tv/menus.h"
#include "tv/object.h"
#include "tv/outline.h"
#include "tv/platform.h"
#include "tv/resources.h"
#include "tv/scroller.h"
#include "tv/stddlg.h"
#include "tv/streams.h"
#include "tv/terminal.h"
#include "tv/text.h"
#include "tv/textviewer.h"
#include "tv/types.h"
#include "tv/validate.h"
#include "tv/windows.h"
