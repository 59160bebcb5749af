// TEditor: construction, the text as a whole, the state shown outside
// (scroll bars, indicator, commands), and streaming.
#include <algorithm>

#include "edit_buffer.h"
#include "tv/editors.h"
#include "tv/windows.h"

// Keeps the text, its history and everything that displays them in step. A new text resets the
// counts, cursor and selection, then textChanged() scrolls, refreshes and redraws, while changed()
// alone serves when the text on screen stays as it is. The edit commands are shared by the whole
// program, so an editor sets them while it has the focus and turns them off when it loses it. The
// clipboard is a shared pointer to an editor that may go away at any time.
const char* const TEditor::name = "TEditor";
TEditor* TEditor::clipboard = nullptr;
TEditorDialog TEditor::editorDialog = stdEditorDialog;

ushort defEditorDialog(int, void*) {
    return cmCancel;
}

TEditor::TEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                 TIndicator* aIndicator, uint32_t aBufSize)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar), indicator(aIndicator),
      buffer(std::make_unique<Buffer>()), history(std::make_unique<History>()),
      limitBytes(std::min(aBufSize, maxBufSize)) {
    growMode = gfGrowHiX | gfGrowHiY;
    options |= ofSelectable | ofFirstClick;
    eventMask = evMouseDown | evMouseWheel | evKeyDown | evCommand | evBroadcast;
    state |= sfCursorVis;
    updateScrollBars();
}

TEditor::TEditor(StreamableInit)
    : TView(streamableInit), buffer(std::make_unique<Buffer>()),
      history(std::make_unique<History>()) {}

TEditor::~TEditor() {
    // Left set, the pointer would make another editor's updateCommands() call hasSelection() on a
    // destroyed object.
    if (clipboard == this) clipboard = nullptr;
}

void TEditor::shutDown() {
    if (clipboard == this) clipboard = nullptr;
    // changed() and updateScrollBars() test these for null, so late calls no longer reach views
    // that may be gone.
    hScrollBar = vScrollBar = nullptr;
    indicator = nullptr;
    TView::shutDown();
}

TStreamable* TEditor::build() {
    return new TEditor(streamableInit);
}

TPalette& TEditor::getPalette() const {
    static TPalette palette(cpEditor, sizeof(cpEditor) - 1);
    return palette;
}

// ---------------------------------------------------------------- the text

Boolean TEditor::setText(const char* text, size_t length) {
    // A null text is accepted with length 0 and empties the editor. On False the old text and its
    // history are untouched.
    if (length > limitBytes || (length && !text)) return False;
    buffer->assign(text, length);
    history->clear();
    // The text after the last newline counts as a line even when empty: "a\nb\n" has 3 lines, an
    // empty text 1.
    lines = 1 + buffer->countNewlines(0, length);
    // The widest line, for the horizontal scroll bar.
    widest = 0;
    // p may equal length, so the empty line after a final newline is visited too. For "a\nbcd" p
    // is 0, then 2, then 6, which ends the loop with widest 3.
    for (size_t p = 0; p <= length; p = lineEnd(p) + 1)
        widest = std::max(widest, columnOf(lineEnd(p)));
    curPtr = selStart = selEnd = drawPtr = 0;
    curPos = delta = TPoint{0, 0};
    wantedColumn = -1;
    textChanged();
    return True;
}

std::string TEditor::text() const {
    return buffer->slice(0, buffer->length());
}

size_t TEditor::textLength() const {
    return buffer->length();
}

std::string TEditor::selectedText() const {
    // slice() subtracts unsigned values, so selStart must not be past selEnd; equal ends give an
    // empty string.
    return buffer->slice(selStart, selEnd);
}

Boolean TEditor::isModified() const {
    // Serials are not reused, even after clear(). If the text was saved with edit 5 on top, edit 6
    // makes it modified, and having 5 on top again makes it unmodified.
    return toBoolean(history->topSerial() != history->cleanSerial);
}

void TEditor::setUnmodified() {
    history->cleanSerial = history->topSerial();
    changed();
}

Boolean TEditor::canUndo() const {
    return toBoolean(!history->edits.empty());
}

// ---------------------------------------------------------------- what the outside shows

void TEditor::updateScrollBars() {
    if (hScrollBar) {
        // One more column leaves room for the cursor after the longest line. With widest 100 and a
        // view of 80 the maximum is 21, which shows columns 21 to 100. The maximum never falls
        // below delta.x, so the current position stays in range.
        const int wide = std::max(widest, curPos.x) + 1;
        hScrollBar->setParams(delta.x, 0, std::max(wide - size.x, delta.x), std::max(size.x / 2, 1),
                              1);
    }
    if (vScrollBar)
        vScrollBar->setParams(delta.y, 0, std::max(lines - size.y, delta.y),
                              std::max(size.y - 1, 1), 1);
}

void TEditor::updateCommands() {
    if (!(state & sfFocused)) return;
    const bool selection = selStart != selEnd;
    TCommandSet set;
    set += cmCut;
    set += cmCopy;
    set += cmClear;
    setCmdState(set, toBoolean(selection));
    // An editor serving as the clipboard cannot paste into itself; another one needs a selection
    // there. Without a clipboard editor the program's own text decides.
    const bool pasteable =
        clipboard ? clipboard != this && clipboard->hasSelection() : !clipboardText().empty();
    TCommandSet paste;
    paste += cmPaste;
    setCmdState(paste, toBoolean(pasteable));
    TCommandSet undoSet;
    undoSet += cmUndo;
    setCmdState(undoSet, canUndo());
}

void TEditor::changed() {
    updateScrollBars();
    if (indicator) indicator->setValue(curPos, isModified());
    updateCommands();
}

// The text was replaced or edited: everything that shows it follows.
void TEditor::textChanged() {
    // Tracking comes first because it settles the scroll position that changed() passes to the
    // bars.
    trackCursor(False);
    changed();
    drawView();
}

void TEditor::setState(ushort aState, Boolean enable) {
    TView::setState(aState, enable);
    if (aState == sfFocused) {
        if (enable) {
            updateCommands();
        } else {
            // updateCommands() would return at once here, since sfFocused is already cleared, so
            // the commands are disabled directly.
            TCommandSet set;
            set += cmCut;
            set += cmCopy;
            set += cmPaste;
            set += cmClear;
            set += cmUndo;
            disableCommands(set);
        }
    }
    if (aState & (sfActive | sfSelected | sfFocused)) drawView();
}

void TEditor::changeBounds(const TRect& bounds) {
    TView::changeBounds(bounds);
    trackCursor(False);
    updateScrollBars();
    drawView();
}

void TEditor::toggleInsMode() {
    overwrite = toBoolean(!overwrite);
    setState(sfCursorIns, overwrite);
}

// ---------------------------------------------------------------- streaming

// Stored: the view, its scroll bars and indicator, the limit and the modes.
// The text is not (a memo stores its own; a file editor its file's name).
void TEditor::write(opstream& os) {
    TView::write(os);
    os << hScrollBar << vScrollBar << indicator;
    os.writeLong(limitBytes);
    os << uchar(overwrite) << uchar(autoIndent) << uchar(tabSize);
}

void* TEditor::read(ipstream& is) {
    TView::read(is);
    is >> hScrollBar >> vScrollBar >> indicator;
    // The same ceiling as in the constructor, so a stream cannot raise the limit above maxBufSize.
    limitBytes = std::min(is.readLong(), maxBufSize);
    uchar ins = 0, indent = 0, tab = 0;
    is >> ins >> indent >> tab;
    overwrite = toBoolean(ins != 0);
    autoIndent = toBoolean(indent != 0);
    // A tab as wide as the stream says, within what a line can show.
    tabSize = std::clamp<int>(tab, 1, 32);
    if (overwrite) state |= sfCursorIns;
    buffer = std::make_unique<Buffer>();
    history = std::make_unique<History>();
    lines = 1;
    return this;
}

TStreamableClass REditor(TEditor::name, TEditor::build);
