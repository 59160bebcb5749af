// TFileEditor: an editor of one file, loaded whole and saved safely.
#include <cstring>

#include "tv/editors.h"
#include "tv/platform.h"
#include "tv/stddlg.h"

const char* const TFileEditor::name = "TFileEditor";

TFileEditor::TFileEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         TIndicator* aIndicator, const char* aFileName, uint32_t aBufSize)
    : TEditor(bounds, aHScrollBar, aVScrollBar, aIndicator, aBufSize),
      name_(aFileName ? aFileName : "") {
    if (!name_.empty()) loadFile();
}

TFileEditor::TFileEditor(StreamableInit) : TEditor(streamableInit) {}

TStreamable* TFileEditor::build() {
    return new TFileEditor(streamableInit);
}

// A file that is not there yet is a new, empty text under its name; any
// other failure leaves an untitled empty text, so that a save cannot write
// over a file that was never shown.
Boolean TFileEditor::loadFile() {
    std::string bytes;
    int problem = -1;
    switch (readWholeFile(name_.c_str(), bytes, bufSize())) {
    case TFileResult::ok:
    case TFileResult::missing:
        break;
    case TFileResult::notRegular:
        problem = edNotRegular;
        break;
    case TFileResult::tooLarge:
        problem = edTooLarge;
        break;
    default:
        problem = edReadError;
        break;
    }
    if (problem >= 0) {
        editorDialog(problem, const_cast<char*>(name_.c_str()));
        name_.clear();
    }
    setText(bytes.data(), bytes.size());
    return toBoolean(problem < 0);
}

Boolean TFileEditor::saveFile() {
    const std::string t = text();
    const TFileResult r = saveFileSafely(name_.c_str(), t.data(), t.size());
    if (r == TFileResult::ok) {
        setUnmodified();
        return True;
    }
    editorDialog(r == TFileResult::notRegular ? edNotRegular : edWriteError,
                 const_cast<char*>(name_.c_str()));
    return False;
}

Boolean TFileEditor::save() {
    return name_.empty() ? saveAs() : saveFile();
}

Boolean TFileEditor::saveAs() {
    char path[MAXPATH] = "";
    std::snprintf(path, sizeof path, "%s", name_.c_str());
    if (editorDialog(edSaveAs, path) == cmCancel || !*path) return False;
    name_ = path;
    // The window's title is the name.
    if (auto* w = dynamic_cast<TWindow*>(owner); w && w->frame) w->frame->drawView();
    return saveFile();
}

void TFileEditor::handleEvent(TEvent& event) {
    TEditor::handleEvent(event);
    const bool saveKey = event.what == evKeyDown && event.keyDown.keyCode == kbCtrlS;
    if (saveKey || (event.what == evCommand && event.message.command == cmSave)) {
        save();
        clearEvent(event);
    } else if (event.what == evCommand && event.message.command == cmSaveAs) {
        saveAs();
        clearEvent(event);
    }
}

// Closing with changes asks first: Yes saves (and a failed save keeps the
// editor open), No lets them go, Cancel keeps the editor.
Boolean TFileEditor::valid(ushort command) {
    if (command != cmClose && command != cmQuit) return TEditor::valid(command);
    if (!isModified()) return True;
    const ushort answer = name_.empty()
                              ? editorDialog(edSaveUntitled, nullptr)
                              : editorDialog(edSaveModify, const_cast<char*>(name_.c_str()));
    if (answer == cmYes) return save();
    if (answer == cmNo) {
        setUnmodified();
        return True;
    }
    return False;
}

// Stored: the editor and the file's name; reading loads the file again.
void TFileEditor::write(opstream& os) {
    TEditor::write(os);
    os.writeString(name_.c_str());
}

void* TFileEditor::read(ipstream& is) {
    TEditor::read(is);
    char path[MAXPATH];
    is.readString(path, sizeof path);
    name_ = is.good() ? path : "";
    if (!name_.empty()) loadFile();
    return this;
}

TStreamableClass RFileEditor(TFileEditor::name, TFileEditor::build);
