// The test kit: a program's boxes and application run headless, on a
// display in memory and a clock that moves only when the program waits, so
// a test presses keys, clicks, reads the screen and gets the command that
// closed a box, in a plain main() or any test framework's test.
//
//   #include <korvane/korvane.h>
//   #include <korvane/testing.h>
//
//   int main() {
//       korvane::testing::Pilot pilot(60, 15);          // 60 x 15 cells
//       pilot.waitFor("Save notes.txt?").press(kbEnter);
//       int c = pilot.run([] { return msgBox("Save", 1, btYesNo, 0, "Save %s?", "notes.txt"); });
//       return c == cmYes && pilot.ok() ? 0 : 1;
//   }
//
// The steps a test gives (press, type, click, clickOn, wait, waitFor,
// check) are kept in order and taken one at a time at the program's idle
// passes, when the box or window it showed waits for input: they act
// inside a modal loop as a user would. A program that sits idle for a minute of the
// virtual clock with no step left is ended (the innermost modal view with
// cmCancel, the application with cmQuit) and ok() is false, so a test does
// not hang.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <tv/app.h>
#include <tv/platform.h>

namespace korvane::testing {

class Pilot {
public:
    // Puts a memory display of width x height cells and a virtual clock in
    // place of the terminal and the system clock, until the pilot goes.
    // Make the pilot before the program's application.
    //   korvane::testing::Pilot pilot(80, 25);
    explicit Pilot(int width = 80, int height = 25);
    // Takes the memory display out (a later program makes the terminal
    // display again) and puts the system clock back.
    ~Pilot();
    Pilot(const Pilot&) = delete;
    Pilot& operator=(const Pilot&) = delete;

    // ---- steps, taken in order at the program's idle passes

    // Presses a key (kbEnter, kbEsc, kbTab, kbAltX, a character's code).
    //   pilot.press(kbTab).press(kbEnter);
    Pilot& press(ushort keyCode, ushort controlKeyState = 0);
    // Types text, one key a character (UTF-8; '\n' is Enter).
    //   pilot.type("notes.txt\n");
    Pilot& type(const std::string& text);
    // Clicks the left button at a cell of the screen.
    //   pilot.click({30, 10});
    Pilot& click(TPoint where);
    // Clicks the first cell of `text` where it is on the screen at the
    // step's turn (a button's label); if it is nowhere, ok() is false.
    //   pilot.clickOn("No");
    Pilot& clickOn(const std::string& text);
    // Lets the virtual clock run by `ms` milliseconds while the program
    // waits (a box's time-out, a blinking view).
    //   pilot.wait(11000);   // the ten-second time-out has passed
    Pilot& wait(uint64_t ms);
    // Waits (in virtual time, up to `timeoutMs`) until `text` is on the
    // screen; if it never comes, ok() is false and the steps go on.
    //   pilot.waitFor("What now?").press('l');
    Pilot& waitFor(const std::string& text, uint64_t timeoutMs = 10000);
    // Runs `step` at its turn, with the screen as it then is: for reading
    // rows in the middle of a box's life.
    //   std::string shown;
    //   pilot.check([&] { shown = pilot.row(5); });
    Pilot& check(std::function<void()> step);

    // ---- running

    // Runs the code under test (a function that shows boxes, a program's
    // main under another name) and returns what it returns. With no
    // application yet, a TBoxApplication is made for it and shut down after.
    //   int c = pilot.run([] { return msgBox("Hi", 1, btOK, 0, "Hello"); });
    int run(const std::function<int()>& code);
    // Runs a program's main (under another name) that makes its own
    // application, and returns what it returns.
    //   #define main example_main
    //   #include "example.cpp"
    //   #undef main
    //   int status = pilot.runProgram(example_main);
    int runProgram(const std::function<int()>& main);
    // Runs `view` modally in the application (a TBoxApplication made for
    // it when there is none) and returns the command that closed it. The
    // view is not destroyed.
    //   ushort c = pilot.runBox(dialog);   TObject::destroy(dialog);
    ushort runBox(TView* view);
    // Runs the application's event loop (execute(), what run() runs) until
    // it ends, and returns the command it ended with (cmQuit, or cmCancel).
    //   MyApp app;  pilot.press(kbAltX);  pilot.runApplication(app);
    ushort runApplication(TApplication& app);

    // ---- the screen as the user sees it

    // Row y as UTF-8 (code page 437 bytes as their glyphs, "═" for 0xCD).
    //   if (pilot.row(0).find("File") == std::string::npos) ...
    std::string row(int y) const;
    // Every row, joined with '\n'.
    //   std::puts(pilot.screen().c_str());
    std::string screen() const;
    // Whether `text` is on some row.
    //   if (!pilot.shows("Saved")) return 1;
    bool shows(const std::string& text) const;
    // The attribute of a cell (background in the high four bits).
    //   uchar a = pilot.attr(10, 5);
    uchar attr(int x, int y) const;
    // The display's size in cells (it changes with display().resize).
    //   for (int y = 0; y < pilot.height(); ++y) std::puts(pilot.row(y).c_str());
    int width() const;
    // The display's height in rows; see width().
    //   std::string last = pilot.row(pilot.height() - 1);
    int height() const;

    // ---- what went on

    // False once the program sat idle with no step left, or a waitFor's
    // text did not come.
    //   return pilot.ok() ? 0 : 1;
    bool ok() const;
    // What went wrong, one line a fault (empty while ok()).
    //   for (auto& f : pilot.faults()) std::fprintf(stderr, "%s\n", f.c_str());
    const std::vector<std::string>& faults() const;
    // Milliseconds on the virtual clock since the pilot began.
    //   uint64_t t = pilot.now();
    uint64_t now() const;
    // The memory display itself: sounds, cursor, resize.
    //   pilot.display().resize(100, 30);
    TMemoryDisplay& display();

private:
    struct State;
    std::unique_ptr<State> state;
    Pilot& add(std::function<bool()> step);
};

} // namespace korvane::testing
