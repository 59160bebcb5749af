// korvane-box's --editbox: the file's text in the framework's editor; Tab
// goes on to the buttons, Enter splits the line; the answer is the edited
// text, each line ended by a newline, as dialog(1) writes it.
#include "input_boxes.h"

#include <algorithm>

#include <tv/editors.h>
#include <tv/platform.h>

#include "box_frame.h"

namespace {

// dialog's status when the box cannot be shown at all.
const int statusError = 255;

// The editor of the box: Tab and Shift-Tab leave it for the buttons.
class TBoxEditor : public TEditor {
public:
    explicit TBoxEditor(const TRect& r) : TEditor(r, nullptr, nullptr, nullptr, maxBufSize) {}
    void handleEvent(TEvent& event) override {
        if (event.what == evKeyDown &&
            (event.keyDown.keyCode == kbTab || event.keyDown.keyCode == kbShiftTab))
            return; // the dialog moves the focus
        TEditor::handleEvent(event);
    }
};

const char* readFault(TFileResult r) {
    switch (r) {
    case TFileResult::missing:
        return "no such file";
    case TFileResult::notRegular:
        return "not a plain file";
    case TFileResult::tooLarge:
        return "too large";
    default:
        return "cannot be read";
    }
}

} // namespace

BoxOutcome runEditBox(const BoxRequest& r, const ExitStatuses& s) {
    BoxOutcome out;
    std::string text;
    const TFileResult read = readWholeFile(r.text.c_str(), text, TEditor::maxBufSize);
    if (read != TFileResult::ok) {
        out.status = statusError;
        out.message = "korvane-box: --editbox: '" + r.text + "': " + readFault(read) + "\n";
        return out;
    }
    // The box shows no text; with no size given it takes the terminal.
    BoxRequest box = r;
    box.text.clear();
    if (box.width == 0) box.width = std::min<int>(TScreen::screenWidth, 80);
    if (box.height == 0) box.height = TScreen::screenHeight;
    const std::vector<FrameButton> buttons = standardButtons(box);
    BoxFrame frame = makeBoxFrame(box, "", {20, 3, true}, buttons);
    auto* editor = new TBoxEditor(frame.body);
    editor->setText(text.data(), text.size());
    frame.dialog->insert(editor);
    addButtons(frame, buttons);
    editor->select();
    const BoxEnd end = runBoxFrame(r, frame);
    out.status = statusOfEnd(end, s);
    // Help writes nothing, as dialog's edit box.
    if (end.command == cmOK || end.command == cmBoxExtra) {
        out.output = editor->text();
        if (!out.output.empty() && out.output.back() != '\n') out.output += '\n';
    }
    closeBoxFrame(frame);
    return out;
}
