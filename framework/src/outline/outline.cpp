// TOutlineViewer and TOutline: the visible nodes of a tree flattened into
// rows, each with the lines its ancestors draw, and moved in by keys and
// the mouse.
#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>

#include "tv/outline.h"
#include "tv/windows.h"

// Flattens a tree into a list of rows and works from that list. update walks the tree through
// collect, and drawing, key moves and mouse hits then index rows by number. The rows hold bare
// node pointers, so after a change to the tree or to an expanded flag update must run before rows
// are used again. Key and mouse moves go through focusRow, which clamps foc and scrolls it into
// view. TOutline adds ownership of the nodes and stores them as nested counted lists behind the
// viewer's own fields.
const char* TOutlineViewer::graphChars[6] = {"\xB3", "\xC3", "\xC0", "\xC4", "+", "-"};

namespace {

// Columns a level of the tree takes.
const int levelWidth = 2;
// A damaged stream cannot build a deeper or larger tree than this.
const int maxStoredDepth = 64;
// One budget for the whole tree, shared by all levels of readNodes, not a limit for each list.
const long maxStoredNodes = 65535;

// next is cleared before the delete because the destructor of a node releases its own next chain.
// Left linked, the first delete would free the rest and the saved pointer would dangle. It also
// keeps recursion as deep as the tree, not as long as the sibling list.
void deleteSiblings(TNode* n) {
    while (n) {
        TNode* next = n->next;
        n->next = nullptr;
        delete n;
        n = next;
    }
}

} // namespace

// ---------------------------------------------------------------- TNode

TNode::TNode(const char* aText) : text(newStr(aText ? aText : "")) {}

// The node takes over aChildren and aNext: its destructor deletes both chains, so neither may be
// owned elsewhere.
TNode::TNode(const char* aText, TNode* aChildren, TNode* aNext, Boolean initialState)
    : next(aNext), text(newStr(aText ? aText : "")), childList(aChildren), expanded(initialState) {}

TNode::~TNode() {
    delete[] text;
    deleteSiblings(childList);
    // Siblings are released by whoever holds the first of them; a chain
    // that is deleted from its head goes in a loop, not by recursion.
    deleteSiblings(next);
}

// ---------------------------------------------------------------- TOutlineViewer

TOutlineViewer::TOutlineViewer(const TRect& bounds, TScrollBar* aHScrollBar,
                               TScrollBar* aVScrollBar)
    : TScroller(bounds, aHScrollBar, aVScrollBar) {
    options |= ofFirstClick;
}

TOutlineViewer::TOutlineViewer(StreamableInit) : TScroller(streamableInit) {}

TPalette& TOutlineViewer::getPalette() const {
    static TPalette palette(cpOutlineViewer, sizeof(cpOutlineViewer) - 1);
    return palette;
}

int TOutlineViewer::getNumChildren(TNode* node) {
    int n = 0;
    for (TNode* c = node ? node->childList : nullptr; c; c = c->next)
        ++n;
    return n;
}

// Null when i is past the last child; zero or a negative i gives the first one.
TNode* TOutlineViewer::getChild(TNode* node, int i) {
    TNode* c = node ? node->childList : nullptr;
    while (c && i-- > 0)
        c = c->next;
    return c;
}

const char* TOutlineViewer::getText(TNode* node) {
    return node && node->text ? node->text : "";
}

Boolean TOutlineViewer::hasChildren(TNode* node) {
    return toBoolean(node && node->childList);
}

Boolean TOutlineViewer::isExpanded(TNode* node) {
    return toBoolean(node && node->expanded);
}

void TOutlineViewer::adjust(TNode* node, Boolean expand) {
    if (node) node->expanded = expand;
}

// Leaves are skipped, so their expanded flag keeps its value. Only flags change here; the caller
// has to run update to show the new rows.
void TOutlineViewer::expandAll(TNode* node) {
    if (!node || !hasChildren(node)) return;
    adjust(node, True);
    const int n = getNumChildren(node);
    for (int i = 0; i < n; ++i)
        expandAll(getChild(node, i));
}

// Appends in preorder, a node before its children, so the first child of an open node is always
// the next row. lines is the prefix the ancestors draw, without this node's own branch.
void TOutlineViewer::collect(TNode* first, TNode* parent, int level, const std::string& lines) {
    for (TNode* n = first; n; n = n->next) {
        const bool last = n->next == nullptr;
        rows.push_back({n, parent, level, lines, last});
        if (hasChildren(n) && isExpanded(n)) {
            // Below a node the branch it hangs on goes on while it has
            // siblings after it.
            std::string below = lines;
            // Top nodes hang on no branch, so their children start with an empty prefix. From
            // level 1 on, each level adds two columns: a bar and a blank, or two blanks under a
            // last sibling.
            if (level > 0) {
                below += last ? " " : graphChars[0];
                below += std::string(levelWidth - 1, ' ');
            }
            collect(n->childList, n, level + 1, below);
        }
    }
}

// The result is 2 * level + 1 bytes, one for each column, and its last byte is the mark. At level
// 2 that is two columns of prefix, two of branch and one mark, so the text starts at column 5.
// Both the mouse and the cursor position rely on this. A row out of range gives an empty string.
std::string TOutlineViewer::graphOf(int i) const {
    if (i < 0 || i >= int(rows.size())) return {};
    const Row& r = rows[size_t(i)];
    std::string g = r.lines;
    if (r.level > 0) {
        g += r.last ? graphChars[2] : graphChars[1];
        g += std::string(size_t(levelWidth - 1), graphChars[3][0]);
    }
    TOutlineViewer* self = const_cast<TOutlineViewer*>(this);
    if (!self->hasChildren(r.node))
        g += graphChars[3];
    else
        g += self->isExpanded(r.node) ? graphChars[5] : graphChars[4];
    return g;
}

void TOutlineViewer::update() {
    // Taken from the old rows before they are cleared. The pointer is only compared with the new
    // rows, not followed.
    TNode* focusedBefore = nodeAt(foc);
    rows.clear();
    collect(getRoot(), nullptr, 0, "");
    int widest = 0;
    for (int i = 0; i < int(rows.size()); ++i)
        widest =
            std::max(widest, int(graphOf(i).size()) + textWidth(getText(rows[size_t(i)].node)));
    // The focus stays on its node when that is still shown.
    const int again = rowOf(focusedBefore);
    if (again >= 0) foc = again;
    // When the node is no longer shown, the old row number is kept as far as the new list reaches.
    // An empty list leaves foc at 0, so row 0 need not exist.
    foc = std::clamp(foc, 0, std::max(int(rows.size()) - 1, 0));
    // Redrawing is held back while the limits change, and a pending draw is dropped, since foc may
    // not be in view yet. focusRow then scrolls and draws.
    ++drawLock;
    setLimit(widest, int(rows.size()));
    --drawLock;
    drawFlag = False;
    focusRow(foc);
    drawView();
}

// Null gives -1, which is how a top node's missing parent is recognised.
int TOutlineViewer::rowOf(const TNode* node) const {
    if (!node) return -1;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].node == node) return int(i);
    return -1;
}

TNode* TOutlineViewer::nodeAt(int i) const {
    return i >= 0 && i < int(rows.size()) ? rows[size_t(i)].node : nullptr;
}

void TOutlineViewer::focused(int) {}

// chosen is set before the broadcast, so receivers can already read it from the viewer passed
// along.
void TOutlineViewer::selected(int i) {
    chosen = nodeAt(i);
    drawView();
    message(owner, evBroadcast, cmOutlineItemSelected, this);
}

void TOutlineViewer::focusRow(int i) {
    const int before = foc;
    foc = std::clamp(i, 0, std::max(int(rows.size()) - 1, 0));
    int y = delta.y;
    // Scrolls no further than needed. With 10 rows visible from row 5, moving to row 15 gives y =
    // 15 - 10 + 1 = 6, which puts it on the bottom line.
    if (foc < y) y = foc;
    if (foc >= y + size.y) y = foc - size.y + 1;
    ++drawLock;
    scrollTo(delta.x, y);
    --drawLock;
    drawFlag = False;
    if (foc != before) focused(foc);
    drawView();
}

void TOutlineViewer::draw() {
    const bool active = getState(sfSelected) && getState(sfActive);
    const ushort normal = getColor(1), focusColor = getColor(2), chosenColor = getColor(3),
                 lineColor = getColor(4);
    const int width = std::min<int>(size.x, maxViewWidth);
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        const int i = delta.y + y;
        ushort color = normal;
        // The focus colour wins over the chosen one, but only while the view is selected and
        // active; otherwise a focused row that is also chosen shows the chosen colour.
        if (i == foc && active && !rows.empty())
            color = focusColor;
        else if (i < int(rows.size()) && rows[size_t(i)].node == chosen)
            color = chosenColor;
        // The whole line is blanked first, so rows past the end and cells after a short text hold
        // nothing old. The row's colour covers only its text.
        b.moveChar(0, ' ', normal, ushort(std::max(width, 0)));
        if (i < int(rows.size())) {
            const std::string graph = graphOf(i);
            const int g = int(graph.size());
            for (int x = 0; x < width && delta.x + x < g; ++x)
                b.data[x] = TScreenCell::make(cellCodeOfByte(uchar(graph[size_t(delta.x + x)])),
                                              uchar(lineColor));
            // The text after the tree's lines, from the first column shown;
            // a wide character cut by the left edge leaves a blank.
            const char* text = getText(rows[size_t(i)].node);
            const size_t len = std::strlen(text);
            // Columns of text scrolled off to the left, once the graph is gone. With a graph of 5
            // columns and delta.x = 8, skip is 3. If the text starts with characters two columns
            // wide, one fits and skipped is 2; the second is passed over whole and the text starts
            // at column 1.
            const int skip = std::max(delta.x - g, 0);
            int skipped = 0;
            size_t from = textFit(text, len, skip, &skipped);
            int at = std::max(g - delta.x, 0);
            if (skipped < skip && from < len) {
                from += size_t(std::max(textChar(text + from, len - from).bytes, 1));
                ++at;
            }
            if (at < width)
                b.moveBuf(ushort(at), text + from, color,
                          ushort(textFit(text + from, len - from, width - at)));
        }
        writeLine(0, short(y), short(width), 1, b);
    }
    if (active && !rows.empty()) {
        setCursor(int(graphOf(foc).size()) - delta.x, foc - delta.y);
    }
}

// ---------------------------------------------------------------- events

Boolean TOutlineViewer::keyTarget(ushort keyCode, TPoint& target) {
    // One row of the old page stays visible as overlap, and a view one row high still moves.
    const int page = std::max(size.y - 1, 1);
    int to = foc;
    switch (ctrlToArrow(keyCode)) {
    case kbUp:
        to = foc - 1;
        break;
    case kbDown:
        to = foc + 1;
        break;
    case kbPgUp:
        to = foc - page;
        break;
    case kbPgDn:
        to = foc + page;
        break;
    case kbHome:
    case kbCtrlPgUp:
    case kbCtrlHome:
        to = 0;
        break;
    case kbEnd:
    case kbCtrlPgDn:
    case kbCtrlEnd:
        // Gives -1 for an empty list, which focusRow clamps to 0.
        to = int(rows.size()) - 1;
        break;
    default:
        return False;
    }
    focusRow(to);
    // focusRow has already scrolled, so the target handed back is the present position.
    target = delta;
    return True;
}

// The keys that act on the focused node; True when the key was one.
Boolean TOutlineViewer::nodeKey(TEvent& event) {
    TNode* node = focusedNode();
    if (!node) return False;
    const ushort key = ctrlToArrow(event.keyDown.keyCode);
    const char ch = char(event.keyDown.charScan.charCode);
    if (key == kbEnter) {
        selected(foc);
    } else if (ch == '+' || key == kbGrayPlus) {
        adjust(node, True);
        update();
    } else if (ch == '-' || key == kbGrayMinus) {
        adjust(node, False);
        update();
    } else if (ch == '*') {
        expandAll(node);
        update();
    } else if (key == kbRight) {
        // The first press opens a closed node, the next steps to its first child, the row directly
        // below. On a leaf nothing moves, yet the key counts as used.
        if (hasChildren(node) && !isExpanded(node)) {
            adjust(node, True);
            update();
        } else if (hasChildren(node)) {
            focusRow(foc + 1);
        }
    } else if (key == kbLeft) {
        if (hasChildren(node) && isExpanded(node)) {
            adjust(node, False);
            // At a top node the parent is null, rowOf gives -1 and the focus stays.
            update();
        } else if (const int parent = rowOf(rows[size_t(foc)].parent); parent >= 0) {
            focusRow(parent);
        }
    } else {
        return False;
    }
    return True;
}

void TOutlineViewer::mouse(TEvent& event) {
    // Read now because the tracking loop below overwrites event.
    const bool twice = event.mouse.doubleClick || (event.mouse.eventFlags & meDoubleClick);
    TPoint at = makeLocal(event.mouse.where);
    const int row = delta.y + at.y;
    if (row >= int(rows.size())) return;
    focusRow(row);
    // A click on the mark opens or closes the node; a double click chooses it.
    const int mark = int(graphOf(row).size()) - 1 - delta.x;
    TNode* node = nodeAt(row);
    if (at.x == mark && hasChildren(node)) {
        adjust(node, toBoolean(!isExpanded(node)));
        update();
    } else if (twice) {
        selected(row);
    }
    // The rest of the press: the focus follows the mouse while it is held.
    while (mouseEvent(event, evMouseMove | evMouseAuto)) {
        at = makeLocal(event.mouse.where);
        // The clamp lets the mouse reach one row beyond either edge, so holding it outside scrolls
        // a single row for each event.
        focusRow(delta.y + std::clamp(at.y, -1, size.y));
    }
}

void TOutlineViewer::handleEvent(TEvent& event) {
    if (event.what == evMouseDown) {
        // The base class sees the press first; the event is cleared afterwards even when the click
        // hit no row.
        TScroller::handleEvent(event);
        mouse(event);
        clearEvent(event);
        return;
    }
    if (event.what == evKeyDown && nodeKey(event)) {
        clearEvent(event);
        return;
    }
    TScroller::handleEvent(event);
}

void TOutlineViewer::setState(ushort aState, Boolean enable) {
    TScroller::setState(aState, enable);
    // draw picks its colours and places the cursor from these states.
    if (aState & (sfFocused | sfActive | sfSelected)) drawView();
}

void TOutlineViewer::write(opstream& os) {
    TScroller::write(os);
    os << foc;
}

void* TOutlineViewer::read(ipstream& is) {
    TScroller::read(is);
    is >> foc;
    // The upper bound cannot be checked here, as there are no rows yet; update clamps it once the
    // tree is read.
    if (foc < 0) foc = 0;
    return this;
}

// ---------------------------------------------------------------- TOutline

TOutline::TOutline(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                   TNode* aRoot)
    : TOutlineViewer(bounds, aHScrollBar, aVScrollBar), root(aRoot) {
    // Has to wait until root is set, since update collects from getRoot.
    update();
}

TOutline::TOutline(StreamableInit) : TOutlineViewer(streamableInit) {}

TOutline::~TOutline() {
    deleteSiblings(root);
}

void TOutline::setRoot(TNode* aRoot) {
    // Without this test, setting the same root again would delete the tree and then keep a pointer
    // to it.
    if (aRoot == root) return;
    deleteSiblings(root);
    root = aRoot;
    foc = 0;
    update();
}

namespace {

// Siblings: their count, then each one's text, whether it is open, and its
// children the same way.
void writeNodes(opstream& os, TNode* first) {
    ushort count = 0;
    for (TNode* n = first; n; n = n->next)
        ++count;
    os << count;
    for (TNode* n = first; n; n = n->next) {
        const size_t len = std::strlen(n->text);
        // Cut to 255 bytes to fit, with the final zero, the 256 byte buffer in readNodes.
        std::string text(n->text, textCut(n->text, len, 255));
        os.writeString(text.c_str());
        os << uchar(n->expanded ? 1 : 0);
        writeNodes(os, n->childList);
    }
}

// Null (and the stream failed) for a damaged tree; nodes read so far are
// released.
TNode* readNodes(ipstream& is, int depth, long& budget) {
    ushort count = 0;
    is >> count;
    if (!is.good()) return nullptr;
    // Checked before a node of this list is allocated. Top nodes are at depth 0, and even a leaf
    // reads an empty list one depth down, so 64 levels of nodes pass and a 65th fails. A list of 3
    // at the top leaves 65532 for the rest.
    if (depth > maxStoredDepth || long(count) > budget) {
        is.setstate(pstream::failbit);
        return nullptr;
    }
    budget -= count;
    TNode* first = nullptr;
    TNode** link = &first;
    for (ushort i = 0; i < count; ++i) {
        char text[256] = "";
        is.readString(text, sizeof text);
        uchar open = 0;
        is >> open;
        if (!is.good()) break;
        auto* n = new TNode(text, nullptr, nullptr, toBoolean(open != 0));
        *link = n;
        // The node is linked before its children are read, so a failure further down still finds
        // it in the chain and frees it.
        link = &n->next;
        n->childList = readNodes(is, depth + 1, budget);
        if (!is.good()) break;
    }
    if (!is.good()) {
        deleteSiblings(first);
        is.setstate(pstream::failbit);
        return nullptr;
    }
    return first;
}

} // namespace

void TOutline::write(opstream& os) {
    TOutlineViewer::write(os);
    writeNodes(os, root);
}

// Reads in the order write stored: the viewer's part, then the nodes. After a failure root is null
// and no rows are built.
void* TOutline::read(ipstream& is) {
    TOutlineViewer::read(is);
    long budget = maxStoredNodes;
    root = readNodes(is, 0, budget);
    if (is.good()) {
        const int keep = foc;
        update();
        focusRow(keep);
    }
    return this;
}

const char* const TOutline::name = "TOutline";
TStreamable* TOutline::build() {
    return new TOutline(streamableInit);
}
TStreamableClass ROutline(TOutline::name, TOutline::build);
