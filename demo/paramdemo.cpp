// The message box parameter demonstration: the choices of "ParamDialog" and
// the texts of demoText turned into one message dialog, run, and its result
// reported, until the parameter dialog is cancelled.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include <tv/validate.h>

#include "boxes.h"
#include "demoapp.h"
#include "dispatch.h"
#include "korvane/msgbox.h"
#include "korvane/msgdialog.h"
#include "paramdemo.h"

namespace {

// A decimal field of paramData as the C library reads it (empty or not a
// number: 0), kept to 16 bits as a signed value, so an entry out of range
// gives 0 or less and its option stays off. The field need not hold a NUL.
short decimalField(const char* field, size_t size) {
    const std::string text(field, strnlen(field, size));
    return short(std::atol(text.c_str()));
}

} // namespace

std::string unescapeLine(const char* line) {
    std::string out;
    for (const char* p = line; *p != '\0';) {
        if (p[0] == '\\' && p[1] == 'n') {
            out += '\n';
            p += 2;
        } else if (std::strncmp(p, "\\003", 4) == 0) {
            out += '\003';
            p += 4;
        } else {
            out += *p++;
        }
    }
    return out;
}

namespace {

// The option word's bits that the switches and the colour choice give.
ushort optionsFromSwitches(ushort switches) {
    const ushort color = std::min<ushort>(paramData.colorChoice, 7);
    ushort options = ushort(color << 8);
    if (switches & paramExplode) options |= moExplode;
    if (switches & paramPassword) options |= moPassword;
    if (switches & paramHelpCtx) options |= moHelpCtx;
    return options;
}

// The announced values: an input line (with its history list and
// validator as the switches say), a beep and a time-out, each with its bit.
void describeValues(MsgDescription& d, ushort& options, ushort switches) {
    const short inputLength = decimalField(paramData.inputLenText, sizeof paramData.inputLenText);
    const short beepFrequency = decimalField(paramData.beepFreqText, sizeof paramData.beepFreqText);
    const short beepDuration = decimalField(paramData.beepTimeText, sizeof paramData.beepTimeText);
    const short timeOut = decimalField(paramData.timeOutText, sizeof paramData.timeOutText);
    if (inputLength > 0) {
        const bool history = switches & paramHistory, validated = switches & paramValidator;
        options |= history && validated ? (moHistory | moValidator)
                   : history            ? moHistory
                   : validated          ? moValidator
                                        : moInput;
        d.inputLength = inputLength;
        d.historyId = history ? 1 : 0;
        if (validated) d.validator = new TPXPictureValidator(demoText.picture, True);
    }
    if (beepDuration > 0) {
        options |= moBeep;
        d.beepDuration = beepDuration;
        d.beepFrequency = beepFrequency;
    }
    if (timeOut > 0) {
        options |= moTimeOut;
        d.timeOut = timeOut;
    }
}

} // namespace

TMsgDialog* buildFromParams() {
    // The lines are converted in copies: demoText keeps what the user typed.
    MsgDescription d;
    const ushort switches = paramData.switches;
    ushort options = optionsFromSwitches(switches);
    msgSoundOff = (switches & paramNoBeep) ? 1 : 0;
    describeValues(d, options, switches);

    const ushort choice = std::min<ushort>(paramData.buttonChoice, 20);
    d.buttons = choice > 5 ? short(choice - 5) : short(-choice);
    for (short j = 1; j <= d.buttons; ++j)
        d.userButtons.push_back({demoText.buttons[j - 1], ushort(500 + j), bfNormal});

    // Each line is shown as it stands: a '%' in it takes no argument.
    const int lines = std::min<int>(paramData.lineCount, demoLineCount);
    for (int i = 0; i < lines; ++i)
        d.texts.push_back(unescapeLine(demoText.lines[i]));

    d.title = demoText.title[0] != '\0' ? demoText.title : nullptr;
    d.options = options;
    if (options & moHelpCtx) d.helpCtx = 54321;

    short status = 0;
    TMsgDialog* dialog = buildMsgDialog(d, status);
    if (dialog == nullptr) {
        // Destroyed with the dialog when the application refused it; still
        // ours after any other failure.
        if (status != meNotValid) delete d.validator;
        timedErrorBox(30, 2, "Error #%d opening dialog box!", status);
    }
    return dialog;
}

void paramDemo(TDemoApp& app) {
    TDialog* params = loadDialogFor(paramDialog);
    if (params == nullptr) return;
    params->setData(&paramData);
    while (app.deskTop->execView(params) != cmCancel) {
        params->getData(&paramData);
        TMsgDialog* built = buildFromParams();
        if (built == nullptr) continue;
        const ushort result = app.deskTop->execView(built);
        infoBoxWith(moTimeOut, 1, 10, "Message Dialog returned %d", result);
        TObject::destroy(built);
    }
    TObject::destroy(params);
}
