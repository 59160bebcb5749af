// TTextDevice and TTerminal: text written into a ring buffer of bytes with
// the starts of its lines beside it, shown from the newest line back.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <poll.h>
#include <unistd.h>

#include "tv/terminal.h"
#include "tv/windows.h"

namespace {

// Text is kept at ever-growing 64-bit offsets: byte number p sits in ring[p % ring.size()], and
// starts holds the offset where each kept line begins, the last being the line still open. Stream
// output and descriptor input both go through append(), which filters control bytes and moves
// written, and then through updateView(), which adjusts the scroller and draws once. Whoever calls
// append() must note the scroll position and the dropped count beforehand, because updateView()
// compares against them. draw() copies just the visible part of each line out of the ring.
const uint32_t minBufSize = 1024;
// A damaged stream cannot ask for more than this.
const uint32_t maxBufSize = 256u * 1024 * 1024;
// What one idle pass reads at most, so that input still gets its turn.
const size_t readPerPass = 4 * 1024 * 1024;
const size_t readPiece = 64 * 1024;
// An escape sequence longer than this was no sequence: it ends there.
const int maxEscapeBytes = 4096;

// Tab stops are every 8 columns: at column 3 a tab is 5 wide, at column 8 it is a full 8.
int tabWidthAt(int col) {
    return 8 - col % 8;
}

} // namespace

// ---------------------------------------------------------------- TTextDevice

TTextDevice::TTextDevice(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TScroller(bounds, aHScrollBar, aVScrollBar) {}

TTextDevice::TTextDevice(StreamableInit) : TScroller(streamableInit) {}

// Writing eof is a request to flush, which succeeds with nothing to do; not_eof turns it into a
// value that does not read as failure.
TTextDevice::int_type TTextDevice::overflow(int_type c) {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return do_sputn(&ch, 1) == 1 ? c : traits_type::eof();
}

// do_sputn() takes an int, so a longer count is fed in pieces of at most INT_MAX. A piece that
// takes nothing ends the loop, and the caller sees the shorter total.
std::streamsize TTextDevice::xsputn(const char* s, std::streamsize count) {
    std::streamsize done = 0;
    while (done < count) {
        const int piece = int(std::min<std::streamsize>(count - done, INT_MAX));
        const int took = do_sputn(s + done, piece);
        if (took <= 0) break;
        done += took;
    }
    return done;
}

// ---------------------------------------------------------------- TTerminal

TTerminal::TTerminal(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                     uint32_t aBufSize)
    : TTextDevice(bounds, aHScrollBar, aVScrollBar),
      ring(std::clamp(aBufSize, minBufSize, maxBufSize)) {
    // starts must hold at least one entry before text arrives, since append() and endLine() use
    // starts.back() unchecked.
    starts.push_back(0);
}

// Leaves ring and starts empty; read() fills them in.
TTerminal::TTerminal(StreamableInit) : TTextDevice(streamableInit) {}

TTerminal::~TTerminal() {
    stopReading();
}

// An open line with no bytes is not counted: after "a\n" starts is {0, 2} and written is 2, giving
// 1 line; after "a\nb" it gives 2.
size_t TTerminal::lineCount() const {
    if (starts.empty()) return 0;
    return starts.size() - (written == starts.back() ? 1 : 0);
}

uint64_t TTerminal::lineEnd(size_t i) const {
    // The next line starts one past this line's "\n", so subtracting 1 leaves the "\n" out.
    return i + 1 < starts.size() ? starts[i + 1] - 1 : written;
}

std::string TTerminal::lineText(size_t i) const {
    std::string s;
    if (i >= starts.size()) return s;
    for (uint64_t at = starts[i], end = lineEnd(i); at < end; ++at)
        s += ring[size_t(at % ring.size())];
    return s;
}

void TTerminal::clear() {
    written = 0;
    starts.assign(1, 0);
    longest = 0;
    escape = Escape::none;
    carriageReturn = false;
    ++drawLock;
    setLimit(0, 0);
    scrollTo(0, 0);
    --drawLock;
    drawFlag = False;
    drawView();
}

// A line that lost even its first byte goes whole, and dropped counts it so that updateView() can
// shift the view. With a ring of 1024 and written at 1025, keepFrom is 1: a line starting at 0 is
// removed, or, if it is the sole one, made to start at 1.
void TTerminal::dropOldest() {
    const uint64_t keepFrom = written - ring.size();
    while (starts.size() > 1 && starts[0] < keepFrom) {
        starts.pop_front();
        ++dropped;
    }
    // A line longer than the whole buffer keeps its end.
    if (starts[0] < keepFrom) starts[0] = keepFrom;
}

// Must run before the "\n" is stored: written is then the offset of that "\n", and the new line
// starts just after it.
void TTerminal::endLine() {
    longest = std::max(longest, written - starts.back());
    starts.push_back(written + 1);
}

void TTerminal::putByte(char c) {
    ring[size_t(written % ring.size())] = c;
    ++written;
    // More than ring.size() bytes between the oldest start and written means the byte just stored
    // replaced the oldest one.
    if (written - starts.front() > ring.size()) dropOldest();
}

// The escape state and carriageReturn are members, so a sequence or a "\r\n" split between two
// calls is handled as if it came in one.
void TTerminal::append(const char* s, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const auto c = uchar(s[i]);
        // Takes precedence over the control bytes below, so a "\n" inside a sequence is swallowed
        // too. The byte that breaks the length limit is also dropped, by the none case.
        if (escape != Escape::none) {
            // Inside an escape sequence: dropped up to its end.
            if (++escapeBytes > maxEscapeBytes) escape = Escape::none;
            switch (escape) {
            case Escape::start:
                escape = c == '[' ? Escape::csi : c == ']' ? Escape::osc : Escape::none;
                break;
            case Escape::csi:
                // Parameters lie below 0x40, the final byte from 0x40 to 0x7E: in ESC [ 3 1 m the
                // "m" (0x6D) ends the sequence.
                if (c >= 0x40 && c <= 0x7E) escape = Escape::none;
                break;
            // Ends at BEL or at ESC followed by a backslash; after an ESC with another byte, the
            // sequence goes on.
            case Escape::osc:
                if (c == 0x07) escape = Escape::none;
                if (c == 0x1B) escape = Escape::oscEsc;
                break;
            case Escape::oscEsc:
                escape = c == '\\' ? Escape::none : Escape::osc;
                break;
            case Escape::none:
                break;
            }
            continue;
        }
        // The "\r" itself moves nothing until the next byte is known, so "\r\n" keeps its line.
        // "12\r3" leaves "3", as the old text is cut off rather than overlaid.
        if (carriageReturn && c != '\n') {
            // "\r" then more text: the line starts over.
            written = starts.back();
        }
        carriageReturn = false;
        switch (c) {
        case '\n':
            endLine();
            putByte('\n');
            break;
        case '\r':
            carriageReturn = true;
            break;
        case '\b':
            // Does not go back past the start of the open line. UTF-8 continuation bytes
            // (10xxxxxx) are stepped over down to their lead byte, so one backspace removes a
            // whole character.
            if (written > starts.back()) {
                --written;
                while (written > starts.back() &&
                       (ring[size_t(written % ring.size())] & 0xC0) == 0x80)
                    --written;
            }
            break;
        case 0x1B:
            escape = Escape::start;
            escapeBytes = 0;
            break;
        default:
            putByte(char(c));
            break;
        }
    }
    // Counts the line still open, which endLine() has not measured yet.
    longest = std::max(longest, written - starts.back());
}

void TTerminal::updateView(bool wasAtEnd, uint64_t droppedBefore) {
    // While drawLock is raised, setLimit() and scrollTo() do not draw; clearing drawFlag then
    // drops their pending request, as drawView() covers it.
    ++drawLock;
    setLimit(int(std::min<uint64_t>(longest, INT_MAX / 2)),
             int(std::min<size_t>(lineCount(), INT_MAX / 2)));
    // A view at the end follows new text. Otherwise, lines dropped from the front renumber the
    // rest, so delta.y moves back by as many to keep the same text in sight: from 100 to 97 after
    // 3 dropped lines.
    if (wasAtEnd)
        scrollTo(delta.x, maxDelta().y);
    else if (dropped > droppedBefore)
        scrollTo(delta.x,
                 int(std::max<int64_t>(int64_t(delta.y) - int64_t(dropped - droppedBefore), 0)));
    --drawLock;
    drawFlag = False;
    drawView();
}

void TTerminal::writeText(const char* s, size_t length) {
    if (!s || length == 0) return;
    // Read before append(), while the limit still describes the old text.
    const bool atEnd = delta.y >= maxDelta().y;
    const uint64_t before = dropped;
    append(s, length);
    updateView(atEnd, before);
}

int TTerminal::do_sputn(const char* s, int count) {
    if (count <= 0) return 0;
    writeText(s, size_t(count));
    return count;
}

// ---------------------------------------------------------------- reading a descriptor

void TTerminal::readFrom(int fd, Boolean closeAtEnd) {
    // Lets go of the previous descriptor first, while closeInput still belongs to it.
    stopReading();
    inputFd = fd;
    closeInput = closeAtEnd;
    if (fd >= 0) TIdleTicks::whenReadable(fd);
}

void TTerminal::stopReading() {
    if (inputFd >= 0 && closeInput) ::close(inputFd);
    // Makes a second call do nothing, as when the destructor runs after the input ended.
    inputFd = -1;
}

// Returns False once there is nothing more to read from, True while the descriptor stays in use.
Boolean TTerminal::readAvailable() {
    if (inputFd < 0) return False;
    const bool atEnd = delta.y >= maxDelta().y;
    const uint64_t before = dropped;
    std::vector<char> piece(readPiece);
    size_t total = 0;
    bool ended = false;
    while (total < readPerPass) {
        pollfd p{inputFd, POLLIN, 0};
        // A zero timeout makes this a pure check, so a read on a blocking descriptor is not
        // started with nothing to get.
        const int ready = ::poll(&p, 1, 0);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        const ssize_t got = ::read(inputFd, piece.data(), piece.size());
        if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (errno == EINTR) continue;
            break;
        }
        // Zero is the end of the input; errors other than those above end it as well.
        if (got <= 0) {
            ended = true;
            break;
        }
        append(piece.data(), size_t(got));
        total += size_t(got);
    }
    // One redraw for the whole pass, and before the broadcast, so the last text is in place when
    // the receiver hears of the end.
    if (total > 0) updateView(atEnd, before);
    if (ended) {
        // Done before the message, so that a receiver may call readFrom() again without its new
        // descriptor being dropped here.
        stopReading();
        message(owner, evBroadcast, cmTerminalEnded, this);
        return False;
    }
    return True;
}

// ---------------------------------------------------------------- drawing

void TTerminal::draw() {
    ++draws;
    const ushort color = getColor(1);
    const int width = std::min<int>(size.x, maxViewWidth);
    const size_t lines = lineCount();
    std::string text;
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.moveChar(0, ' ', color, ushort(std::max(width, 0)));
        const size_t i = size_t(delta.y) + size_t(y);
        if (i < lines) {
            // Only as much of the line as the columns shown can take.
            const uint64_t start = starts[i];
            // UTF-8 needs at most 4 bytes a character, and 64 more leave some room for zero-width
            // ones: delta.x 10 and width 80 copy at most 424 bytes.
            const uint64_t end =
                std::min<uint64_t>(lineEnd(i), start + uint64_t(delta.x + width) * 4 + 64);
            text.clear();
            for (uint64_t at = start; at < end; ++at)
                text += ring[size_t(at % ring.size())];
            drawColumns(b, text, delta.x, width, color);
        }
        writeLine(0, short(y), short(width), 1, b);
    }
}

// col counts from the start of the line, skipped part included, so tab stops stay put when the
// view scrolls sideways.
void TTerminal::drawColumns(TDrawBuffer& b, const std::string& text, int skip, int width,
                            ushort color) {
    int col = 0;
    for (size_t k = 0; k < text.size() && col - skip < width;) {
        uint32_t code = 0;
        TTextChar c = textCell(text.data() + k, text.size() - k, &code);
        // Guarantees that k advances, so the loop ends on bytes textCell() cannot measure.
        if (c.bytes <= 0) c = {1, 1};
        const int w = text[k] == '\t' ? tabWidthAt(col) : c.width;
        const int x = col - skip;
        col += w;
        k += size_t(c.bytes);
        if (col <= skip || w == 0) continue;
        // k has already moved on, hence the step back to the character's first byte. Tabs, and
        // wide characters cut by an edge, become blanks: with skip 5, a wide character at column 4
        // has x = -1 and blanks cell 0.
        if (text[k - size_t(c.bytes)] == '\t' || x < 0 || x + w > width) {
            for (int i = std::max(x, 0); i < std::min(x + w, width); ++i)
                b.data[i] = TScreenCell::make(' ', uchar(color));
            continue;
        }
        b.data[x] = TScreenCell::make(code, uchar(color));
        if (w == 2) b.data[x + 1] = TScreenCell::make(cellWideTail, uchar(color));
    }
}

// ---------------------------------------------------------------- streaming

void TTerminal::write(opstream& os) {
    TScroller::write(os);
    // read() must take the fields in this same order.
    os << uint32_t(ring.size());
}

void* TTerminal::read(ipstream& is) {
    TScroller::read(is);
    uint32_t bufSize = 0;
    is >> bufSize;
    // The size comes from outside, so it is checked before it is allocated; the stream is marked
    // failed, yet the object still gets a usable ring.
    if (bufSize < minBufSize || bufSize > maxBufSize) {
        is.setstate(pstream::failbit);
        bufSize = minBufSize;
    }
    ring.assign(bufSize, 0);
    starts.assign(1, 0);
    // The text is not stored: the copy starts empty.
    limit = {0, 0};
    // The base class restored a position that belonged to the old text.
    delta = {0, 0};
    return this;
}

const char* const TTerminal::name = "TTerminal";
TStreamable* TTerminal::build() {
    return new TTerminal(streamableInit);
}
// name is a constant set before dynamic initialization, so it is ready when this constructor
// registers it.
TStreamableClass RTerminal(TTerminal::name, TTerminal::build);
