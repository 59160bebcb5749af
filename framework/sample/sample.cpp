// The framework's sample program: a desk top with two windows and a dialog.
//
//   F2       open the dialog (a name to type, with its history list)
//   F3       open a file (the file dialog)   F4  pick a fruit (a list box)
//   F6       next window          Alt-1, Alt-2   select a window by number
//   F5       zoom                 Alt-F3         close
//   F10      the menu bar         Alt-O          options (settings, palette)
//   Alt-V    views: edit a file or a new text, a memo, change directory,
//            view a file, a terminal running a command, an outline
//   tvsample FILE   opens FILE in a text viewer at start
//   Alt-E    edit: undo, cut, copy, paste in the editor that has the focus
//   Alt-X    quit
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include <tv/app.h>
#include <tv/collections.h>
#include <tv/controls.h>
#include <tv/editors.h>
#include <tv/lists.h>
#include <tv/menus.h>
#include <tv/platform.h>
#include <tv/stddlg.h>
#include <tv/windows.h>

#include "sample_views.h"

namespace {

// Runs a desk top application in which dialogs report what was chosen in one of the windows. Keys,
// menu items and status line items arrive as commands in SampleApp::handleEvent, which runs a
// dialog or inserts a window and then clears the event. Dialogs exchange their data with plain
// buffers; those that are members of the application carry their contents from one run to the
// next. Results reach the notes window after a check that it is still on the desk top. main
// constructs the application, runs it and shuts it down, in that order.
const ushort cmSampleDialog = 200, cmSampleSettings = 201, cmPaletteColor = 202,
             cmPaletteBlackWhite = 203, cmPaletteMono = 204, cmSampleOpen = 205, cmSampleList = 206,
             cmSampleColors = 207;
// The views menu.
const ushort cmSampleEdit = 210, cmSampleNewText = 211, cmSampleMemo = 212, cmSampleChDir = 213;
const ushort cmSampleViewFile = 220, cmSampleTerminal = 221, cmSampleOutline = 222;

// The dialogs that open, edit and view a file all pass fileHistory, so a name entered in one is
// offered in the others. Lists that should stay apart need different ids.
const ushort nameHistory = 1, fileHistory = 2, dirHistory = 3;

// Lines of text inside a window.
class TextView : public TView {
public:
    TextView(const TRect& bounds, std::vector<std::string> someLines)
        : TView(bounds), lines(std::move(someLines)) {
        // The lower right corner follows the window's, so the view keeps filling the interior when
        // the window is resized or zoomed.
        growMode = gfGrowHiX | gfGrowHiY;
    }

    void draw() override {
        // This view has no palette of its own, so 6 is looked up in the window's palette. In a
        // blue window that entry is 0x0D, application entry 13, the one runColors offers as
        // "Text".
        const ushort color = getColor(6); // the window's scroller text
        for (int y = 0; y < size.y; ++y) {
            TDrawBuffer b;
            // The row is blanked to its full width before the text goes in at column 1. Rows past
            // the last line are written too, otherwise old screen contents would show through
            // there.
            b.moveChar(0, ' ', color, ushort(size.x));
            if (y < int(lines.size())) b.moveStr(1, lines[size_t(y)].c_str(), color);
            writeLine(0, short(y), short(size.x), 1, b);
        }
    }

    void setLine(size_t i, std::string text) {
        if (i >= lines.size()) lines.resize(i + 1);
        lines[i] = std::move(text);
        drawView();
    }

private:
    std::vector<std::string> lines;
};

// A window filled by a single TextView. The view is inserted, so it belongs to the window and goes
// with it; the pointer in text is valid for as long as the window is.
class TextWindow : public TWindow {
public:
    // TWindowInit is a virtual base, so the most derived class has to initialize it. That is why
    // the frame function is named here as well as the TWindow constructor.
    TextWindow(const TRect& bounds, const char* aTitle, short aNumber,
               std::vector<std::string> lines)
        : TWindowInit(&TWindow::initFrame), TWindow(bounds, aTitle, aNumber) {
        options |= ofTileable;
        TRect r = getExtent();
        // One cell on each side stays free for the frame: a window of 40 by 11 gets a text view of
        // 38 by 9.
        r.grow(-1, -1);
        text = new TextView(r, std::move(lines));
        insert(text);
    }

    TextView* text;
};

class SampleApp : public TApplication {
public:
    // The functions handed to TProgInit are static because the base classes use them before
    // SampleApp's own members exist. The body runs after that, when there is a desk top to insert
    // windows into.
    SampleApp()
        : TProgInit(&SampleApp::initStatusLine, &SampleApp::initMenuBar,
                    &TApplication::initDeskTop) {
        insertWindow(
            new TextWindow(TRect(2, 1, 42, 12), "Welcome", 1,
                           {"This is the framework's sample.", "", "F2     open the dialog",
                            "F6     next window", "F5     zoom", "Alt-F3 close", "Alt-X  quit"}));
        notes = new TextWindow(TRect(30, 8, 76, 20), "Notes", 2,
                               {"Windows move by their title bar", "and resize from the corner.",
                                "", "Name: (none yet)"});
        insertWindow(notes);
        // The Edit menu's commands wait for an editor with the focus, which
        // enables what it can do.
        TCommandSet editing;
        for (ushort c : {cmUndo, cmCut, cmCopy, cmPaste, cmClear})
            editing += c;
        disableCommands(editing);
    }

    static TStatusLine* initStatusLine(TRect r) {
        // Cuts r down to its bottom row: with r.b.y at 25, r.a.y becomes 24.
        r.a.y = r.b.y - 1;
        // The definition covers the help contexts 0 to 0xFFFF, so this one line serves them all.
        // An item with a null text shows nothing but still turns its key into a command, as F10
        // and Ctrl-F5 do here.
        return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) +
                                      *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
                                      *new TStatusItem("~F2~ Dialog", kbF2, cmSampleDialog) +
                                      *new TStatusItem("~F3~ Open", kbF3, cmSampleOpen) +
                                      *new TStatusItem("~F4~ List", kbF4, cmSampleList) +
                                      *new TStatusItem("~F6~ Next", kbF6, cmNext) +
                                      *new TStatusItem("~F5~ Zoom", kbF5, cmZoom) +
                                      *new TStatusItem("~Alt-F3~ Close", kbAltF3, cmClose) +
                                      *new TStatusItem(nullptr, kbF10, cmMenu) +
                                      *new TStatusItem(nullptr, kbCtrlF5, cmResize));
    }

    static TMenuBar* initMenuBar(TRect r) {
        r.b.y = r.a.y + 1;
        // The + operators work from left to right and an item joins the submenu added last, so
        // moving an item past a TSubMenu moves it to another menu. The palette choices are chained
        // by hand instead: each takes the next one as its last argument.
        return new TMenuBar(
            r, *new TSubMenu("~W~indow", kbAltW) +
                   *new TMenuItem("~D~ialog...", cmSampleDialog, kbF2, hcNoContext, "F2") +
                   *new TMenuItem("~O~pen file...", cmSampleOpen, kbF3, hcNoContext, "F3") +
                   *new TMenuItem("~L~ist...", cmSampleList, kbF4, hcNoContext, "F4") +
                   *new TMenuItem("~T~ile", cmTile, kbNoKey) +
                   *new TMenuItem("C~a~scade", cmCascade, kbNoKey) +
                   *new TMenuItem("~N~ext", cmNext, kbF6, hcNoContext, "F6") +
                   *new TMenuItem("~Z~oom", cmZoom, kbF5, hcNoContext, "F5") +
                   *new TMenuItem("~C~lose", cmClose, kbAltF3, hcNoContext, "Alt-F3") + newLine() +
                   *new TMenuItem("E~x~it", cmQuit, kbAltX, hcNoContext, "Alt-X") +
                   *new TSubMenu("~E~dit", kbAltE) +
                   *new TMenuItem("~U~ndo", cmUndo, kbCtrlZ, hcNoContext, "Ctrl-Z") + newLine() +
                   *new TMenuItem("Cu~t~", cmCut, kbCtrlX, hcNoContext, "Ctrl-X") +
                   *new TMenuItem("~C~opy", cmCopy, kbCtrlC, hcNoContext, "Ctrl-C") +
                   *new TMenuItem("~P~aste", cmPaste, kbCtrlV, hcNoContext, "Ctrl-V") +
                   *new TMenuItem("C~l~ear", cmClear, kbNoKey) + *new TSubMenu("~V~iews", kbAltV) +
                   *new TMenuItem("~E~dit file...", cmSampleEdit, kbNoKey) +
                   *new TMenuItem("~N~ew text", cmSampleNewText, kbNoKey) +
                   *new TMenuItem("~M~emo...", cmSampleMemo, kbNoKey) +
                   *new TMenuItem("~C~hange directory...", cmSampleChDir, kbNoKey) + newLine() +
                   *new TMenuItem("~V~iew file...", cmSampleViewFile, kbNoKey) +
                   *new TMenuItem("~T~erminal", cmSampleTerminal, kbNoKey) +
                   *new TMenuItem("~O~utline", cmSampleOutline, kbNoKey) +
                   *new TSubMenu("~O~ptions", kbAltO) +
                   *new TMenuItem("~S~ettings...", cmSampleSettings, kbNoKey) +
                   *new TMenuItem("C~o~lours...", cmSampleColors, kbNoKey) +
                   *new TMenuItem(
                       "~P~alette", kbNoKey,
                       new TMenu(*new TMenuItem(
                           "~C~olour", cmPaletteColor, kbNoKey, hcNoContext, nullptr,
                           new TMenuItem("~B~lack and white", cmPaletteBlackWhite, kbNoKey,
                                         hcNoContext, nullptr,
                                         new TMenuItem("~M~onochrome", cmPaletteMono, kbNoKey))))));
    }

    void handleEvent(TEvent& event) override {
        // The base class goes first. An event it has used up is no longer evCommand, so it ends at
        // the next test.
        TApplication::handleEvent(event);
        if (event.what != evCommand) return;
        switch (event.message.command) {
        case cmSampleDialog:
            runDialog();
            break;
        case cmSampleSettings:
            runSettings();
            break;
        case cmSampleOpen:
            runOpen();
            break;
        case cmSampleList:
            runList();
            break;
        case cmSampleColors:
            runColors();
            break;
        case cmSampleEdit:
            runEditFile();
            break;
        case cmSampleNewText:
            openEditor(nullptr);
            break;
        case cmSampleMemo:
            runMemo();
            break;
        case cmSampleChDir:
            runChDir();
            break;
        case cmSampleViewFile:
            runViewFile();
            break;
        case cmSampleTerminal:
            insertWindow(makeTerminalWindow(viewBounds()));
            break;
        case cmSampleOutline:
            insertWindow(makeOutlineWindow(TRect(4, 2, 40, 18)));
            break;
        case cmPaletteColor:
        case cmPaletteBlackWhite:
        case cmPaletteMono:
            // The three palette commands must stay consecutive and in the order of the appPalette
            // values: 202, 203 and 204 become 0, 1 and 2.
            appPalette = event.message.command - cmPaletteColor;
            redraw();
            break;
        default:
            // Leaves before clearEvent, so a command that is not handled here is not marked as
            // used.
            return;
        }
        clearEvent(event);
    }

private:
    void runDialog() {
        TDialog* d = new TDialog(TRect(0, 0, 44, 10), "Your name");
        d->options |= ofCentered;
        d->insert(new TStaticText(TRect(2, 2, 42, 3), "\x03Who is using this sample?"));
        auto* input = new TInputLine(TRect(9, 4, 39, 5), nameLength);
        d->insert(input);
        // The history is tied to the input line it fills, so the input line has to be created
        // first; the label below needs it for the same reason.
        d->insert(new THistory(TRect(39, 4, 42, 5), input, nameHistory));
        d->insert(new TLabel(TRect(2, 4, 8, 5), "~N~ame", input));
        d->insert(new TButton(TRect(9, 7, 19, 9), "O~K~", cmOK, bfDefault));
        d->insert(new TButton(TRect(22, 7, 32, 9), "Cancel", cmCancel, bfNormal));
        // Puts the focus on the first control that can take it, the input line, rather than on a
        // button inserted later.
        d->selectNext(False);
        // The order of the tests matters: the notes window must be found on the desk top before
        // notes->text is read. The input line is the control that carries data, so the record is
        // simply the name.
        if (executeDialog(d, name) != cmCancel && onDeskTop(notes))
            notes->text->setLine(3, std::string("Name: ") + name);
    }

    // Check boxes and radio buttons; their two data words live in
    // `settings` from one run of the dialog to the next.
    void runSettings() {
        TDialog* d = new TDialog(TRect(0, 0, 46, 13), "Settings");
        d->options |= ofCentered;
        // The data words follow the order of insertion: settings[0] belongs to the check boxes and
        // settings[1] to the radio buttons. Swapping the two insert calls would swap the words.
        auto* show = new TCheckBoxes(
            TRect(3, 3, 43, 5),
            new TSItem("~C~lock", new TSItem("~H~ints", new TSItem("S~o~und", nullptr))));
        d->insert(show);
        d->insert(new TLabel(TRect(2, 2, 10, 3), "~S~how", show));
        auto* start = new TRadioButtons(
            TRect(3, 7, 43, 9),
            new TSItem("~E~mpty", new TSItem("~W~indows", new TSItem("~L~ast session", nullptr))));
        d->insert(start);
        d->insert(new TLabel(TRect(2, 6, 16, 7), "S~t~art with", start));
        d->insert(new TButton(TRect(10, 10, 20, 12), "O~K~", cmOK, bfDefault));
        d->insert(new TButton(TRect(24, 10, 34, 12), "Cancel", cmCancel, bfNormal));
        d->selectNext(False);
        executeDialog(d, settings);
    }

    void runOpen() {
        // Used in both directions: the wildcard goes in and the chosen file comes out, so the
        // buffer needs the full MAXPATH although it starts with one character.
        char path[MAXPATH] = "*";
        auto* d = new TFileDialog("*", "Open a file", "~N~ame", fdOpenButton, fileHistory);
        if (executeDialog(d, path) != cmCancel) showNote(4, std::string("File: ") + path);
    }

    // A sorted list box of strings with its scroll bar; typing searches.
    void runList() {
        auto* d = new TDialog(TRect(0, 0, 34, 14), "Fruit");
        d->options |= ofCentered;
        auto* bar = new TScrollBar(TRect(20, 3, 21, 11));
        d->insert(bar);
        auto* list = new TSortedListBox(TRect(3, 3, 20, 11), 1, bar);
        // The collection frees its strings itself, so it is given heap copies made by newStr and
        // not the literals. The 14 names fit its initial limit of 16.
        auto* fruit = new TStringCollection(16, 4);
        for (const char* f : {"Apple", "Banana", "Cherry", "Damson", "Elderberry", "Fig", "Grape",
                              "Hazelnut", "Kiwi", "Lemon", "Mango", "Nectarine", "Orange", "Pear"})
            fruit->insert(newStr(f));
        list->newList(fruit);
        d->insert(list);
        d->insert(new TLabel(TRect(2, 2, 10, 3), "~F~ruit", list));
        d->insert(new TButton(TRect(22, 3, 32, 5), "O~K~", cmOK, bfDefault));
        d->insert(new TButton(TRect(22, 6, 32, 8), "Cancel", cmCancel, bfNormal));
        d->selectNext(False);
        // The list box is still read after the dialog ends, so this calls execView and destroys
        // the dialog itself. The range test keeps getText from being asked for an item of an empty
        // list.
        if (deskTop->execView(d) != cmCancel && list->range > 0) {
            char text[40];
            // A limit of 39 characters leaves the last of the 40 bytes for the terminator.
            list->getText(text, list->focused, sizeof text - 1);
            showNote(5, std::string("Fruit: ") + text);
        }
        // Stands outside the test so that a cancelled dialog is destroyed too.
        TObject::destroy(d);
    }

    // The colour dialog on the application's palette.
    void runColors() {
        // An item joins the group added last. The numbers are application palette entries: a blue
        // window's passive frame, active frame, icons and text are its entries 1, 2, 3 and 6,
        // which lead to 8, 9, 10 and 13.
        TColorGroup& groups =
            *new TColorGroup("Desktop") + *new TColorItem("Background", 1) +
            *new TColorGroup("Menus") + *new TColorItem("Normal", 2) +
            *new TColorItem("Disabled", 3) + *new TColorItem("Shortcut", 4) +
            *new TColorItem("Selected", 5) + *new TColorGroup("Windows") +
            *new TColorItem("Frame passive", 8) + *new TColorItem("Frame active", 9) +
            *new TColorItem("Frame icons", 10) + *new TColorItem("Text", 13) +
            *new TColorGroup("Dialogs") + *new TColorItem("Frame", 33) +
            *new TColorItem("Button normal", 42) + *new TColorItem("Input line", 51);
        auto* d = new TColorDialog(nullptr, &groups);
        // The record is the application's palette itself, so the new colours are in place when the
        // dialog ends. Setting the current screen mode again gets the screen drawn with them.
        if (executeDialog(d, &getPalette()) != cmCancel) setScreenMode(TScreen::screenMode);
    }

    // A file chosen in the file dialog, in an edit window of its own.
    void runEditFile() {
        char path[MAXPATH] = "*";
        auto* d = new TFileDialog("*", "Edit a file", "~N~ame", fdOpenButton, fileHistory);
        if (executeDialog(d, path) != cmCancel) openEditor(path);
    }

    // A null path stands for a new text without a file; cmSampleNewText passes it.
    void openEditor(const char* path) {
        TRect r = deskTop->getExtent();
        r.grow(-2, -1);
        insertWindow(new TEditWindow(r, path, wnNoNumber));
    }

    // A memo with its scroll bar; its text stays from one run to the next.
    void runMemo() {
        auto* d = new TDialog(TRect(0, 0, 50, 14), "Memo");
        d->options |= ofCentered;
        auto* bar = new TScrollBar(TRect(45, 3, 46, 10));
        d->insert(bar);
        // The memo's limit is the size of the text array, which keeps its data within the record
        // that the dialog fills.
        auto* memo = new TMemo(TRect(3, 3, 45, 10), nullptr, bar, nullptr, sizeof memoData.text);
        d->insert(memo);
        d->insert(new TLabel(TRect(2, 2, 10, 3), "~N~otes", memo));
        d->insert(new TButton(TRect(12, 11, 22, 13), "O~K~", cmOK, bfDefault));
        d->insert(new TButton(TRect(26, 11, 36, 13), "Cancel", cmCancel, bfNormal));
        d->selectNext(False);
        if (executeDialog(d, &memoData) != cmCancel)
            showNote(6, "Memo: " + std::to_string(memoData.length) + " bytes");
    }

    void runChDir() {
        auto* d = new TChDirDialog(cdNormal, dirHistory);
        if (executeDialog(d, nullptr) != cmCancel) {
            char dir[MAXPATH] = "";
            // The dialog is run without a record, so the result is read back from the process's
            // working directory. If getcwd fails it returns null and no note is written.
            if (getcwd(dir, sizeof dir)) showNote(7, std::string("Directory: ") + dir);
        }
    }

    // A file chosen in the file dialog, in a text viewer.
    void runViewFile() {
        char path[MAXPATH] = "*";
        auto* d = new TFileDialog("*", "View a file", "~N~ame", fdOpenButton, fileHistory);
        if (executeDialog(d, path) != cmCancel) viewFile(path);
    }

public:
    void viewFile(const char* path) { insertWindow(makeViewerWindow(viewBounds(), path)); }

private:
    TRect viewBounds() {
        // Leaves a margin of two columns and one row on each side: a desk top of 80 by 23 gives a
        // window of 76 by 21.
        TRect r = deskTop->getExtent();
        r.grow(-2, -1);
        return r;
    }

    // A note is dropped without a message when the notes window is no longer there.
    void showNote(size_t line, const std::string& text) {
        if (onDeskTop(notes)) notes->text->setLine(line, text);
    }

    // The notes window may have been closed since.
    static bool onDeskTop(TView* v) {
        // Walks the desk top's views until nextView returns null. v is compared by address and not
        // followed.
        for (TView* p = deskTop->first(); p; p = p->nextView())
            if (p == v) return true;
        return false;
    }

    static const int nameLength = 30;
    TextWindow* notes = nullptr;
    // Room for the text, its terminator, and more.
    char name[nameLength + 2] = "";
    // The first word has one bit for each check box: 0x0003 sets bits 0 and 1, Clock and Hints,
    // and leaves Sound clear. The second is the index of the pressed radio button, so 1 is
    // Windows.
    ushort settings[2] = {0x0003, 1};
    // The memo's record: the text's length, then its bytes.
    struct {
        ushort length;
        char text[1024];
    } memoData = {0, {}};
    // The record is exchanged as raw bytes, so there must be no padding in it: 2 + 1024 = 1026
    // bytes. A text size that brings padding in stops the build here.
    static_assert(sizeof memoData == sizeof(ushort) + 1024);
};

} // namespace

// tvsample [FILE]: FILE, when given, opens in a text viewer.
int main(int argc, char** argv) {
    SampleApp app;
    // Comes after the constructor has inserted its two windows, so the viewer opens in front of
    // them.
    if (argc > 1) app.viewFile(argv[1]);
    app.run();
    // app is a local object and is not passed to TObject::destroy, so its views are taken down
    // here, while it is still a complete SampleApp.
    app.shutDown();
    return 0;
}
