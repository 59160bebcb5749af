// Editors: a multi-line editor of UTF-8 text (TEditor), the same inside a
// dialog with the text as the dialog's data (TMemo), an editor of a file
// (TFileEditor), the window that holds one (TEditWindow) and the indicator
// of the cursor's line and column on that window's frame (TIndicator).
//
//   TEditWindow* w = new TEditWindow(TRect(0, 0, 60, 20), "notes.txt", 1);
//   TProgram::deskTop->insert(w);         // loads notes.txt; F2 saves it
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "tv/core.h"
#include "tv/windows.h"

class TScrollBar;
class TIndicator;

// ---------------------------------------------------------------- the dialogs an editor asks for

// What TEditor::editorDialog is asked, and what `info` is for each:
//   edOutOfMemory     the text would grow past the editor's limit (null)
//   edReadError       a file could not be read (its name)
//   edWriteError      a file could not be written (its name)
//   edCreateError     a file could not be created (its name)
//   edSaveModify      save the changes before closing? (the file name):
//                     cmYes, cmNo or cmCancel
//   edSaveUntitled    the same for a text without a name (null)
//   edSaveAs          ask for a name (a char[MAXPATH] to fill): cmCancel or not
//   edNotRegular      the name is not a plain file (its name)
//   edTooLarge        a file is longer than the editor's limit (its name)
const int edOutOfMemory = 0, edReadError = 1, edWriteError = 2, edCreateError = 3, edSaveModify = 4,
          edSaveUntitled = 5, edSaveAs = 6, edNotRegular = 7, edTooLarge = 8;

// The hook's type; the answer is a command (cmYes, cmNo, cmCancel, cmOK).
typedef ushort (*TEditorDialog)(int dialog, void* info);
// Answers cmCancel to everything: nothing is shown (a closing editor with
// changes then stays open).
//     TEditor::editorDialog = defEditorDialog;
ushort defEditorDialog(int dialog, void* info);
// Message boxes and the file dialog, as an application shows them (the
// default); cmCancel when there is no application to show them in.
//     TEditor::editorDialog = stdEditorDialog;
ushort stdEditorDialog(int dialog, void* info);

// ---------------------------------------------------------------- TEditor

// Editor palette: 1 normal text, 2 selected text (a window's scroller
// entries 6 and 7).
#define cpEditor "\x06\x07"

// Keys of an editor (Shift with a movement key extends the selection):
//   arrows, Home, End, PgUp, PgDn      move; Ctrl-Left/Right by words
//   Ctrl-Home, Ctrl-End                 the start and end of the text
//   Ctrl-PgUp, Ctrl-PgDn                the top and bottom of the view
//   Backspace, Del, Ctrl-Back, Ctrl-T   delete a character or a word
//   Ctrl-Y                              delete the line
//   Enter, Tab                          a new line (indented as the one
//                                       before when auto-indent is on), a tab
//   Ins                                 insert or overwrite
//   Ctrl-O                              auto-indent on or off
//   Ctrl-A                              select everything
//   Ctrl-X, Shift-Del    cut            Ctrl-C, Ctrl-Ins   copy
//   Ctrl-V, Shift-Ins    paste          Ctrl-Del           delete the selection
//   Ctrl-Z                              undo the last edit (again: the one before)
// The mouse places the cursor, a drag selects (Shift-click extends), a
// double click selects a word, the wheel scrolls. Commands cmCut, cmCopy, cmPaste, cmUndo and
// cmClear do the same as their keys; the editor enables them while it is
// focused as far as they can do something.
//
// A character is a UTF-8 character with the marks joined to it: the cursor
// moves by characters and stands in columns (a wide character takes two, a
// tab goes to the next multiple of tabSize). A byte that is not UTF-8 is a
// character of its own, shown as code page 437 and written back unchanged,
// so a binary file survives a load and a save. Lines end with '\n'.
//
//   TScrollBar* h = w->standardScrollBar(sbHorizontal);
//   TScrollBar* v = w->standardScrollBar(sbVertical);
//   TEditor* e = new TEditor(r, h, v, nullptr, 1 << 20);   // at most 1 MB
//   e->setText("one\ntwo", 7);
//   std::string now = e->text();
class TEditor : public TView {
public:
    // aBufSize: the most bytes the text may hold (limited to maxBufSize).
    TEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
            TIndicator* aIndicator, uint32_t aBufSize);
    ~TEditor() override;
    void shutDown() override;

    // ---- the text
    // Replaces the whole text (cursor at the start, nothing to undo, not
    // modified). False, and nothing changed, when it is longer than the limit.
    //     e->setText(s.data(), s.size());
    Boolean setText(const char* text, size_t length);
    std::string text() const;
    size_t textLength() const;
    uint32_t bufSize() const { return limitBytes; }
    // Inserts at the cursor, in place of the selection; with selectText the
    // new text is left selected. False, and nothing changed, when the text
    // would grow past the limit (editorDialog is told edOutOfMemory).
    //     e->insertText("hello", 5, False);
    Boolean insertText(const char* text, size_t length, Boolean selectText);
    // Inserts the selection of another editor (the clipboard).
    Boolean insertFrom(TEditor* editor);
    // ---- selection: byte offsets, at character starts
    Boolean hasSelection() const { return toBoolean(selStart != selEnd); }
    size_t selectionStart() const { return selStart; }
    size_t selectionEnd() const { return selEnd; }
    std::string selectedText() const;
    // Selects [from, to); the cursor goes to `to` (to `from` with curStart).
    //     e->setSelect(0, e->textLength(), False);   // everything
    void setSelect(size_t from, size_t to, Boolean curStart);
    void deleteSelect();
    // The cursor's byte offset, and its place: column and line, from 0.
    size_t cursorOffset() const { return curPtr; }
    TPoint cursorPos() const { return curPos; }
    // Moves the cursor (the selection goes); the view follows it.
    //     e->moveTo(0);
    void moveTo(size_t offset);
    // ---- clipboard and undo
    // Cut and copy put the selection into the clipboard: the editor in
    // `clipboard`, or the program's own text when there is none.
    Boolean clipCut();
    Boolean clipCopy();
    Boolean clipPaste();
    // Takes the last edit back (typing in one go counts as one edit); the
    // editor keeps the last maxUndo of them.
    void undo();
    Boolean canUndo() const;
    // Lines and the widest of them known so far (in columns).
    int lineCount() const { return lines; }

    // ---- the view
    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void setState(ushort aState, Boolean enable) override;
    void changeBounds(const TRect& bounds) override;
    // Scrolls so that column x and line y are at the top left.
    void scrollTo(int x, int y);
    // Scrolls so that the cursor can be seen (centred when asked).
    void trackCursor(Boolean center);
    // Turns insert/overwrite and auto-indent on or off.
    void toggleInsMode();
    void toggleAutoIndent() { autoIndent = toBoolean(!autoIndent); }
    // Whether the text changed since it was set, loaded or saved.
    Boolean isModified() const;
    // Marks the text as saved (isModified is False until the next edit).
    void setUnmodified();

    Boolean overwrite = False;
    Boolean autoIndent = True;
    int tabSize = 8;
    TScrollBar* hScrollBar = nullptr;
    TScrollBar* vScrollBar = nullptr;
    TIndicator* indicator = nullptr;

    static constexpr uint32_t maxBufSize = 0x7FFFFFFF;
    static constexpr int maxUndo = 256;
    // The editor cut and copy go to, and paste comes from (not owned); null:
    // a text the program keeps.
    static TEditor* clipboard;
    // Asked when the editor needs the user (see the ed* constants).
    static TEditorDialog editorDialog;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TEditor(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;
    // What the keys that a memo leaves to its dialog do (Tab).
    virtual Boolean takesTab() const { return True; }
    // Called after every change of the text or of the cursor.
    virtual void changed();

private:
    struct Buffer;
    struct Edit;
    struct History;

    // Measuring and moving (editor_text.cpp).
    size_t lineStart(size_t p) const;
    size_t lineEnd(size_t p) const;
    size_t nextChar(size_t p) const;
    size_t prevChar(size_t p) const;
    size_t nextWord(size_t p) const;
    size_t prevWord(size_t p) const;
    int charWidth(size_t p, int column) const;
    int columnOf(size_t p) const;
    size_t offsetAtColumn(size_t start, int column) const;
    int lineOf(size_t p) const;
    size_t offsetOfLine(int line) const;
    size_t offsetAt(TPoint local) const;
    void placeCursor(size_t p, bool extend);
    // Drawing (editor_draw.cpp).
    void drawLine(TDrawBuffer& b, size_t p, ushort normal, ushort selected) const;
    void updateScrollBars();
    // Editing (editor_edit.cpp).
    enum class EditKind { typing, deleting, other };
    Boolean replace(size_t from, size_t to, const char* text, size_t length, EditKind kind);
    void splice(size_t from, size_t to, const char* text, size_t length);
    int knownColumn(size_t from, size_t to) const;
    bool joinsLastEdit(size_t from, size_t to, EditKind kind) const;
    void typeText(const std::string& s);
    void newLine();
    void deleteRange(size_t from, size_t to, EditKind kind);
    void updateCommands();
    void textChanged();
    // Events (editor_events.cpp).
    void handleMouse(TEvent& event);
    void handleWheel(TEvent& event);
    Boolean handleKey(TEvent& event);
    Boolean moveKey(ushort key, bool extend);
    // Where a key moves the cursor: along the text (false for a key that
    // does not), or by lines, keeping the column.
    bool charKeyTarget(ushort key, size_t& p);
    bool lineKeyDelta(ushort key, int& lineDelta);
    Boolean editKey(ushort key);
    Boolean clipboardKey(ushort key);
    void handleCommand(TEvent& event);
    void selectWord(size_t p);
    size_t homeOf(size_t p) const;

    std::unique_ptr<Buffer> buffer;
    std::unique_ptr<History> history;
    uint32_t limitBytes = 0;
    size_t curPtr = 0;
    size_t selStart = 0, selEnd = 0;
    TPoint curPos{0, 0};   // the cursor's column and line
    TPoint delta{0, 0};    // the column and line at the top left
    size_t drawPtr = 0;    // where line delta.y starts
    int lines = 1;         // lines in the text
    int widest = 0;        // the widest line seen, in columns
    int wantedColumn = -1; // the column up and down keep to
};

// ---------------------------------------------------------------- TMemo

// Memo palette: an entry of the dialog it sits in (list normal, list focused).
#define cpMemo "\x1A\x1B"

// A memo's data record: the text's length in bytes, then the bytes (as
// many as the memo's limit: dataSize is sizeof(ushort) + bufSize()).
#pragma pack(push, 1)
struct TMemoData {
    ushort length;
    char buffer[1];
};
#pragma pack(pop)
static_assert(sizeof(TMemoData) == 3 && offsetof(TMemoData, buffer) == 2,
              "a memo's record is its length word and the bytes, without a gap");

// An editor inside a dialog, whose text is the dialog's data; Tab goes on to
// the next control. Its limit is at most maxMemoSize bytes.
//
//   auto* m = new TMemo(TRect(2, 2, 40, 8), nullptr, vbar, nullptr, 1024);
//   dialog->insert(m);
//   struct { ushort length; char text[1024]; } rec = {5, "Hello"};
//   TProgram::application->executeDialog(dialog, &rec);   // rec.length: the new length
class TMemo : public TEditor {
public:
    TMemo(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
          TIndicator* aIndicator, ushort aBufSize);

    ushort dataSize() override;
    void getData(void* rec) override;
    void setData(void* rec) override;
    TPalette& getPalette() const override;

    static constexpr ushort maxMemoSize = 0xFFFF - sizeof(ushort);

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TMemo(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;
    Boolean takesTab() const override { return False; }
};

// ---------------------------------------------------------------- TFileEditor

// An editor of one file. It loads the file when it is made (a file that
// does not exist yet is an empty text), saves it with save (Ctrl-S or
// cmSave) or under another name with saveAs (cmSaveAs), and asks before it is
// closed with changes that were not saved. A save goes to a new file beside
// the old one that then takes its place, so a failed save leaves the old
// file whole. A file that cannot be read, is not a plain file or is longer
// than the limit is not edited: the editor is empty, untitled, and says so.
//
//   auto* e = new TFileEditor(r, h, v, indicator, "/home/ann/notes.txt");
//   if (e->isModified()) e->save();
class TFileEditor : public TEditor {
public:
    // Empty or null fileName: an untitled text.
    TFileEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                TIndicator* aIndicator, const char* aFileName,
                uint32_t aBufSize = defaultFileBufSize);

    // Reads fileName; False (and an empty text) when it cannot be edited.
    Boolean loadFile();
    // Saves under fileName (asking for one when there is none).
    Boolean save();
    Boolean saveAs();
    // Writes the text to fileName; False after telling editorDialog.
    Boolean saveFile();
    void handleEvent(TEvent& event) override;
    // Closing (cmClose, cmQuit) with unsaved changes asks whether to save.
    Boolean valid(ushort command) override;
    const char* fileName() const { return name_.c_str(); }

    static constexpr uint32_t defaultFileBufSize = 64u << 20;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TFileEditor(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;

private:
    std::string name_;
};

// ---------------------------------------------------------------- TIndicator

// Indicator palette: the window's passive and active frame.
#define cpIndicator "\x02\x03"

// The cursor's line and column (from 1) on the lower frame of an edit
// window, with a '*' while the text has unsaved changes.
class TIndicator : public TView {
public:
    explicit TIndicator(const TRect& bounds);

    void draw() override;
    TPalette& getPalette() const override;
    void setState(ushort aState, Boolean enable) override;
    // Shows a new place (column and line from 0); redraws only on a change.
    //     indicator->setValue(TPoint{0, 41}, True);   // "* 42:1"
    void setValue(TPoint aLocation, Boolean aModified);

    TPoint location{0, 0};
    Boolean modified = False;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TIndicator(StreamableInit);
};

// ---------------------------------------------------------------- TEditWindow

// A window with a file editor, its scroll bars and its indicator; its title
// is the file's path, or its name alone when the path does not fit
// ("Untitled" without one).
//
//   deskTop->insert(new TEditWindow(TRect(0, 0, 70, 20), "todo.txt", 1));
class TEditWindow : public TWindow {
public:
    TEditWindow(const TRect& bounds, const char* fileName, short aNumber);

    const char* getTitle(short maxSize) override;
    void sizeLimits(TPoint& min, TPoint& max) override;

    TFileEditor* editor = nullptr;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TEditWindow(StreamableInit);
    void write(opstream&) override;
    void* read(ipstream&) override;

private:
    std::string shownTitle;
};
