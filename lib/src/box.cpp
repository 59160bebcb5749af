// The typed boxes: a description filled by setters, built by the library's
// builder and run in the application as msgBox runs its boxes.
#include <cstring>
#include <vector>

#include <tv/app.h>
#include <tv/validate.h>

#include "korvane/box.h"
#include "korvane/boxapp.h"
#include "korvane/msgdialog.h"

namespace korvane {

namespace {

// Runs a built box in the application, its data record copied in before
// and out after.
int runBuilt(TMsgDialog* dialog, char* data) {
    if (data) dialog->setData(data);
    const int command = runInApplication(dialog);
    if (data && command != cmCancel && command != cmNo) dialog->getData(data);
    TObject::destroy(dialog);
    return command;
}

} // namespace

int MessageBox::run() {
    if (TProgram::application == nullptr) return meNotValid;
    short status = 0;
    TMsgDialog* dialog = buildMsgDialog(described(), status);
    return dialog ? runBuilt(dialog, nullptr) : status;
}

InputBox::InputBox(std::string_view title) : BoxSettings(title) {
    description.inputLength = 81;
}
InputBox::~InputBox() = default;
InputBox::InputBox(InputBox&&) noexcept = default;
InputBox& InputBox::operator=(InputBox&&) noexcept = default;

InputBox& InputBox::input(int bytes) {
    description.inputLength = short(std::clamp(bytes, 1, 254) + 1);
    return *this;
}

InputBox& InputBox::initial(std::string_view text) {
    initialText = text;
    return *this;
}

InputBox& InputBox::history(ushort id) {
    description.historyId = short(id);
    return *this;
}

InputBox& InputBox::validator(std::unique_ptr<TValidator> aCheck) {
    check = std::move(aCheck);
    return *this;
}

InputBox& InputBox::password(bool on) {
    description.options =
        ushort(on ? description.options | moPassword : description.options & ~moPassword);
    return *this;
}

std::optional<std::string> InputBox::run() {
    closingCommand = meNotValid;
    if (TProgram::application == nullptr) return std::nullopt;
    MsgDescription& d = described();
    if (d.options & moPassword) d.historyId = 0;
    // The record is the input line's: its length, the text NUL-terminated.
    std::vector<char> data(size_t(d.inputLength), '\0');
    std::memcpy(data.data(), initialText.data(), std::min(initialText.size(), data.size() - 1));
    d.validator = check.release();
    short status = 0;
    TMsgDialog* dialog = buildMsgDialog(d, status);
    // The dialog took the validator (and destroyed it when the application
    // refused the dialog); after any other failure it is still ours.
    if (dialog == nullptr && status != meNotValid) check.reset(d.validator);
    d.validator = nullptr;
    if (dialog == nullptr) return closingCommand = status, std::nullopt;
    closingCommand = runBuilt(dialog, data.data());
    if (closingCommand == cmCancel || closingCommand == cmNo) return std::nullopt;
    return std::string(data.data());
}

} // namespace korvane
