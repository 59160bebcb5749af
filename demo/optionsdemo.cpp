// The thermometer bar demonstration (cmOptionsDemo): the options dialog,
// the bar dialog built from its choices, and the iteration process.
#include "bardemo.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include <tv/controls.h>
#include <tv/dosnames.h>
#include <tv/platform.h>

#include "demoapp.h"
#include "dispatch.h"
#include "korvane/msgbox.h"

namespace {

const ushort startCommand = 10;
const int widestBar = 55;
// Colour number 2 for the texts of the information boxes.
const unsigned informationColor = 0x0200;

// A text field of a record, up to its terminator or its end.
template <size_t N> std::string fieldText(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

// A pattern index from the record; one out of range (a dialog from another
// resource file) is the first pattern.
int patternIndex(ushort index) {
    return index < fillPatternCount ? index : 0;
}

} // namespace

TDemoThermometer::TDemoThermometer(const TRect& bounds, TThermProc aProcess, uint32_t aTotal,
                                   ushort aFlags, char aBackgroundChar, char aForegroundChar,
                                   ushort aCommand)
    : TThermometer(bounds, aProcess, aTotal, aFlags, aBackgroundChar, aForegroundChar, aCommand) {}

TDemoThermometer::~TDemoThermometer() = default;

TDialog* makeBarDialog() {
    const DemoBarOptionsRecord& o = DemoBarOptions;
    auto* d = new TDialog(TRect(0, 0, 61, 18), barDialogTitle);
    d->options |= ofCentered;

    const char* background = fillPatternNames[patternIndex(o.bgPattern)];
    const char* foreground = fillPatternNames[patternIndex(o.fgPattern)];
    d->insert(
        new TStaticText(TRect(4, 9, 58, 10), "When running, press a key or click mouse to stop."));
    d->insert(new TStaticText(TRect(4, 10, 58, 11),
                              ("Background Character: " + std::string(background)).c_str()));
    d->insert(new TStaticText(TRect(4, 11, 58, 12),
                              ("Foreground Character: " + std::string(foreground)).c_str()));
    d->insert(new TButton(TRect(12, 14, 28, 16), "~S~tart Test", startCommand, bfBroadcast));
    d->insert(new TButton(TRect(38, 14, 48, 16), "Cancel", cmCancel, bfNormal));

    const int width = std::clamp(std::atoi(fieldText(o.widthText).c_str()), 1, widestBar);
    const uint32_t total = uint32_t(std::strtoul(fieldText(o.totalText).c_str(), nullptr, 10));
    const int delayMs = std::max(0, std::atoi(fieldText(o.delayText).c_str()));
    const ushort flags = o.barOptions & ~barHalfwayMessage;

    const int box = (flags & tfFrame) ? 2 : 0;
    const int rows =
        1 + ((flags & tfTitle) ? 1 : 0) + ((flags & (tfMessage | tfMessageAbove)) ? 1 : 0) + box;
    auto* bar = new TDemoThermometer(TRect(1, 2, 1 + width + box, 2 + rows), iterationProcess,
                                     total, flags, fillPatternChars[patternIndex(o.bgPattern)],
                                     fillPatternChars[patternIndex(o.fgPattern)], startCommand);
    bar->options |= ofCenterX;
    bar->delayMs = short(delayMs);
    bar->halfwayMessage = o.barOptions & barHalfwayMessage;
    // The user's texts are shown as they stand, never taken as formats.
    bar->setTitle("%s", fieldText(o.titleText).c_str());
    bar->setMessage("%s", fieldText(o.messageText).c_str());
    d->insert(bar);
    d->selectNext(False);
    return d;
}

void iterationProcess(TGroup*, TThermometer* thermometer) {
    // A plain thermometer has no delay and no halfway switch.
    auto* demo = dynamic_cast<TDemoThermometer*>(thermometer);
    const std::string saved = thermometer->getMessageText();
    // Counted in 64 bits: a total of 0xFFFFFFFF ends too.
    for (uint64_t i = 1; i <= thermometer->total; ++i) {
        thermometer->setMessage("Iteration #: %lu", static_cast<unsigned long>(i));
        thermometer->setValue(uint32_t(i));
        if (demo != nullptr && demo->delayMs > 0) delay(unsigned(demo->delayMs));
        if (demo != nullptr && demo->halfwayMessage && thermometer->total / 2 == i) {
            thermometer->setMessage("* * Another Message * *");
            thermometer->drawView();
            msgBox("* Information *", 1, btOK, informationColor, "Halfway to completion");
        }
        if (stopRequested()) {
            thermometer->setMessage("~* Demo process cancelled *~");
            thermometer->drawView();
            delay(500);
            break;
        }
    }
    msgBox("* Information *", 1, btOK, informationColor, "All Done");
    thermometer->setMessage("%s", saved.c_str());
}

void barOptionsDemo(TDemoApp& app) {
    TDialog* options = loadDialogFor(barOptionsDialog);
    if (options == nullptr || app.validView(options) == nullptr) return;
    options->setData(&DemoBarOptions);
    // Shown again after each bar run, with the controls as the user left
    // them, until it is cancelled.
    while (TProgram::deskTop->execView(options) != cmCancel) {
        options->getData(&DemoBarOptions);
        TDialog* bar = makeBarDialog();
        if (app.validView(bar) != nullptr) {
            TProgram::deskTop->execView(bar);
            TObject::destroy(bar);
        }
    }
    TObject::destroy(options);
}
