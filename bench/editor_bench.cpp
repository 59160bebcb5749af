// A key press in the file editor's window on a 1 MB text (about 20,000 lines
// of 50 characters), full screen, sent to a terminal display whose output is
// counted: the time from the key to the terminal being up to date, and the
// bytes that sent.
//
//   TypeInMiddle    a character typed in the middle of the text, then
//                   Backspace (one key an iteration): one line changes
//   TypeAtEnd       the same on the last line
//   TypeLongLine    characters typed on one line that grows to thousands of
//                   columns: the view scrolls sideways with the cursor
//   JoinAndSplit    Backspace at the start of the second line, then Enter
//                   (one key an iteration): every line below moves
//   CursorUpDown    the cursor a line down, then up: only it and the
//                   indicator change
//   ScrollDown      the cursor down on the last line in view: the text
//                   scrolls by a line
//   PageDown        a page down: the whole text area changes
//   LoadAndDraw     the text set and the first screen drawn
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <tv/app.h>
#include <tv/editors.h>
#include <tv/platform.h>

#include "captured_terminal.h"

namespace {

std::string megabyteText() {
    std::string text;
    for (int i = 0; text.size() < (1u << 20); ++i)
        text += "line " + std::to_string(i) + ": the quick brown fox jumps over the dog\n";
    return text;
}

struct EditorDesk {
    explicit EditorDesk(CapturedTerminal& term) {
        if (!term.ok()) std::abort();
        TScreen::setDisplay(term.display.get());
        app = new TApplication;
        TRect r = app->deskTop->getExtent();
        window = new TEditWindow(r, nullptr, 1);
        app->deskTop->insert(window);
        editor = window->editor;
        const std::string text = megabyteText();
        editor->setText(text.data(), text.size());
        app->redraw();
        TScreen::flushScreen();
    }
    ~EditorDesk() {
        editor->setUnmodified();
        app->shutDown();
        delete app;
        TScreen::setDisplay(nullptr);
    }
    void key(ushort code, const char* text = nullptr) {
        TEvent e{};
        e.what = evKeyDown;
        e.keyDown.keyCode = code;
        if (text) {
            e.keyDown.text[0] = text[0];
            e.keyDown.textLength = 1;
        }
        editor->handleEvent(e);
    }
    TApplication* app;
    TEditWindow* window;
    TEditor* editor;
};

template <class Press> void keyPress(benchmark::State& state, Press press) {
    CapturedTerminal term;
    EditorDesk desk(term);
    term.count();
    long bytes = 0;
    for (auto _ : state) {
        press(desk);
        TScreen::flushScreen();
        bytes += term.count();
    }
    state.counters["bytes/key"] = benchmark::Counter(double(bytes) / double(state.iterations()));
}

// A character, then Backspace, at `offset` (a fraction of the text).
void typeAndTakeBack(benchmark::State& state, double offset) {
    keyPress(state, [first = true, type = true, offset](EditorDesk& d) mutable {
        if (first) d.editor->moveTo(size_t(double(d.editor->textLength()) * offset)), first = false;
        if (type)
            d.key('x', "x");
        else
            d.key(kbBack);
        type = !type;
    });
}

void TypeInMiddle(benchmark::State& state) {
    typeAndTakeBack(state, 0.5);
}
BENCHMARK(TypeInMiddle);

void TypeAtEnd(benchmark::State& state) {
    typeAndTakeBack(state, 1.0);
}
BENCHMARK(TypeAtEnd);

void TypeLongLine(benchmark::State& state) {
    keyPress(state, [first = true](EditorDesk& d) mutable {
        if (first) d.editor->moveTo(d.editor->textLength() / 2), first = false;
        d.key('x', "x");
    });
}
BENCHMARK(TypeLongLine);

// Backspace joins the second line to the first, the next iteration's Enter
// splits it again.
void JoinAndSplit(benchmark::State& state) {
    keyPress(state, [first = true, join = true](EditorDesk& d) mutable {
        if (first) {
            d.editor->autoIndent = False;
            d.key(kbDown);
            first = false;
        }
        d.key(join ? kbBack : kbEnter);
        join = !join;
    });
}
BENCHMARK(JoinAndSplit);

void CursorUpDown(benchmark::State& state) {
    keyPress(state, [down = true](EditorDesk& d) mutable {
        d.key(down ? kbDown : kbUp);
        down = !down;
    });
}
BENCHMARK(CursorUpDown);

void ScrollDown(benchmark::State& state) {
    keyPress(state, [first = true](EditorDesk& d) mutable {
        if (first) d.key(kbCtrlPgDn), first = false;
        d.key(d.editor->cursorPos().y + 1 >= d.editor->lineCount() ? kbCtrlHome : kbDown);
    });
}
BENCHMARK(ScrollDown);

void PageDown(benchmark::State& state) {
    keyPress(state, [](EditorDesk& d) {
        d.key(d.editor->cursorPos().y + 30 >= d.editor->lineCount() ? kbCtrlHome : kbPgDn);
    });
}
BENCHMARK(PageDown);

void LoadAndDraw(benchmark::State& state) {
    CapturedTerminal term;
    EditorDesk desk(term);
    const std::string text = megabyteText();
    for (auto _ : state) {
        desk.editor->setText(text.data(), text.size());
        TScreen::flushScreen();
    }
    term.count();
}
BENCHMARK(LoadAndDraw)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
