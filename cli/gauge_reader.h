// What the gauge reads from standard input: numbers that set the bar, and
// "XXX" blocks that set the bar and the text.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Takes the gauge's input in whatever pieces it comes: a line with a number
// sets the bar (0 to 100); "XXX", a number, text lines and "XXX" again set
// the bar and the text (its lines kept as lines). Memory is bounded
// whatever comes: a line keeps its first maxLine bytes and a block its
// first maxBlock bytes of text, the rest is dropped.
//
//   GaugeReader reader;
//   reader.onValue = [&](int percent) { bar->setValue(percent); };
//   reader.onText = [&](const std::string& text) { bar->setMessage("%s", text.c_str()); };
//   reader.feed(buffer, n);   // as often as data comes
//   reader.finish();          // at the end of the input
class GaugeReader {
public:
    static constexpr size_t maxLine = 2048;
    static constexpr size_t maxBlock = 16384;

    std::function<void(int)> onValue;
    std::function<void(const std::string&)> onText;

    // The next bytes of the input.
    void feed(const char* data, size_t size);
    // The input has ended: a last line without its newline counts.
    void finish();

private:
    std::string pending; // the line read so far (at most maxLine bytes)
    bool inBlock = false;
    int blockLine = 0;
    std::string block;

    void line(std::string s);
};

// Why standard input (`fd`) cannot feed a gauge, or the empty string: a
// terminal would have the user's keys taken as its lines, and a closed one
// gives nothing to follow.
//   std::string refusal = gaugeInputRefusal(STDIN_FILENO);
std::string gaugeInputRefusal(int fd);
