// The outline: a tree of nodes with text, each expanded or collapsed, drawn
// with the tree's lines in a scroller.
//
//   TNode* leaves = new TNode("leaf one", nullptr, new TNode("leaf two"));
//   TNode* root = new TNode("root", leaves, nullptr, True);
//   auto* tree = new TOutline(r, hBar, vBar, root);   // owns the nodes
//   window->insert(tree);
#pragma once

#include <cstdint>
#include <vector>

#include "tv/scroller.h"

// Broadcast to the outline's owner when a node is chosen (Enter or a double
// click; infoPtr: the outline, whose selectedNode() tells which).
const ushort cmOutlineItemSelected = 301;

// Outline palette: 1 normal text, 2 the focused node, 3 the selected node,
// 4 the lines of the tree (a window's entries 6, 7, 3 and 8).
#define cpOutlineViewer "\x06\x07\x03\x08"

// One node: its text (copied), its first child and its next sibling (the
// node owns both), and whether its children show.
class TNode {
public:
    explicit TNode(const char* aText);
    TNode(const char* aText, TNode* aChildren, TNode* aNext = nullptr, Boolean initialState = True);
    ~TNode();
    TNode(const TNode&) = delete;
    TNode& operator=(const TNode&) = delete;

    TNode* next = nullptr;
    char* text = nullptr;
    TNode* childList = nullptr;
    Boolean expanded = True;
};

// A tree shown one visible node a row: the focused node (the cursor, `foc`
// counts the visible rows) and the selected one (chosen with Enter or a
// double click). Keys: Up/Down/PgUp/PgDn, Home/End and Ctrl-PgUp/Ctrl-PgDn
// (the first and last nodes), + expands, - collapses, * expands everything
// below, Right expands or goes to the first child, Left collapses or goes
// to the parent, Enter chooses. A click focuses a node, a click on its
// mark (+/-) opens or closes it, a double click chooses it.
//
// Derived classes supply the tree through the node calls; TOutline keeps
// one of TNodes.
class TOutlineViewer : public TScroller {
public:
    TOutlineViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

    // The tree: the first root (its siblings are roots too), a node's
    // children, its text, and whether it shows them.
    virtual TNode* getRoot() = 0;
    virtual int getNumChildren(TNode* node);
    virtual TNode* getChild(TNode* node, int i);
    virtual const char* getText(TNode* node);
    virtual Boolean hasChildren(TNode* node);
    virtual Boolean isExpanded(TNode* node);
    // Opens or closes a node.
    //     tree->adjust(node, True);  tree->update();
    virtual void adjust(TNode* node, Boolean expand);
    // Opens a node and every node below it.
    void expandAll(TNode* node);

    // The focused row's node changed / a node was chosen (broadcasts
    // cmOutlineItemSelected).
    virtual void focused(int i);
    virtual void selected(int i);
    // Moves the focus to visible row i (kept inside), scrolling it into view.
    //     tree->focusRow(0);
    void focusRow(int i);
    // The nodes shown after the tree changed: the rows, the limits, a redraw.
    void update();

    // The node on visible row i (null outside), the focused one and the
    // one chosen last (null before any).
    TNode* nodeAt(int i) const;
    TNode* focusedNode() const { return nodeAt(foc); }
    TNode* selectedNode() const { return chosen; }
    int visibleCount() const { return int(rows.size()); }
    // The tree's lines and mark before a row's text, as drawn.
    //     "├─+" for a closed node that is not the last of its siblings
    std::string graphOf(int i) const;

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void setState(ushort aState, Boolean enable) override;

    int foc = 0;

    // The tree's characters: vertical line, branch, last branch, horizontal
    // line, closed mark, open mark.
    static const char* graphChars[6];

protected:
    explicit TOutlineViewer(StreamableInit);
    void write(opstream& os) override;
    void* read(ipstream& is) override;
    Boolean keyTarget(ushort keyCode, TPoint& target) override;

private:
    struct Row {
        TNode* node;
        TNode* parent;
        int level;
        std::string lines; // what the ancestors draw before the branch
        bool last;         // the last of its siblings
    };
    void collect(TNode* first, TNode* parent, int level, const std::string& lines);
    void mouse(TEvent& event);
    Boolean nodeKey(TEvent& event);
    int rowOf(const TNode* node) const;

    std::vector<Row> rows;
    TNode* chosen = nullptr;
};

// An outline of TNodes it owns (destroyed with it).
class TOutline : public TOutlineViewer {
public:
    TOutline(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, TNode* aRoot);
    ~TOutline() override;

    TNode* getRoot() override { return root; }
    // Replaces the tree (the old one is destroyed).
    //     tree->setRoot(new TNode("new"));
    void setRoot(TNode* aRoot);

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TOutline(StreamableInit);
    void write(opstream& os) override;
    void* read(ipstream& is) override;

private:
    TNode* root = nullptr;
};
