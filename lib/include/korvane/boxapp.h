// TBoxApplication: the application of a program that only shows boxes.
#pragma once

#include <tv/app.h>

// An application without a menu bar or a status line, whose desk top is
// plain: nothing on the screen offers a command that does nothing while a
// box is up. The terminal is the shell's except while a box of the library
// runs: each box takes it, and gives it back as it was when it closes, so
// what the program prints between its boxes is seen in the shell.
//
//   TBoxApplication app;
//   if (msgBox("Question", 1, btYesNo, 0, "Go on?") == cmYes) std::puts("going on");
//   korvane::MessageBox("Done").text("All done").run();
//   app.shutDown();
class TBoxApplication : public TApplication {
public:
    TBoxApplication();

    // Runs `view` modally in the application with the terminal taken for
    // it, and gives the terminal back afterwards. The library's boxes run
    // through it; the view is not destroyed.
    //   ushort c = app.runBox(dialog);
    ushort runBox(TView* view);

    // No status line: null.
    //   TProgInit(&TBoxApplication::initStatusLine, nullptr, nullptr)
    static TStatusLine* initStatusLine(TRect r);
    // No menu bar: null.
    //   TProgInit(nullptr, &TBoxApplication::initMenuBar, nullptr)
    static TMenuBar* initMenuBar(TRect r);
    // A desk top with a blank background.
    //   TProgInit(nullptr, nullptr, &TBoxApplication::initDeskTop)
    static TDeskTop* initDeskTop(TRect r);
};

// Runs `view` modally in the application: through TBoxApplication::runBox
// when the application is one, else with execView. The library's calls use
// it for every box they show.
//   ushort c = runInApplication(dialog);
ushort runInApplication(TView* view);
