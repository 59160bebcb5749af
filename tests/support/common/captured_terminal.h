// The terminal display with its bytes captured: its keys come from a pipe,
// what it sends goes into a memory file, so tests can read it and benchmarks
// count it.
//
//   CapturedTerminal t("xterm-256color");
//   t.put(10, 5, 0xCD, 0x1E);
//   std::string bytes = t.flush();   // what the change sent
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <tv/platform.h>

class CapturedTerminal {
public:
    // keepScreen: the display draws on the normal screen (TTerminalOptions).
    explicit CapturedTerminal(const char* term = "xterm-256color", int width = 80, int height = 25,
                              bool keepScreen = false);
    ~CapturedTerminal();
    CapturedTerminal(const CapturedTerminal&) = delete;
    CapturedTerminal& operator=(const CapturedTerminal&) = delete;

    // False when the file, the pipe or the display could not be made (no
    // terminfo entry for `term`).
    bool ok() const { return display != nullptr && out >= 0 && keys[1] >= 0; }

    // The bytes sent since the last call of sent() or count().
    std::string sent();
    // How many bytes were sent since the last call of sent() or count(),
    // without reading them (a benchmark's loop); the file is emptied now and
    // then so that it stays small.
    long count();

    // Sends the terminal's own cells and returns what that sent.
    std::string flush();
    // Sends `screen` (width x height cells) and returns how many bytes that
    // took, as count() does.
    long send(const std::vector<TScreenCell>& screen);
    // One cell of the terminal's own screen: a code page 437 byte, or the
    // UTF-8 text written from x on as a draw buffer writes it.
    void put(int x, int y, uchar c, uchar attr);
    void put(int x, int y, const char* text, uchar attr);
    // Bytes as the keyboard would give them; false when the pipe refused.
    bool type(const std::string& bytes);

    std::unique_ptr<TDisplayDevice> display;
    std::vector<TScreenCell> cells;
    const int width, height;

private:
    int out = -1;
    int keys[2] = {-1, -1};
    long taken = 0;
};
