// Message and input boxes described value by value, with typed texts: the
// same dialogs msgBox and inputMsgBox show, built from a chain of setters
// instead of an argument list, so that no value can be read as the wrong
// type, go missing or stand in the wrong place.
//
//   using namespace std::chrono_literals;
//   int answer = korvane::MessageBox("Save")
//                    .text("Save {} ({} KB)?", name, size / 1024)
//                    .buttons(btYesNo)
//                    .timeOut(10s)
//                    .run();                       // cmYes, cmNo, cmCancel
//   std::optional<std::string> who =
//       korvane::InputBox("Name").text("Your name:").input(40).history(12).run();
#pragma once

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <version>

#if defined(__cpp_lib_format)
#include <format>
#else
#include <fmt/format.h>
#endif

#include <tv/controls.h>

#include "korvane/msgbox.h"

class TValidator;

namespace korvane {

// A format checked at compile time against its arguments: std::format's
// where the standard library has it, else the fmt library's (same syntax).
#if defined(__cpp_lib_format)
template <class... Args> using format_string = std::format_string<Args...>;
// Formats as std::format does.
//   std::string s = korvane::format("{} of {}", 3, 7);
template <class... Args> std::string format(format_string<Args...> f, Args&&... args) {
    return std::format(f, std::forward<Args>(args)...);
}
#else
template <class... Args> using format_string = fmt::format_string<Args...>;
// Formats as std::format does.
//   std::string s = korvane::format("{} of {}", 3, 7);
template <class... Args> std::string format(format_string<Args...> f, Args&&... args) {
    return fmt::format(f, std::forward<Args>(args)...);
}
#endif

// What both kinds of box have: title, texts, buttons, time-out, beep,
// colour, animation, help context. The setters return the box itself, so
// that they chain; each replaces what an earlier call of it set.
template <class Box> class BoxSettings {
public:
    // The title on the frame.
    //   box.title("Question");
    Box& title(std::string_view text) {
        titleText = text;
        return self();
    }
    // Adds a line of text, shown as it stands ('~' and the colour switches
    // of the library's texts keep their meaning; '%' and braces are plain).
    //   box.text("\003Centred");
    Box& text(std::string_view line) {
        description.texts.emplace_back(line);
        return self();
    }
    // Adds a line formatted from typed values; the placeholders are checked
    // against the arguments when the program is compiled.
    //   box.text("{} files, {:.1f} MB", count, megabytes);
    template <class Arg, class... Args>
    Box& text(format_string<Arg, Args...> f, Arg&& arg, Args&&... args) {
        description.texts.push_back(
            korvane::format(f, std::forward<Arg>(arg), std::forward<Args>(args)...));
        return self();
    }
    // One of the standard sets: btOK, btCancel, btOKCancel, btYesNo,
    // btYesNoCancel (btNone: "OK", or none with a time-out and no input).
    //   box.buttons(btYesNoCancel);
    Box& buttons(short standardSet) {
        description.buttons = standardSet;
        labels.clear();
        description.userButtons.clear();
        return self();
    }
    // Adds a button of the caller's (up to 20): a label with '~' hot-key
    // marks, the command it closes the box with; the first default button
    // is the one Enter presses.
    //   box.button("~S~ave", 501, true).button("~D~iscard", 502);
    Box& button(std::string_view label, ushort command, bool isDefault = false) {
        labels.emplace_back(label);
        description.userButtons.push_back(
            MsgButton{nullptr, command, ushort(isDefault ? bfDefault : bfNormal)});
        description.buttons = short(description.userButtons.size());
        return self();
    }
    // Closes the box with cmCancel after this long; whatever redraws its
    // input line (typing in it, moving its cursor) restarts the wait, keys
    // on the buttons and clicks do not. Counted in whole
    // seconds, a part of one rounding up; zero or less: no time-out.
    //   box.timeOut(std::chrono::seconds(5));
    template <class Rep, class Period> Box& timeOut(std::chrono::duration<Rep, Period> wait) {
        description.timeOut = short(std::clamp<long long>(
            std::chrono::ceil<std::chrono::seconds>(wait).count(), 0, 32767));
        return self();
    }
    // A tone when the box opens: its length (in quarter seconds, a part
    // rounding up) and pitch; msgSoundOff silences it.
    //   box.beep(std::chrono::milliseconds(500), 880);
    template <class Rep, class Period>
    Box& beep(std::chrono::duration<Rep, Period> length, unsigned frequencyHz) {
        const auto quarters = std::chrono::ceil<std::chrono::duration<long long, std::ratio<1, 4>>>(length);
        description.beepDuration = short(std::clamp<long long>(quarters.count(), 0, 32767));
        description.beepFrequency = short(std::min(frequencyHz, 32767u));
        return self();
    }
    // The colour number (0-7) of the texts and the area behind them.
    //   box.color(2);
    Box& color(int number) {
        description.options = ushort((description.options & ~moColorMask) |
                                     ((unsigned(number) & 7u) << 8));
        return self();
    }
    // Opens and closes with the exploding animation.
    //   box.explode();
    Box& explode(bool on = true) {
        description.options = ushort(on ? description.options | moExplode
                                        : description.options & ~moExplode);
        return self();
    }
    // The help context the status line and F1 see while the box is up.
    //   box.helpContext(hcSaveQuestion);
    Box& helpContext(ushort context) {
        description.options |= moHelpCtx;
        description.helpCtx = context;
        return self();
    }

protected:
    // A box with that title and nothing else yet.
    //   class MyBox : public BoxSettings<MyBox> { MyBox() : BoxSettings("Mine") {} };
    explicit BoxSettings(std::string_view aTitle) : titleText(aTitle) {}
    // The description with its labels and title in place.
    MsgDescription& described() {
        description.title = titleText.c_str();
        for (size_t i = 0; i < labels.size(); ++i)
            description.userButtons[i].label = labels[i].c_str();
        return description;
    }

    MsgDescription description;

private:
    Box& self() { return static_cast<Box&>(*this); }

    std::string titleText;
    std::vector<std::string> labels;
};

// A message box: run() shows it in the application and returns the command
// that closed it (the button's, cmCancel for Esc, the close icon or the
// time-out), or a negative status code (me...) with nothing shown.
//
//   if (korvane::MessageBox("Quit").text("Leave {}?", appName).buttons(btYesNo).run() == cmYes)
//       quit();
class MessageBox : public BoxSettings<MessageBox> {
public:
    // A box with that title (none: an untitled frame).
    //   korvane::MessageBox box("About");
    explicit MessageBox(std::string_view title = {}) : BoxSettings(title) {}
    // Shows the box and waits until it closes.
    //   int command = box.run();
    int run();
};

// An input box: a message box with an input line. run() returns the text
// when the box was closed by a command that hands it back (not cmCancel,
// not cmNo), nothing otherwise; command() tells which command it was.
//
//   auto date = korvane::InputBox("Date")
//                   .text("Date of birth:")
//                   .input(10)
//                   .validator(std::make_unique<TPXPictureValidator>("##/##/####", True))
//                   .run();
//   if (date) remember(*date);
class InputBox : public BoxSettings<InputBox> {
public:
    // A box with that title and a line of 80 bytes.
    //   korvane::InputBox box("Name");
    explicit InputBox(std::string_view title = {});
    // Destroys a validator the box still holds.
    ~InputBox();
    // Moves the settings and the validator along.
    //   korvane::InputBox b = std::move(a);
    InputBox(InputBox&&) noexcept;
    // Moves the settings and the validator along.
    //   b = std::move(a);
    InputBox& operator=(InputBox&&) noexcept;

    // The input line holds at most `bytes` bytes of UTF-8 text (1-254).
    //   box.input(40);
    InputBox& input(int bytes);
    // The text the line starts with (cut to the line's length).
    //   box.initial("notes.txt");
    InputBox& initial(std::string_view text);
    // A history list of that id beside the line (not for a password).
    //   box.history(12);
    InputBox& history(ushort id);
    // Checks the text before the box closes with a command that keeps it;
    // the box takes the validator over, whether it ever runs or not.
    //   box.validator(std::make_unique<TRangeValidator>(1, 12));
    InputBox& validator(std::unique_ptr<TValidator> check);
    // Shows '*' for each character and keeps no history.
    //   box.password();
    InputBox& password(bool on = true);

    // Shows the box and waits until it closes.
    //   std::optional<std::string> text = box.run();
    std::optional<std::string> run();
    // The command that closed the box at the last run (or a status code).
    //   if (box.command() == cmYes) ...
    int command() const { return closingCommand; }

private:
    std::string initialText;
    std::unique_ptr<TValidator> check;
    int closingCommand = 0;
};

} // namespace korvane
