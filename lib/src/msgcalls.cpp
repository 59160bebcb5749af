// msgBox, inputMsgBox and the resource calls: build or load a dialog, run it
// modally in the application, destroy it.
#include <tv/app.h>
#include <tv/streams.h>

#include "korvane/boxapp.h"
#include "korvane/msgbox.h"
#include "korvane/msgdialog.h"

namespace {

// Whether the command that ended a box hands the edited data back.
bool keepsData(int command) {
    return command != cmCancel && command != cmNo;
}

// Runs a built box in the application group (centred on the whole screen),
// with `data` copied in and, unless it was cancelled, back out.
int runBox(TView* box, void* data) {
    if (data) box->setData(data);
    const int result = runInApplication(box);
    if (data && keepsData(result)) box->getData(data);
    TObject::destroy(box);
    return result;
}

int buildAndRun(void* data, const char* title, short lines, short buttons, unsigned options,
                va_list args) {
    if (TProgram::application == nullptr) return meNotValid;
    short status = 0;
    msgArgsAsList = 1;
    TMsgDialog* d = vbuildMsgDialog(title, lines, buttons, status, options, args);
    msgArgsAsList = 0;
    if (d == nullptr) return status;
    return runBox(d, data);
}

int runResource(void* data, const ushort* expectedSize, TResourceFile* resFile, const char* key) {
    if (TProgram::application == nullptr) return meNotValid;
    // Whatever is stored under the key runs only when it is a view; anything
    // else is destroyed and counts as missing.
    TView* view = resFile && key ? loadObject<TView>(*resFile, key) : nullptr;
    if (view == nullptr) return meNoResource;
    if (expectedSize && view->dataSize() != *expectedSize) {
        TObject::destroy(view);
        return meNoResource;
    }
    return runBox(view, data);
}

} // namespace

int msgBox(const char* title, short lines, short buttons, unsigned options, ...) {
    if (options & moInputMask) return meInputOption;
    va_list ap;
    va_start(ap, options);
    const int result = buildAndRun(nullptr, title, lines, buttons, options, ap);
    va_end(ap);
    return result;
}

int inputMsgBox(void* data, const char* title, short lines, short buttons, unsigned options, ...) {
    if (!(options & moInputMask)) return meNoInputOption;
    va_list ap;
    va_start(ap, options);
    const int result = buildAndRun(data, title, lines, buttons, options, ap);
    va_end(ap);
    return result;
}

int execResourceBox(TResourceFile* resFile, const char* key) {
    return runResource(nullptr, nullptr, resFile, key);
}

int execResourceInputBox(void* data, TResourceFile* resFile, const char* key) {
    return runResource(data, nullptr, resFile, key);
}

int execResourceInputBox(void* data, ushort dataSize, TResourceFile* resFile, const char* key) {
    return runResource(data, &dataSize, resFile, key);
}
