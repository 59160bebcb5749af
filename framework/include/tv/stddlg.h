// Standard dialogs: message boxes, input boxes and the file dialog.
#pragma once

#include <string>
#include <vector>

#include "tv/colorsel.h"
#include "tv/controls.h"
#include "tv/core.h"
#include "tv/lists.h"
#include "tv/windows.h"

// ---------------------------------------------------------------- message boxes

// The kind of box (its title), in the low bits.
const ushort mfWarning = 0x0000, mfError = 0x0001, mfInformation = 0x0002, mfConfirmation = 0x0003;
// Run in the application rather than the desk top.
const ushort mfInsertInApp = 0x0080;
// The buttons, laid out left to right in this order; the first is the default.
const ushort mfYesButton = 0x0100, mfNoButton = 0x0200, mfOKButton = 0x0400,
             mfCancelButton = 0x0800;
const ushort mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
const ushort mfOKCancel = mfOKButton | mfCancelButton;

// Shows msg in a 40 x 9 box centred in the desk top (in the application when
// there is no desk top, or with mfInsertInApp), runs it modally and returns
// the command of the button that closed it (cmYes, cmNo, cmOK, cmCancel;
// cmCancel for Esc, or when there is no application to show it in).
//
//   if (messageBox("Save changes?", mfConfirmation | mfYesNoCancel) == cmYes) ...
ushort messageBox(const char* msg, ushort aOptions);
// The same with printf-style formatting (the text is cut at 255 characters).
//
//   messageBox(mfError | mfOKButton, "Cannot open %s", fileName);
ushort messageBox(ushort aOptions, const char* fmt, ...);
// The same in a box of the given bounds (relative to the desk top or the
// application).
ushort messageBoxRect(const TRect& r, const char* msg, ushort aOptions);
ushort messageBoxRect(const TRect& r, ushort aOptions, const char* fmt, ...);

// Asks for one line of text. s is the data record, `limit` bytes long: the
// line edits at most limit - 1 characters and its text is copied back into s
// unless the box was cancelled. Returns cmOK or cmCancel.
//
//   char name[21] = "";
//   if (inputBox("Open", "~N~ame", name, sizeof name) == cmOK) ...
ushort inputBox(const char* title, const char* aLabel, char* s, uchar limit);
ushort inputBoxRect(const TRect& bounds, const char* title, const char* aLabel, char* s,
                    uchar limit);

// ---------------------------------------------------------------- file dialog

// Longest file name a file dialog's input line holds, terminator included:
// its data record is this long. The platform's own path length (PATH_MAX),
// so that any file the system can name can be chosen.
const int MAXPATH = 4096;

// File dialog options: the buttons it shows (the first one is the default),
// and fdNoLoadDir to leave the listing empty until the dialog is read from a
// stream or given a wildcard.
const ushort fdOKButton = 0x0001, fdOpenButton = 0x0002, fdReplaceButton = 0x0004,
             fdClearButton = 0x0008, fdHelpButton = 0x0010, fdNoLoadDir = 0x0100;

// Info pane colour: an entry of the dialog palette.
#define cpInfoPane "\x1E"

// One entry of a file list. `time` is the DOS packed date (high word) and
// time (low word).
struct TSearchRec {
    uchar attr;
    long time;
    long size;
    char name[256];
};

// The entries of a directory: files by name, then directories, ".." last.
class TFileCollection : public TSortedCollection {
public:
    TFileCollection(ccIndex aLimit, ccIndex aDelta);
    ~TFileCollection() override;

    TSearchRec* at(ccIndex index) { return static_cast<TSearchRec*>(TNSCollection::at(index)); }

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TFileCollection(StreamableInit);
    int compare(void* key1, void* key2) override;
    void freeItem(void* item) override;
    void* readItem(ipstream& is) override;
    void writeItem(void* item, opstream& os) override;
};

// The file name line: it shows the entry focused in the file list while it
// does not have the focus itself (a directory as "name/" and the wildcard).
class TFileInputLine : public TInputLine {
public:
    TFileInputLine(const TRect& bounds, short aMaxLen);

    void handleEvent(TEvent& event) override;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TFileInputLine(StreamableInit);
};

// The listing: two columns of names with a horizontal scroll bar. Focusing
// an entry broadcasts cmFileFocused (infoPtr: its TSearchRec); choosing one
// (double click, Space) broadcasts cmFileDoubleClicked. It carries no data.
class TFileList : public TSortedListBox {
public:
    TFileList(const TRect& bounds, TScrollBar* aScrollBar);

    ushort dataSize() override { return 0; }
    void getData(void*) override {}
    void setData(void*) override {}
    void focusItem(short item) override;
    void selectItem(short item) override;
    void getText(char* dest, short item, short maxLen) override;
    void handleEvent(TEvent& event) override;
    // Shows another listing, as the list box's newList does (whose
    // overloads stay callable here).
    using TSortedListBox::newList;
    void newList(TFileCollection* aList);
    // Lists the files of `directory` (ending in '/') that match wildCard,
    // and its subdirectories. A directory that cannot be read gives an
    // empty list.
    //   list->readDirectory("/home/ann/", "*.cfg");
    void readDirectory(const char* directory, const char* wildCard);
    TFileCollection* list();

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TFileList(StreamableInit);
    void write(opstream& os) override; // the listing is not stored: it is read again
};

// Shows the directory and wildcard being listed, and the name, size, date
// and time of the focused entry.
class TFileInfoPane : public TView {
public:
    explicit TFileInfoPane(const TRect& bounds);

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;

    TSearchRec file_block{};

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TFileInfoPane(StreamableInit);
};

// The standard dialog to choose a file. Its data is the file name (MAXPATH
// bytes): setData puts a name or a wildcard into the input line, getData
// gives the full path. A full path too long for the record is refused with
// an error box that names it (never cut into the name of another file). Typing a wildcard or a
// directory and pressing Enter lists it; choosing a file ends the dialog
// with the command of its first button (cmFileOpen, cmOK, cmFileReplace,
// cmFileClear).
//
//   char name[MAXPATH] = "*.cfg";
//   TFileDialog* d = new TFileDialog("*.cfg", "Load", "~N~ame", fdOpenButton, 100);
//   if (TProgram::application->executeDialog(d, name) != cmCancel) load(name);
class TFileDialog : public TDialog {
public:
    TFileDialog(const char* aWildCard, const char* aTitle, const char* inputName, ushort aOptions,
                uchar histId);
    ~TFileDialog() override;

    void getData(void* rec) override;
    void setData(void* rec) override;
    // The full path of the name in the input line, relative names taken
    // from the directory listed, at most maxLen - 1 characters.
    //   char path[MAXPATH];  d->getFileName(path);
    void getFileName(char* s, int maxLen = MAXPATH);
    void handleEvent(TEvent& event) override;
    Boolean valid(ushort command) override;
    void shutDown() override;

    TFileInputLine* fileName = nullptr;
    TFileList* fileList = nullptr;
    char wildCard[MAXPATH] = "";
    // The directory listed, absolute and ending in '/'.
    const char* directory = nullptr;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TFileDialog(StreamableInit);
    void write(opstream& os) override;
    void* read(ipstream& is) override;

private:
    void readDirectory();
    void setDirectory(const std::string& dir);
    std::string fullName();
    Boolean tryToChoose(ushort command);

    ushort defaultCommand = cmFileOpen;
};

// ---------------------------------------------------------------- directory tree and dialog

// Broadcast by a directory list box when an entry gets the focus
// (infoPtr: the entry's directory, a const char*).
const ushort cmDirFocused = 104;

// One entry of a directory tree: what the list shows (the tree's lines and
// the name) and the absolute directory it stands for.
struct TDirEntry {
    std::string text;
    std::string directory;
};

// The directory tree from the root to one directory, and that directory's
// subdirectories under it:
//   /
//   └─home
//     └─ann          (the directory listed, shown as selected)
//       ├─docs
//       └─src
// Arrows move the focus; Enter, Space or a double click goes into the
// focused directory, which is then listed. Focusing an entry broadcasts
// cmDirFocused; choosing one broadcasts cmListItemSelected after listing
// it. The directories are read with the platform's directory search. It
// carries no data.
//
//   auto* tree = new TDirListBox(TRect(2, 6, 30, 16), bar);
//   tree->newDirectory("/home/ann");
class TDirListBox : public TListBox {
public:
    TDirListBox(const TRect& bounds, TScrollBar* aScrollBar);

    ushort dataSize() override { return 0; }
    void getData(void*) override {}
    void setData(void*) override {}
    void getText(char* dest, short item, short maxLen) override;
    Boolean isSelected(short item) override;
    void focusItem(short item) override;
    void selectItem(short item) override;
    // Lists the tree down to `dir` (absolute; a trailing '/' is fine) and its
    // subdirectories. A directory that is gone is replaced by the nearest
    // one above it that is still there; one that cannot be read shows no
    // subdirectories.
    //     tree->newDirectory("/tmp/");   // tree->directory() == "/tmp"
    void newDirectory(const char* dir);
    // The directory listed ("/" for the root), and the focused entry's.
    const char* directory() const { return dir.c_str(); }
    const char* focusedDirectory() const;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    // The tree is not stored: the dialog reads it again.
    explicit TDirListBox(StreamableInit);

private:
    std::vector<TDirEntry> entries;
    std::string dir = "/";
    short current = 0; // the entry of the directory listed
};

// Options of the change-directory dialog: no listing until a directory is
// given, a Help button, and leaving the program's own directory alone (the
// choice is then only the dialog's data).
const ushort cdNormal = 0x0000, cdNoLoadDir = 0x0001, cdHelpButton = 0x0002, cdNoChangeDir = 0x0004;

// The standard dialog to choose a directory: an input line for the path
// (with its history), the directory tree, and OK, Chdir (list the path
// typed), Revert (back to the directory it started in) and, with
// cdHelpButton, Help. OK accepts an existing directory, makes it the
// program's current directory (unless cdNoChangeDir) and ends the dialog.
// Its data is the directory (MAXPATH bytes): setData starts the dialog
// there (empty: the current directory), getData gives the choice.
//
//   char dir[MAXPATH] = "";
//   auto* d = new TChDirDialog(cdNoChangeDir, 3);
//   if (TProgram::application->executeDialog(d, dir) == cmOK) use(dir);
class TChDirDialog : public TDialog {
public:
    TChDirDialog(ushort aOptions, ushort histId);

    ushort dataSize() override { return MAXPATH; }
    void getData(void* rec) override;
    void setData(void* rec) override;
    void handleEvent(TEvent& event) override;
    Boolean valid(ushort command) override;
    void shutDown() override;

    TInputLine* dirInput = nullptr;
    TDirListBox* dirList = nullptr;
    TButton* okButton = nullptr;
    TButton* chDirButton = nullptr;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TChDirDialog(StreamableInit);
    void write(opstream& os) override;
    void* read(ipstream& is) override;

private:
    // The input line's path made absolute against the directory listed;
    // empty when it would not fit a record.
    std::string typedDirectory() const;
    void showDirectory(const std::string& d);

    ushort options_ = cdNormal;
    std::string startDir;
};
