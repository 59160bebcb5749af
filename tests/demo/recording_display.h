// A memory display that keeps every different screen it was shown, so that a
// test sees the boxes a program showed and closed again while it was still
// being built (before any idle step of the test can run).
//
//   class StartUp : public Recording<DemoFixture> {};
//   startDemo();
//   EXPECT_GE(recorder().firstShowing("Invalid configuration file"), 0);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <tv/platform.h>

class TRecordingDisplay : public TMemoryDisplay {
public:
    using TMemoryDisplay::TMemoryDisplay;

    void flush(const TScreenCell* cells, int width, int height) override {
        TMemoryDisplay::flush(cells, width, height);
        std::string screen;
        for (int y = 0; y < this->height(); ++y)
            screen += row(y) + '\n';
        if (screens.empty() || screens.back() != screen) screens.push_back(screen);
    }

    // The first screen since `from` that shows `text`, or -1.
    int firstShowing(const std::string& text, int from = 0) const {
        for (size_t i = size_t(from); i < screens.size(); ++i)
            if (screens[i].find(text) != std::string::npos) return int(i);
        return -1;
    }

    std::vector<std::string> screens; // rows as CP437 bytes, each ended by '\n'
};

// A fixture whose program draws on a recording display.
template <class Fixture> class Recording : public Fixture {
protected:
    std::unique_ptr<TMemoryDisplay> makeDisplay(int width, int height) override {
        return std::make_unique<TRecordingDisplay>(width, height);
    }
    TRecordingDisplay& recorder() { return static_cast<TRecordingDisplay&>(*this->display); }
};
