// The message dialog's layout, a value computed from a description and the
// screen's size alone, and the dialog made from it.
#include <algorithm>
#include <new>

#include <tv/app.h>
#include <tv/controls.h>
#include <tv/platform.h>
#include <tv/validate.h>

#include "korvane/colortext.h"
#include "korvane/msgdialog.h"
#include "korvane/msginputline.h"

namespace {

// The builder's working quantities, named as its rules name them. The
// dialog is `width` + 6 columns wide and, at the end, `rows` high.
struct Measures {
    int W = 0, H = 0; // the screen
    int code = btNone;
    int lines = 0;
    int rows = 0;
    int textWidth = 0, width = 0;
    int bgBottom = 0;
    std::vector<int> textRows;
    int inputLength = 0, historyId = 0, inputWidth = 0;
    int bodyRows = 0;
    bool bodyFirst = false; // no texts and no input line above it
    int extraRows = 0;      // from the least height, above the buttons
    int maxLabel = 0, btnW = 0, rowW = 0;
    short status = 0;

    // The first limit broken is the one reported; measuring goes on, so
    // that the size is what the dialog would need.
    void refuse(short code) {
        if (status == 0) status = code;
    }
};

// The rows a text needs in a block at most W - 9 wide, widening the block
// (textWidth) as its longest line requires. Columns are counted: a wide
// character takes two, a mark none. Character 3, the centring mark, takes
// no column.
int measureText(const std::string& text, int screenWidth, int& textWidth) {
    const char* s = text.c_str();
    const size_t len = text.size();
    const int limit = screenWidth - 9;
    int rows = 1;
    int col = -1, lastSpace = 0;
    for (size_t i = 0; i < len;) {
        const char* p = s + i;
        const TTextChar c = textChar(p, len - i);
        i += size_t(std::max(c.bytes, 1));
        if (*p != '\003') col += c.width;
        if (*p == ' ') lastSpace = col;
        if (col > limit) {
            if (lastSpace != 0) {
                col -= lastSpace;
                textWidth = std::max(textWidth, lastSpace);
                lastSpace = 0;
            } else {
                textWidth = std::max(textWidth, limit);
                col -= limit;
            }
            ++rows;
        }
        if (*p == '\n') {
            col = -1;
            if (i < len) ++rows;
        }
        if (col >= textWidth) textWidth = col + 1;
    }
    return rows;
}

// The texts, the title, the input line and the body: the inner width and
// the rows above the buttons.
void measureParts(const MsgDescription& d, Measures& m) {
    m.lines = int(d.texts.size());
    if (m.lines > msgMaxTexts) m.refuse(meTooManyTexts);
    if (m.code > msgMaxButtons) m.refuse(meTooManyButtons);
    m.rows = m.lines;
    for (const std::string& text : d.texts) {
        if (text.size() > size_t(msgMaxTextLength)) m.refuse(meTextTooLong);
        m.textRows.push_back(measureText(text, m.W, m.textWidth));
        m.rows += m.textRows.back() - 1;
    }
    m.width = m.textWidth;
    m.bgBottom = m.rows + 2;
    m.width = std::max(m.width, textWidth(d.title) + 6);

    m.inputLength = std::max<int>(d.inputLength, 0);
    m.historyId = (d.options & moPassword) ? 0 : d.historyId;
    if (m.inputLength > 0) {
        m.inputWidth = std::min(m.inputLength + 3 + (m.historyId ? 3 : 0), m.W - 9);
        m.rows += 2;
        m.width = std::max(m.width, m.inputWidth);
    }
    m.bodyRows = std::max<int>(d.body.rows, 0);
    m.bodyFirst = m.bodyRows > 0 && m.lines == 0 && m.inputLength == 0;
    if (m.bodyRows > 0) m.width = std::max<int>(m.width, d.body.minWidth);
    m.width = std::max(m.width, d.minSize.x - 6);
    if (!(m.W - 1 > m.width + 6)) m.refuse(meTooWide);
}

// The buttons, standard ones first, in the order they are inserted.
std::vector<MsgButton> chooseButtons(const MsgDescription& d, Measures& m) {
    std::vector<MsgButton> buttons;
    auto add = [&](const char* label, ushort command, ushort flags) {
        buttons.push_back(MsgButton{label, command, flags});
        m.maxLabel = 6;
    };
    if (m.code == btOK || m.code == btOKCancel ||
        (m.code == btNone && (d.timeOut == 0 || m.inputLength > 0))) {
        add("O~K~", cmOK, bfDefault);
        if (m.code == btNone) m.code = btOK;
    }
    // Only a time-out closes it: the coloured area takes the row that the
    // buttons would have had.
    if (m.code == btNone) ++m.bgBottom;
    if (m.code == btCancel || m.code == btOKCancel) add("~C~ancel", cmCancel, bfNormal);
    if (m.code == btYesNo || m.code == btYesNoCancel) {
        add("~Y~es", cmYes, bfDefault);
        add("~N~o", cmNo, bfNormal);
        if (m.code == btYesNoCancel) add("~C~ancel", cmCancel, bfNormal);
    }
    if (m.code > 0) {
        const size_t n = std::min(size_t(std::min(m.code, msgMaxButtons)), d.userButtons.size());
        for (size_t i = 0; i < n; ++i) {
            MsgButton b = d.userButtons[i];
            // A null label would end the dialog's table: it counts as "".
            if (b.label == nullptr) b.label = "";
            buttons.push_back(b);
            m.maxLabel = std::max(m.maxLabel, cstrlen(b.label));
        }
    }
    return buttons;
}

// The rows of buttons, the fixed rows, the body and the least height.
void measureHeight(const MsgDescription& d, Measures& m, int count) {
    m.btnW = std::max(m.maxLabel, 6) + 4;
    m.rowW = m.btnW * count;
    while (m.rowW > 0 && m.W - 1 <= m.rowW + 4)
        m.rowW -= m.btnW;
    if (count > 0 && m.rowW < m.btnW) {
        m.refuse(meButtonsTooWide);
        m.rowW = m.btnW; // measured with one button per row
    }
    m.width = std::max(m.width, m.rowW);
    for (int i = 0, x = 0; i < count; ++i) {
        if (x < m.rowW) {
            x += m.btnW;
        } else {
            x = m.btnW;
            m.rows += 2;
        }
    }
    m.rows += count == 0 ? 4 : m.lines == 0 ? 5 : 6;
    // A body takes its rows and a blank row under it; as the first part it
    // takes the place of the blank row at the top, and without buttons its
    // own blank row is the one above the frame.
    if (m.bodyRows > 0) {
        m.rows += m.bodyRows + 1;
        if (m.bodyFirst) m.rows -= count == 0 ? 2 : 1;
    }
    m.extraRows = std::max(0, d.minSize.y - m.rows);
    m.rows += m.extraRows;
    if (d.body.stretch && m.bodyRows > 0) {
        m.bodyRows += m.extraRows;
        m.extraRows = 0;
    }
    if (m.H - 2 < m.rows) m.refuse(meTooTall);
}

// Every part's bounds, in the order the views are inserted.
void place(const Measures& m, MsgLayout& l) {
    int x0 = (m.width - m.textWidth) / 2 + 3;
    if (m.lines > 0) l.panel = TRect(1, 1, m.width + 5, m.bgBottom);
    int y = 2;
    for (int rows : m.textRows) {
        l.texts.push_back(TRect(x0, y, x0 + m.textWidth, y + rows));
        y += rows;
    }
    if (m.lines > 0) ++y;
    if (m.inputLength > 0) {
        x0 = (m.width - m.inputWidth) / 2 + 3 + (m.historyId && (m.inputLength & 1) ? 1 : 0);
        l.input = TRect(x0, y, x0 + m.inputWidth - (m.historyId ? 3 : 0), y + 1);
        if (m.historyId) l.history = TRect(x0 + m.inputWidth - 3, y, x0 + m.inputWidth, y + 1);
        y += 2;
    }
    if (m.bodyRows > 0) {
        if (m.bodyFirst) y = 1;
        l.body = TRect(3, y, m.width + 3, y + m.bodyRows);
        y += m.bodyRows + 1;
    }
    y += m.extraRows;

    const int count = int(l.buttons.size());
    x0 = (m.width - m.rowW) / 2 + 3;
    int x = x0;
    for (int i = 0; i < count; ++i) {
        l.buttonBounds.push_back(TRect(x, y, x + m.btnW, y + 2));
        x += m.btnW;
        if (x + m.btnW > m.width + 4) {
            // The row is full; the last row is centred on its own.
            const int rest = (count - i - 1) * m.btnW;
            if (rest < m.rowW) x0 = (m.width - rest) / 2 + 3;
            x = x0;
            y += 2;
        }
    }
}

// Views made without throwing: one that cannot be made is left out.
template <class V, class... Args> V* make(Args&&... args) {
    return new (std::nothrow) V(std::forward<Args>(args)...);
}

// The input line and its history list; the validator goes with the line,
// or is destroyed when the line cannot be made.
TMsgInputLine* insertInput(TMsgDialog* dialog, const MsgDescription& d, const MsgLayout& l) {
    const bool password = (d.options & moPassword) != 0;
    TMsgInputLine* line =
        make<TMsgInputLine>(l.input, d.inputLength, d.validator, short(password ? 1 : 0));
    if (line == nullptr) {
        if (d.validator) TObject::destroy(d.validator);
        return nullptr;
    }
    dialog->insert(line);
    if (!l.history.isEmpty()) dialog->insert(make<THistory>(l.history, line, ushort(d.historyId)));
    return line;
}

// Inserts the views in their order: the coloured area, the texts, the input
// line, the buttons, the caller's body. `line` is the input line as soon
// as it is in, so that a discarded dialog can give its validator back.
void insertViews(TMsgDialog* dialog, const MsgDescription& d, const MsgLayout& l,
                 const MsgBodyFiller& fillBody, TMsgInputLine*& line) {
    const ushort color = ushort((d.options & moColorMask) >> 8);
    if (!l.panel.isEmpty()) dialog->insert(make<TColorText>(l.panel, "", color));
    for (size_t i = 0; i < l.texts.size(); ++i)
        dialog->insert(make<TColorText>(l.texts[i], d.texts[i].c_str(), color));
    if (!l.input.isEmpty()) line = insertInput(dialog, d, l);
    TButton* focused = nullptr;
    for (size_t i = 0; i < l.buttons.size(); ++i) {
        auto* button = make<TButton>(l.buttonBounds[i], l.buttons[i].label, l.buttons[i].command,
                                     l.buttons[i].flags);
        dialog->insert(button);
        if (int(i) == d.focusButton) focused = button;
    }
    if (!l.buttons.empty()) dialog->selectNext(False);
    if (focused) focused->select();
    if (!l.body.isEmpty() && fillBody) fillBody(*dialog, l.body);
}

} // namespace

short msgArgumentCount(const MsgDescription& d) {
    int count = 2 * int(d.texts.size());
    if ((d.options & moTimeOut) || d.timeOut != 0) count += 1;
    if ((d.options & moBeep) || d.beepDuration != 0) count += 2;
    if (d.inputLength > 0) {
        count += 1;
        if ((d.options & moHistory) || d.historyId != 0) count += 1;
        if ((d.options & moValidator) || d.validator != nullptr) count += 1;
    }
    if (d.buttons > 0) count += 3 * int(std::min(size_t(d.buttons), d.userButtons.size()));
    return short(count);
}

MsgLayout layoutMsgDialog(const MsgDescription& d, TPoint screen) {
    Measures m;
    m.W = screen.x;
    m.H = screen.y;
    m.code = d.buttons < btYesNoCancel ? btNone : d.buttons;
    measureParts(d, m);
    MsgLayout l;
    l.buttons = chooseButtons(d, m);
    measureHeight(d, m, int(l.buttons.size()));
    l.status = m.status;
    l.size = TPoint{m.width + 6, m.rows};
    l.timeOutOnly = l.buttons.empty();
    place(m, l);
    return l;
}

TMsgDialog* makeMsgDialog(const MsgDescription& d, const MsgLayout& l, short& status,
                          const MsgBodyFiller& fillBody) {
    if (l.status != 0) return status = l.status, nullptr;
    if (lowMemory()) return status = meLowMemory, nullptr;
    // Without an application there is no one to hand the dialog to.
    if (TProgram::application == nullptr) return status = meNotValid, nullptr;

    MsgButton table[msgMaxButtons + 1];
    const size_t count = std::min(l.buttons.size(), size_t(msgMaxButtons));
    std::copy_n(l.buttons.begin(), count, table);
    table[count] = MsgButton{nullptr, 0, 0};
    TMsgDialog* dialog = make<TMsgDialog>(TRect(TPoint{0, 0}, l.size), d.title, d.timeOut,
                                          d.beepDuration, d.beepFrequency, table);
    if (dialog == nullptr) return status = meLowMemory, nullptr;
    if (!(d.options & moExplode)) dialog->explodeState = 0;
    if (l.timeOutOnly) dialog->flags &= uchar(~(wfMove | wfClose));
    dialog->options |= ofCentered;
    if (d.options & moHelpCtx) dialog->helpCtx = d.helpCtx;
    TMsgInputLine* line = nullptr;
    try {
        insertViews(dialog, d, l, fillBody, line);
    } catch (const std::bad_alloc&) {
        // A validator still with its input line goes back to the caller.
        if (line) line->validator = nullptr;
        TObject::destroy(dialog);
        return status = meLowMemory, nullptr;
    }
    if (TProgram::application->validView(dialog) == nullptr) return status = meNotValid, nullptr;
    status = d.argumentCount >= 0 ? d.argumentCount : msgArgumentCount(d);
    return dialog;
}

TMsgDialog* buildMsgDialog(const MsgDescription& d, short& status) {
    const MsgLayout l = layoutMsgDialog(d, TPoint{TScreen::screenWidth, TScreen::screenHeight});
    // The order the codes are reported in: the counts first, then memory,
    // then the sizes.
    if (l.status == meTooManyTexts || l.status == meTooManyButtons)
        return status = l.status, nullptr;
    if (lowMemory()) return status = meLowMemory, nullptr;
    if (TProgram::application == nullptr) return status = meNotValid, nullptr;
    return makeMsgDialog(d, l, status);
}
