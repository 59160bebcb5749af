// TWindow: a framed group that can be moved, resized, zoomed and closed, and
// that enables the window commands while it is selected.
#include <cstring>

#include "tv/windows.h"

// Lower bound that sizeLimits reports for every window; being static, a change here affects them
// all.
TPoint TWindow::minWinSize = {16, 6};

TWindow::TWindow(const TRect& bounds, const char* aTitle, short aNumber)
    : TWindowInit(&TWindow::initFrame), TGroup(bounds), zoomRect(getBounds()), number(aNumber),
      title(newStr(aTitle)) {
    state |= sfShadow;
    options |= ofSelectable | ofTopSelect;
    growMode = gfGrowAll | gfGrowRel;
    // The frame becomes a subview like any other, and `frame` is just a second pointer to it. It
    // stays null when there is no maker or the maker returns null, so other methods test it before
    // use.
    if (createFrame && (frame = createFrame(getExtent())) != nullptr) insert(frame);
}

TWindow::TWindow(StreamableInit) : TWindowInit(nullptr), TGroup(streamableInit) {}

TWindow::~TWindow() {
    delete[] title;
}

TFrame* TWindow::initFrame(TRect r) {
    return new TFrame(r);
}

void TWindow::close() {
    // valid(cmClose) can refuse, and then nothing changes. After destroy the object is gone, so
    // callers must not touch it again.
    if (valid(cmClose)) {
        frame = nullptr;
        destroy(this);
    }
}

void TWindow::shutDown() {
    // The group destroys the frame along with its other subviews. Clearing the pointer first makes
    // the test in setState skip a frame that is being torn down.
    frame = nullptr;
    TGroup::shutDown();
}

TPalette& TWindow::getPalette() const {
    // Built on first use and shared by all windows; the - 1 leaves out the string's terminating
    // NUL.
    static TPalette blue(cpBlueWindow, sizeof(cpBlueWindow) - 1);
    static TPalette cyan(cpCyanWindow, sizeof(cpCyanWindow) - 1);
    static TPalette gray(cpGrayWindow, sizeof(cpGrayWindow) - 1);
    switch (palette) {
    case wpCyanWindow:
        return cyan;
    case wpGrayWindow:
        return gray;
    default:
        return blue;
    }
}

const char* TWindow::getTitle(short) {
    return title;
}

void TWindow::handleEvent(TEvent& event) {
    // Subviews go first: an event they clear no longer matches any test below, so Tab moves the
    // focus only if no subview used it.
    TGroup::handleEvent(event);
    if (event.what == evCommand) {
        // A command with an info pointer is meant for that window only.
        const bool forMe = event.message.infoPtr == nullptr || event.message.infoPtr == this;
        switch (event.message.command) {
        case cmResize:
            if ((flags & (wfMove | wfGrow)) && owner) {
                TRect limits = owner->getExtent();
                TPoint minSize, maxSize;
                sizeLimits(minSize, maxSize);
                dragView(event, uchar(dragMode | (flags & (wfMove | wfGrow))), limits, minSize,
                         maxSize);
                clearEvent(event);
            }
            break;
        case cmClose:
            if ((flags & wfClose) && forMe) {
                // Cleared before close(), which may destroy this window.
                clearEvent(event);
                if (!(state & sfModal)) {
                    close();
                } else {
                    // A modal window is closed by ending its loop.
                    event = commandEvent(cmCancel);
                    putEvent(event);
                    clearEvent(event);
                }
            }
            break;
        case cmZoom:
            if ((flags & wfZoom) && forMe) {
                zoom();
                clearEvent(event);
            }
            break;
        }
    } else if (event.what == evKeyDown) {
        switch (event.keyDown.keyCode) {
        case kbTab:
            focusNext(False);
            clearEvent(event);
            break;
        case kbShiftTab:
            focusNext(True);
            clearEvent(event);
            break;
        }
    } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum &&
               event.message.infoInt == number && number != wnNoNumber &&
               (options & ofSelectable)) {
        select();
        clearEvent(event);
    }
}

// Computed afresh from `flags` on each call, so `flags` should stay the same between selecting and
// deselecting; otherwise setState disables a different set from the one it enabled.
TCommandSet TWindow::windowCommands() const {
    TCommandSet commands;
    commands.disableCmd(commands); // start from an empty set
    commands += cmNext;
    commands += cmPrev;
    if (flags & (wfGrow | wfMove)) commands += cmResize;
    if (flags & wfClose) commands += cmClose;
    if (flags & wfZoom) commands += cmZoom;
    return commands;
}

void TWindow::setState(ushort aState, Boolean enable) {
    TGroup::setState(aState, enable);
    if (aState & sfSelected) {
        // This nested call does not carry sfSelected, so it skips this block and the recursion
        // ends there.
        setState(sfActive, enable);
        if (frame) frame->setState(sfActive, enable);
        TCommandSet commands = windowCommands();
        if (enable)
            enableCommands(commands);
        else
            disableCommands(commands);
    }
}

void TWindow::sizeLimits(TPoint& min, TPoint& max) {
    TView::sizeLimits(min, max);
    // Only the minimum is replaced; the maximum from TView is what zoom() takes as full size.
    min = minWinSize;
}

TScrollBar* TWindow::standardScrollBar(ushort aOptions) {
    // In a 40 x 12 window the vertical bar gets (39, 1, 40, 11) and the horizontal one (2, 11, 38,
    // 12): both lie on the frame and leave its corners free.
    TRect r = getExtent();
    if (aOptions & sbVertical)
        r = TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1);
    else
        r = TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
    TScrollBar* s = new TScrollBar(r);
    insert(s);
    // Post-processing lets the bar see keys that the focused view left unused.
    if (aOptions & sbHandleKeyboard) s->options |= ofPostProcess;
    return s;
}

void TWindow::zoom() {
    TPoint minSize, maxSize;
    sizeLimits(minSize, maxSize);
    // Size alone decides the direction. A window at (10, 2, 50, 12) with a maximum of 80 x 23 is
    // saved in zoomRect and goes to (0, 0, 80, 23); the next call finds size equal to the maximum
    // and restores (10, 2, 50, 12).
    if (size != maxSize) {
        zoomRect = getBounds();
        TRect r(0, 0, maxSize.x, maxSize.y);
        locate(r);
    } else {
        locate(zoomRect);
    }
}

void TWindow::write(opstream& os) {
    // read() must take the fields in exactly this order. The group goes first, so its subviews are
    // already in the stream when `frame` is written.
    TGroup::write(os);
    os << flags << zoomRect.a.x << zoomRect.a.y << zoomRect.b.x << zoomRect.b.y << number
       << palette;
    os << frame;
    os.writeString(title);
}

void* TWindow::read(ipstream& is) {
    TGroup::read(is);
    is >> flags >> zoomRect.a.x >> zoomRect.a.y >> zoomRect.b.x >> zoomRect.b.y >> number >>
        palette;
    is >> frame;
    // The window owns this string, and the destructor frees it with delete[].
    title = is.readString();
    return this;
}

const char* const TWindow::name = "TWindow";
TStreamable* TWindow::build() {
    return new TWindow(streamableInit);
}
// Registers the class so that a stream can find build() by the stored name; changing the name
// makes existing streams unreadable.
TStreamableClass RWindow(TWindow::name, TWindow::build);
