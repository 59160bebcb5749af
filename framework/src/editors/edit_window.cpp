// TEditWindow: a window around a file editor, its scroll bars and indicator.
#include "tv/editors.h"

// Puts the scroll bars and the indicator on the window's frame and hands them to a file editor
// that fills the inside. After that the window uses its editor pointer for the title and for
// streaming.
const char* const TEditWindow::name = "TEditWindow";

TEditWindow::TEditWindow(const TRect& bounds, const char* fileName, short aNumber)
    : TWindowInit(&TWindow::initFrame), TWindow(bounds, nullptr, aNumber) {
    options |= ofTileable;
    auto* h = new TScrollBar(TRect(18, size.y - 1, size.x - 2, size.y));
    insert(h);
    auto* v = new TScrollBar(TRect(size.x - 1, 1, size.x, size.y - 1));
    insert(v);
    auto* indicator = new TIndicator(TRect(2, size.y - 1, 16, size.y));
    insert(indicator);
    TRect r = getExtent();
    r.grow(-1, -1);
    // The editor keeps the pointers to the bars and the indicator, so these are made first.
    editor = new TFileEditor(r, h, v, indicator, fileName);
    insert(editor);
}

TEditWindow::TEditWindow(StreamableInit)
    : TWindowInit(&TWindow::initFrame), TWindow(streamableInit) {}

TStreamable* TEditWindow::build() {
    return new TEditWindow(streamableInit);
}

// The returned pointer belongs to shownTitle and holds until the next call changes it. With
// maxSize 12, "/home/a/notes.txt" (17 columns) becomes "notes.txt"; a name without a slash is
// returned whole, however wide.
const char* TEditWindow::getTitle(short maxSize) {
    if (!editor || !*editor->fileName()) return "Untitled";
    shownTitle = editor->fileName();
    const size_t slash = shownTitle.rfind('/');
    if (textWidth(shownTitle.c_str()) > maxSize && slash != std::string::npos)
        shownTitle.erase(0, slash + 1);
    return shownTitle.c_str();
}

// Room for the indicator and a bit of the scroll bar.
void TEditWindow::sizeLimits(TPoint& min, TPoint& max) {
    TWindow::sizeLimits(min, max);
    // At width 24 the horizontal bar still has columns 18 to 21.
    min = TPoint{24, 6};
}

void TEditWindow::write(opstream& os) {
    TWindow::write(os);
    os << editor;
}

void* TEditWindow::read(ipstream& is) {
    TWindow::read(is);
    is >> editor;
    return this;
}

TStreamableClass REditWindow(TEditWindow::name, TEditWindow::build);
