// TChDirDialog: choosing a directory by its path or from the tree.
#include <unistd.h>

#include <cstring>
#include <string>

#include "paths.h"
#include "tv/stddlg.h"

namespace {

// Removes spaces only, not tabs. Null and all-blank text both give an empty string. In "  /usr "
// first is 2 and last is 5, so four characters are kept.
std::string trimmed(const char* s) {
    std::string t = s ? s : "";
    const size_t first = t.find_first_not_of(' ');
    const size_t last = t.find_last_not_of(' ');
    return first == std::string::npos ? "" : t.substr(first, last - first + 1);
}

} // namespace

const char* const TChDirDialog::name = "TChDirDialog";

TChDirDialog::TChDirDialog(ushort aOptions, ushort histId)
    : TWindowInit(&TDialog::initFrame), TDialog(TRect(0, 0, 51, 18), "Change Directory"),
      options_(aOptions) {
    options |= ofCentered;

    dirInput = new TInputLine(TRect(3, 3, 37, 4), MAXPATH);
    insert(dirInput);
    insert(new TLabel(TRect(2, 2, 19, 3), "Directory ~n~ame", dirInput));
    insert(new THistory(TRect(37, 3, 40, 4), dirInput, histId));

    // The bar is made first because the list takes a pointer to it.
    auto* bar = new TScrollBar(TRect(36, 6, 37, 16));
    insert(bar);
    dirList = new TDirListBox(TRect(3, 6, 36, 16), bar);
    insert(dirList);
    insert(new TLabel(TRect(2, 5, 19, 6), "Directory ~t~ree", dirList));

    okButton = new TButton(TRect(39, 6, 49, 8), "O~K~", cmOK, bfDefault);
    insert(okButton);
    chDirButton = new TButton(TRect(39, 9, 49, 11), "~C~hdir", cmChangeDir, bfNormal);
    insert(chDirButton);
    insert(new TButton(TRect(39, 12, 49, 14), "~R~evert", cmRevert, bfNormal));
    if (aOptions & cdHelpButton)
        insert(new TButton(TRect(39, 15, 49, 17), "~H~elp", cmHelp, bfNormal));

    selectNext(False);
    // With cdNoLoadDir startDir stays empty until setData, and Revert then falls back to the
    // current directory.
    if (!(aOptions & cdNoLoadDir)) {
        startDir = currentDirectory();
        showDirectory(startDir);
    }
}

TChDirDialog::TChDirDialog(StreamableInit)
    : TWindowInit(&TDialog::initFrame), TDialog(streamableInit) {}

TStreamable* TChDirDialog::build() {
    return new TChDirDialog(streamableInit);
}

void TChDirDialog::shutDown() {
    // Cleared before the base class takes the dialog down; the methods that use the views test
    // these pointers first.
    dirInput = nullptr;
    dirList = nullptr;
    okButton = chDirButton = nullptr;
    TDialog::shutDown();
}

// Lists d and puts it into the input line.
void TChDirDialog::showDirectory(const std::string& d) {
    if (!dirList || !dirInput) return;
    dirList->newDirectory(d.c_str());
    // The text comes from the list, not from d, because newDirectory moves up to the nearest
    // directory that exists. Given "/a/b/c" with "/a/b" gone, both views show "/a".
    dirInput->setData(const_cast<char*>(dirList->directory()));
    dirInput->drawView();
}

// Turns the input line into an absolute path without changing anything. Blank text means the
// listed directory, and a relative name is taken from that directory rather than from the
// process's current one. An empty result means the path is too long.
std::string TChDirDialog::typedDirectory() const {
    const std::string listed = dirList ? dirList->directory() : "/";
    std::string text = trimmed(dirInput ? dirInput->data : "");
    if (text.empty()) return listed;
    // Only "~" and "~/..." are expanded; "~ann" stays an ordinary name. With HOME at "/home/ann",
    // "~/src" becomes "/home/ann/src".
    if (text == "~" || text.rfind("~/", 0) == 0) {
        // The user's home, as a shell would have it.
        const char* home = std::getenv("HOME");
        if (home && *home == '/') text = home + text.substr(1);
    }
    std::string path = normalise(text, listed == "/" ? listed : listed + "/");
    // Drops trailing slashes but keeps the root's own.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    // A path of exactly MAXPATH characters is refused too, since the terminating zero needs a
    // byte.
    return path.size() < size_t(MAXPATH) ? path : std::string();
}

// The record must have room for MAXPATH bytes. All of them are written: clearing first supplies
// the terminator and leaves no remains of an older, longer path.
void TChDirDialog::getData(void* rec) {
    if (!rec) return;
    const std::string d = typedDirectory();
    char* out = static_cast<char*>(rec);
    std::memset(out, 0, MAXPATH);
    std::memcpy(out, d.data(), std::min(d.size(), size_t(MAXPATH - 1)));
}

// The record names the directory to start in; empty: the current one.
void TChDirDialog::setData(void* rec) {
    const char* given = static_cast<const char*>(rec);
    // strnlen bounds the read, so a record without a terminating zero is not overrun.
    std::string d = given ? std::string(given, strnlen(given, MAXPATH - 1)) : "";
    d = d.empty() ? currentDirectory() : normalise(d, currentDirectory());
    // Revert now returns to the directory given here.
    startDir = d;
    showDirectory(d);
}

// Only cmOK checks the path; other commands go straight to the base class. The checks run from
// length to existence to chdir, so the process's directory changes only after the first two have
// passed, and not at all with cdNoChangeDir.
Boolean TChDirDialog::valid(ushort command) {
    if (command != cmOK) return TDialog::valid(command);
    const std::string d = typedDirectory();
    if (d.empty()) {
        messageBox("The path is longer than the system allows.", mfError | mfOKButton);
        return False;
    }
    if (!directoryExists(d)) {
        messageBox(mfError | mfOKButton, "Invalid directory: %s", d.c_str());
        return False;
    }
    if (!(options_ & cdNoChangeDir) && ::chdir(d.c_str()) != 0) {
        messageBox(mfError | mfOKButton, "Cannot change to %s", d.c_str());
        return False;
    }
    return TDialog::valid(command);
}

// The two commands are cleared once handled, while broadcasts go on to TDialog. cmDirFocused
// carries a path instead of its sender, so the list's sfSelected state decides whether to follow
// it; cmListItemSelected carries the list itself and is compared with it.
void TChDirDialog::handleEvent(TEvent& event) {
    if (event.what == evCommand && event.message.command == cmRevert) {
        showDirectory(startDir.empty() ? currentDirectory() : startDir);
        clearEvent(event);
    } else if (event.what == evCommand && event.message.command == cmChangeDir) {
        // Only lists the directory; the process changes to it in valid(cmOK).
        const std::string d = typedDirectory();
        if (!d.empty() && directoryExists(d))
            showDirectory(d);
        else
            messageBox(mfError | mfOKButton, "Invalid directory: %s", d.c_str());
        if (dirList) dirList->select();
        clearEvent(event);
    } else if (event.what == evBroadcast && dirList && dirInput && event.message.infoPtr &&
               (dirList->state & sfSelected) &&
               (event.message.command == cmDirFocused ||
                (event.message.command == cmListItemSelected &&
                 event.message.infoPtr == dirList))) {
        // The input line follows the tree while the tree has the focus.
        dirInput->setData(const_cast<char*>(dirList->focusedDirectory()));
        dirInput->drawView();
    }
    TDialog::handleEvent(event);
}

// startDir is not written. read() must take the fields in this same order.
void TChDirDialog::write(opstream& os) {
    TDialog::write(os);
    os << options_;
    os << dirInput << dirList << okButton << chDirButton;
}

void* TChDirDialog::read(ipstream& is) {
    TDialog::read(is);
    is >> options_;
    is >> dirInput >> dirList >> okButton >> chDirButton;
    // After a failed read the views may be incomplete, so nothing is listed. Otherwise startDir is
    // the current directory at loading time, not the one at writing.
    if (is.good() && !(options_ & cdNoLoadDir)) {
        startDir = currentDirectory();
        showDirectory(startDir);
    }
    return this;
}

// Registers the class so that a stream can find build() by the name it stored.
TStreamableClass RChDirDialog(TChDirDialog::name, TChDirDialog::build);
