// The file dialog.
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "paths.h"
#include "tv/stddlg.h"

// The input line is created with MAXPATH, so a platform where the two differ stops the build
// instead of cutting long paths at run time.
static_assert(MAXPATH == PATH_MAX, "a file dialog holds any path the platform can name");

namespace {

// Only "*" and "?" count; brackets are ordinary characters in a name.
bool isWild(const std::string& s) {
    return s.find_first_of("*?") != std::string::npos;
}

// The directory part (ending in '/') and the last component.
void splitPath(const std::string& path, std::string& dir, std::string& last) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0: dir is empty and last is the
    // whole text. "/etc/hosts" splits into "/etc/" and "hosts", while "/etc/" leaves last empty.
    size_t slash = path.rfind('/');
    dir = path.substr(0, slash + 1);
    last = path.substr(slash + 1);
}

// A button and the option bit that asks for it.
struct ButtonDef {
    ushort option;
    const char* title;
    ushort command;
};

// The order counts: it is the order down the dialog, and the first button asked for becomes the
// default.
const ButtonDef buttonDefs[] = {
    {fdOpenButton, "~O~pen", cmFileOpen},
    {fdOKButton, "O~K~", cmOK},
    {fdReplaceButton, "~R~eplace", cmFileReplace},
    {fdClearButton, "~C~lear", cmFileClear},
};

} // namespace

const char* const TFileDialog::name = "TFileDialog";

TFileDialog::TFileDialog(const char* aWildCard, const char* aTitle, const char* inputName,
                         ushort aOptions, uchar histId)
    : TWindowInit(&TDialog::initFrame), TDialog(TRect(15, 1, 64, 20), aTitle) {
    options |= ofCentered;

    // The wildcard may name a directory too: "/home/ann/*.cfg".
    std::string dir, last;
    // A null or empty wildcard counts as "*.*". Resolving it against the current directory gives
    // directory a value even for a bare pattern.
    splitPath(normalise(aWildCard && *aWildCard ? aWildCard : "*.*", currentDirectory()), dir,
              last);
    // The dialog owns this array; setDirectory and the destructor free it.
    directory = newStr(dir.c_str());
    // A path that ends in a slash has no last component and lists everything.
    std::snprintf(wildCard, sizeof wildCard, "%s", last.empty() ? "*.*" : last.c_str());

    fileName = new TFileInputLine(TRect(3, 3, 31, 4), MAXPATH);
    insert(fileName);
    const char* caption = inputName ? inputName : "";
    insert(new TLabel(TRect(2, 2, 3 + cstrlen(caption), 3), caption, fileName));
    insert(new THistory(TRect(31, 3, 34, 4), fileName, histId));

    TScrollBar* bar = new TScrollBar(TRect(3, 14, 34, 15));
    insert(bar);
    fileList = new TFileList(TRect(3, 6, 34, 14), bar);
    insert(fileList);
    insert(new TLabel(TRect(2, 5, 8, 6), "~F~iles", fileList));

    // The buttons down the right side; the first one is the default.
    std::vector<ButtonDef> buttons;
    for (const ButtonDef& b : buttonDefs)
        if (aOptions & b.option) buttons.push_back(b);
    // Cancel is added whatever the options are, so buttons[0] below exists.
    buttons.push_back({0, "Cancel", cmCancel});
    if (aOptions & fdHelpButton) buttons.push_back({0, "~H~elp", cmHelp});
    // Four buttons three rows apart end at row 14. Six, the most there can be, would run into the
    // info pane at row 16, but two rows apart they end at 15.
    const int step = buttons.size() > 4 ? 2 : 3;
    int y = 3;
    for (size_t i = 0; i < buttons.size(); ++i, y += step)
        insert(new TButton(TRect(35, y, 46, y + 2), buttons[i].title, buttons[i].command,
                           i == 0 ? bfDefault : bfNormal));
    // Kept for a double click in the list, which acts as the first button.
    defaultCommand = buttons[0].command;

    insert(new TFileInfoPane(TRect(1, 16, 48, 18)));

    selectNext(False);
    fileName->select();
    if (!(aOptions & fdNoLoadDir)) readDirectory();
}

TFileDialog::TFileDialog(StreamableInit)
    : TWindowInit(&TDialog::initFrame), TDialog(streamableInit) {}

TFileDialog::~TFileDialog() {
    delete[] directory;
}

TStreamable* TFileDialog::build() {
    return new TFileDialog(streamableInit);
}

void TFileDialog::shutDown() {
    fileName = nullptr;
    fileList = nullptr;
    TDialog::shutDown();
}

// directory ends in a slash, as names are resolved against it: "/tmp" is stored as "/tmp/", and an
// empty string as "/".
void TFileDialog::setDirectory(const std::string& dir) {
    delete[] directory;
    std::string d = dir.empty() ? std::string("/") : dir;
    if (d.back() != '/') d += '/';
    directory = newStr(d.c_str());
}

void TFileDialog::readDirectory() {
    if (fileList) fileList->readDirectory(directory ? directory : "/", wildCard);
    drawView();
}

// The input line's text as an absolute path. A plain name without an
// extension takes the wildcard's ("notes" with "*.txt" is "notes.txt").
std::string TFileDialog::fullName() {
    std::string text = fileName && fileName->data ? fileName->data : "";
    size_t first = text.find_first_not_of(' ');
    size_t lastChar = text.find_last_not_of(' ');
    text = first == std::string::npos ? "" : text.substr(first, lastChar - first + 1);
    std::string path = normalise(text, directory ? directory : currentDirectory());
    std::string dir, last;
    splitPath(path, dir, last);
    // A name with a dot, a wildcard or an existing directory is left as typed.
    if (!last.empty() && last.find('.') == std::string::npos && !isWild(last) &&
        !directoryExists(path)) {
        std::string wild = wildCard;
        size_t dot = wild.rfind('.');
        // The extension runs from the wildcard's last dot, so "*.tar.gz" adds ".gz". "*.*" adds
        // nothing because ".*" is itself wild, and neither does "*.", which has nothing after the
        // dot.
        if (dot != std::string::npos && dot + 1 < wild.size() && !isWild(wild.substr(dot)))
            path += wild.substr(dot);
    }
    return path;
}

void TFileDialog::getFileName(char* s, int maxLen) {
    if (!s || maxLen <= 0) return;
    std::string path = fullName();
    // One byte is kept for the terminating zero: with maxLen 5, "/etc/hosts" comes out as "/etc".
    size_t n = std::min(path.size(), size_t(maxLen - 1));
    std::memcpy(s, path.data(), n);
    s[n] = '\0';
}

void TFileDialog::getData(void* rec) {
    if (rec) getFileName(static_cast<char*>(rec), dataSize());
}

void TFileDialog::setData(void* rec) {
    TDialog::setData(rec);
    if (fileName && *fileName->data && isWild(fileName->data)) {
        // Called for its effect: cmFileInit makes valid list the new wildcard without message
        // boxes. The False it returns for a wildcard is of no interest here.
        valid(cmFileInit);
        fileName->select();
    }
}

// More than a test: a wildcard or a directory in the input line changes what is listed, and False
// then keeps the dialog open. True for a choosing command means the line names a file in an
// existing directory.
Boolean TFileDialog::valid(ushort command) {
    if (!TDialog::valid(command)) return False;
    // These commands do not use the name, so it may be anything.
    if (command == cmValid || command == cmCancel || command == cmFileClear) return True;
    if (!fileName) return True;

    const std::string path = fullName();
    // Equal length is too long as well, because the record also holds the terminating zero.
    if (path.size() >= dataSize()) {
        // Cut to fit the record it would be another file.
        if (command != cmFileInit)
            messageBox(mfError | mfOKButton, "File name too long: %s", path.c_str());
        fileName->select();
        return False;
    }
    std::string dir, last;
    splitPath(path, dir, last);
    // Tested before the directory case, so a name with "*" or "?" is taken as a pattern even if a
    // directory is called that.
    if (isWild(last)) {
        // A new wildcard (perhaps in another directory): list it.
        if (directoryExists(dir)) {
            setDirectory(dir);
            std::snprintf(wildCard, sizeof wildCard, "%s", last.c_str());
            readDirectory();
        } else if (command != cmFileInit) {
            messageBox("Invalid drive or directory", mfError | mfOKButton);
        }
        fileName->select();
        return False;
    }
    if (directoryExists(path)) {
        // A directory: go into it and keep the wildcard.
        setDirectory(path);
        readDirectory();
        // The wildcard replaces the directory's name, so the next Enter does not resolve that name
        // inside the directory just entered.
        fileName->setData(wildCard);
        fileName->drawView();
        fileName->select();
        return False;
    }
    // The file itself need not exist, so a new one can be named; only its directory must.
    if (!last.empty() && directoryExists(dir)) return True;
    if (command != cmFileInit) messageBox("Invalid file name", mfError | mfOKButton);
    fileName->select();
    return False;
}

// Ends the dialog with command when the name in the input line is one.
Boolean TFileDialog::tryToChoose(ushort command) {
    // valid has already shown any message or entered the directory, so a refusal needs nothing
    // more.
    if (!valid(command)) return False;
    endModal(command);
    return True;
}

void TFileDialog::handleEvent(TEvent& event) {
    if (event.what == evCommand) {
        switch (event.message.command) {
        case cmOK:
        case cmFileOpen:
        case cmFileReplace:
            tryToChoose(event.message.command);
            // Cleared even when the choice was refused. Otherwise cmOK would reach TDialog, which
            // ends the dialog on that command.
            clearEvent(event);
            return;
        case cmFileClear:
            // Ends at once, without looking at the name.
            endModal(cmFileClear);
            clearEvent(event);
            return;
        default:
            break;
        }
    } else if (event.what == evBroadcast && event.message.command == cmFileDoubleClicked) {
        // The entry is already in the input line: choose it as the first
        // button would (a directory is entered instead).
        clearEvent(event);
        // The result does not matter: when a directory was entered, the dialog simply stays open.
        tryToChoose(defaultCommand);
        return;
    }
    TDialog::handleEvent(event);
}

// The directory is not written; read() starts in the directory current at that time.
void TFileDialog::write(opstream& os) {
    TDialog::write(os);
    os.writeString(wildCard);
    os << defaultCommand;
    os << fileName << fileList;
}

void* TFileDialog::read(ipstream& is) {
    TDialog::read(is);
    is.readString(wildCard, sizeof wildCard);
    // An empty pattern from the stream is replaced, as in the constructor.
    if (!*wildCard) std::snprintf(wildCard, sizeof wildCard, "*.*");
    is >> defaultCommand;
    is >> fileName >> fileList;
    // Done even after a failed read, so that directory is set; the listing itself needs a good
    // stream.
    setDirectory(currentDirectory());
    if (is.good()) readDirectory();
    return this;
}

TStreamableClass RFileDialog(TFileDialog::name, TFileDialog::build);
