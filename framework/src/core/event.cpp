// Reading input from the display, and delivering messages.
#include <deque>

#include "tv/core.h"
#include "tv/platform.h"

namespace {

// Events read from the display but not asked for yet: getMouseEvent and
// getKeyEvent each take their own kind, in the order the display gave them.
std::deque<TEvent>& unread() {
    static std::deque<TEvent> queue;
    return queue;
}

// Bounds what a reader of only one kind can leave behind of the other.
const size_t maxUnread = 256;

bool isMouse(const TEvent& e) {
    return (e.what & (evMouse | evMouseWheel)) != 0;
}

// Moves one event from the display into the queue; false when it had none.
bool readDisplay() {
    TEvent e{};
    if (!TScreen::display()->getEvent(e, 0) || e.what == evNothing) return false;
    auto& q = unread();
    if (q.size() >= maxUnread) q.pop_front();
    q.push_back(e);
    return true;
}

// A mouse event only when it is the oldest unread event, so that a loop
// asking for the mouse first and then for keys sees them in their order.
bool takeMouse(TEvent& event) {
    auto& q = unread();
    if (q.empty() && !readDisplay()) return false;
    if (!isMouse(q.front())) return false;
    event = q.front();
    q.pop_front();
    return true;
}

// The oldest unread key (or display command); mouse events read on the way
// stay queued for getMouseEvent.
bool takeKey(TEvent& event) {
    auto& q = unread();
    for (size_t i = 0;; ++i) {
        if (i == q.size() && !readDisplay()) return false;
        if (i >= q.size()) return false;
        if (!isMouse(q[i])) {
            event = q[i];
            q.erase(q.begin() + long(i));
            return true;
        }
    }
}

} // namespace

void TEvent::getMouseEvent() {
    if (!takeMouse(*this)) what = evNothing;
}

// Keys, and the display's own commands (cmScreenChanged after a resize).
void TEvent::getKeyEvent() {
    if (!takeKey(*this)) what = evNothing;
}

TView* message(TView* receiver, ushort what, ushort command, void* infoPtr) {
    if (!receiver) return nullptr;
    TEvent event{};
    event.what = what;
    event.message.command = command;
    event.message.infoPtr = infoPtr;
    receiver->handleEvent(event);
    if (event.what == evNothing) return static_cast<TView*>(event.message.infoPtr);
    return nullptr;
}
