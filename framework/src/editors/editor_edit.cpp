// TEditor: changing the text (every change goes through replace, which
// keeps the undo history), the clipboard and undo.
#include <algorithm>

#include "edit_buffer.h"
#include "tv/editors.h"

std::string& clipboardText() {
    static std::string text;
    return text;
}

namespace {

int newlinesIn(const char* text, size_t length) {
    return length ? int(std::count(text, text + length, '\n')) : 0;
}

} // namespace

// Replaces [from, to) with the text in the buffer and keeps the cursor's and
// the view's known places true; the cursor goes after the new text.
void TEditor::splice(size_t from, size_t to, const char* text, size_t length) {
    // Lines before `from` do not change, so its line is the same after.
    const int fromLine = lineOf(from);
    const size_t fromStart = lineStart(from);
    const int added = newlinesIn(text, length);
    const int fromColumn = knownColumn(from, to);
    lines += added - buffer->countNewlines(from, to);
    buffer->erase(from, to - from);
    buffer->insert(from, text, length);
    if (from < drawPtr) {
        // The top line was edited away: the view starts at the edit's line.
        drawPtr = fromStart;
        delta.y = fromLine;
    }
    curPtr = selStart = selEnd = from + length;
    curPos.y = fromLine + added;
    if (added == 0 && fromColumn >= 0) {
        // Only the new text to measure, however long the line is.
        int column = fromColumn;
        for (size_t q = from; q < curPtr; q = nextChar(q))
            column += charWidth(q, column);
        curPos.x = column;
    } else {
        curPos.x = columnOf(curPtr);
    }
    widest = std::max(widest, curPos.x);
}

// The column of `from` when the cursor tells it without measuring the
// line: the cursor is there, or just after [from, to) on the same line with
// no tab in it (whose width would depend on what is before). -1 otherwise.
int TEditor::knownColumn(size_t from, size_t to) const {
    if (from == curPtr) return curPos.x;
    if (to != curPtr || to - from > Buffer::maxCharBytes * 4) return -1;
    int width = 0;
    for (size_t q = from; q < to; q = nextChar(q)) {
        const char c = buffer->at(q);
        if (c == '\n' || c == '\t') return -1;
        width += buffer->charAt(q).width;
    }
    return curPos.x - width;
}

// Typing goes on an edit of typing that ended where it starts, deleting
// on one of deleting next to it, unless the text was saved in between.
bool TEditor::joinsLastEdit(size_t from, size_t to, EditKind kind) const {
    if (kind == EditKind::other || history->edits.empty()) return false;
    const Edit& last = history->edits.back();
    if (last.kind != kind || last.serial == history->cleanSerial) return false;
    if (kind == EditKind::typing) return last.pos + last.inserted.size() == from;
    return last.inserted.empty() && (to == last.pos || from == last.pos);
}

Boolean TEditor::replace(size_t from, size_t to, const char* text, size_t length, EditKind kind) {
    if (buffer->length() - (to - from) + length > limitBytes) {
        editorDialog(edOutOfMemory, nullptr);
        return False;
    }
    std::string removed = buffer->slice(from, to);
    if (joinsLastEdit(from, to, kind)) {
        Edit& last = history->edits.back();
        history->bytes += removed.size() + length;
        if (kind == EditKind::typing) {
            last.inserted.append(text, length);
            last.removed += removed;
        } else if (to == last.pos) {
            last.removed.insert(0, removed);
            last.pos = from;
        } else {
            last.removed += removed;
        }
    } else {
        history->push(Edit{from, std::move(removed), std::string(text, length), selStart, selEnd,
                           curPtr, 0, kind});
    }
    splice(from, to, text, length);
    wantedColumn = -1;
    return True;
}

Boolean TEditor::insertText(const char* text, size_t length, Boolean selectText) {
    if (length && !text) return False;
    const size_t at = selStart;
    if (!replace(selStart, selEnd, text, length, EditKind::other)) return False;
    if (selectText) placeCursor(at, true);
    textChanged();
    return True;
}

Boolean TEditor::insertFrom(TEditor* editor) {
    if (!editor || editor == this) return False;
    const std::string s = editor->selectedText();
    return insertText(s.data(), s.size(), False);
}

void TEditor::deleteSelect() {
    if (selStart != selEnd) deleteRange(selStart, selEnd, EditKind::other);
}

void TEditor::deleteRange(size_t from, size_t to, EditKind kind) {
    if (from >= to) return;
    if (replace(from, to, "", 0, kind)) textChanged();
}

// What a typed character does: it replaces the selection, or in overwrite
// mode the character under the cursor (never a line end).
void TEditor::typeText(const std::string& s) {
    size_t from = selStart, to = selEnd;
    if (overwrite && from == to && buffer->at(from) != '\n' && from < buffer->length())
        to = nextChar(from);
    if (replace(from, to, s.data(), s.size(),
                from == to || overwrite ? EditKind::typing : EditKind::other))
        textChanged();
}

// A new line, indented as the line the cursor was on when auto-indent is on.
void TEditor::newLine() {
    std::string s = "\n";
    if (autoIndent) {
        const size_t start = lineStart(selStart);
        for (size_t p = start; p < selStart; ++p) {
            const char c = buffer->at(p);
            if (c != ' ' && c != '\t') break;
            s += c;
        }
    }
    if (replace(selStart, selEnd, s.data(), s.size(), EditKind::other)) textChanged();
}

void TEditor::undo() {
    if (history->edits.empty()) return;
    const Edit edit = std::move(history->edits.back());
    history->edits.pop_back();
    history->bytes -= edit.removed.size() + edit.inserted.size();
    splice(edit.pos, edit.pos + edit.inserted.size(), edit.removed.data(), edit.removed.size());
    // The selection as it was before the edit.
    placeCursor(edit.selStartBefore == edit.curBefore ? edit.selEndBefore : edit.selStartBefore,
                false);
    placeCursor(edit.curBefore, true);
    wantedColumn = -1;
    textChanged();
}

// ---------------------------------------------------------------- the clipboard

Boolean TEditor::clipCopy() {
    if (selStart == selEnd || clipboard == this) return False;
    const std::string s = selectedText();
    if (clipboard) {
        // Added at the clipboard's end and left selected: what paste takes.
        clipboard->moveTo(clipboard->textLength());
        if (!clipboard->insertText(s.data(), s.size(), True)) return False;
    } else {
        clipboardText() = s;
    }
    updateCommands();
    return True;
}

Boolean TEditor::clipCut() {
    if (!clipCopy()) return False;
    deleteSelect();
    return True;
}

Boolean TEditor::clipPaste() {
    if (clipboard == this) return False;
    if (clipboard) return insertFrom(clipboard);
    const std::string& s = clipboardText();
    if (s.empty()) return False;
    return insertText(s.data(), s.size(), False);
}
