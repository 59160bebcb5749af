// korvane-box's forms (--form, --mixedform, --passwordform): labels and
// fields where the caller puts them, in an area of FORM-HEIGHT rows that
// scrolls to the field being edited.
#include "input_boxes.h"

#include <algorithm>
#include <cstring>

#include <tv/controls.h>
#include <tv/text.h>

#include "box_frame.h"
#include "korvane/msginputline.h"

namespace {

// A field: typing goes in at its start, as dialog's forms take it, instead
// of replacing the text the line selects when it takes the focus.
class TFormInput : public TMsgInputLine {
public:
    TFormInput(const TRect& r, int dataSize, bool hidden)
        : TMsgInputLine(r, dataSize, nullptr, short(hidden ? 1 : 0)) {}
    void setState(ushort aState, Boolean enable) override {
        TMsgInputLine::setState(aState, enable);
        if ((aState & (sfSelected | sfFocused)) && enable) {
            selectAll(False);
            curPos = firstPos = selStart = selEnd = 0;
            drawView();
        }
    }
};

// A label, or the text of a field that cannot be altered.
class TFormText : public TView {
public:
    TFormText(const TRect& r, std::string aText, bool aField)
        : TView(r), text(std::move(aText)), field(aField) {}
    void draw() override {
        TDrawBuffer b;
        const ushort color = getColor(1);
        b.moveChar(0, ' ', color, ushort(size.x));
        b.moveStr(0, text.c_str(), color);
        writeLine(0, 0, size.x, size.y, b);
    }
    TPalette& getPalette() const override {
        // Labels as the dialog's labels, fixed fields as its inactive lines.
        static TPalette label("\x07", 1), fixed("\x13", 1);
        return field ? fixed : label;
    }

private:
    std::string text;
    bool field;
};

// The form's area: a group of the labels and fields, one selectable view
// in the dialog (Tab goes on to the buttons), in which Up and Down (and
// Ctrl-P, Ctrl-N) move between the fields and the rows scroll so that the
// field being edited shows.
class TFormArea : public TGroup {
public:
    explicit TFormArea(const TRect& r) : TGroup(r) {
        options |= ofSelectable;
        // Blanks behind the rows, which stay where they are when they scroll.
        background = new TFormText(getExtent(), "", false);
        insert(background);
    }

    void addField(TView* v) {
        insert(v);
        fields.push_back(v);
    }

    void handleEvent(TEvent& event) override {
        if (event.what == evKeyDown) {
            const ushort k = event.keyDown.keyCode;
            const int step = k == kbUp || k == kbCtrlP ? -1 : k == kbDown || k == kbCtrlN ? 1 : 0;
            if (step != 0 && !fields.empty()) {
                moveFocus(step);
                clearEvent(event);
                return;
            }
        }
        TGroup::handleEvent(event);
        if (event.what == evMouseDown || event.what == evNothing) showCurrent();
    }

    void focusFirst() {
        if (fields.empty()) return;
        fields.front()->select();
        showCurrent();
    }

    void moveFocus(int step) {
        const int n = int(fields.size());
        int at = int(std::find(fields.begin(), fields.end(), current) - fields.begin());
        // The first and last fields stop the arrows, as in dialog.
        at = at >= n ? 0 : std::clamp(at + step, 0, n - 1);
        fields[size_t(at)]->select();
        showCurrent();
    }

    // Scrolls the rows so that the current field is inside the area.
    void showCurrent() {
        if (current == nullptr) return;
        int shift = 0;
        if (current->origin.y < 0) shift = -current->origin.y;
        if (current->origin.y >= size.y) shift = size.y - 1 - current->origin.y;
        if (shift == 0) return;
        for (TView* v = first(); v; v = v->nextView())
            if (v != background) v->moveTo(v->origin.x, short(v->origin.y + shift));
        drawView();
    }

private:
    std::vector<TView*> fields;
    TView* background = nullptr;
};

int fieldShown(const FormField& f) {
    if (f.fieldLength > 0) return f.fieldLength;
    if (f.fieldLength < 0) return -f.fieldLength;
    return textWidth(f.item.c_str());
}

BodyNeed formNeed(const BoxRequest& r) {
    BodyNeed need;
    int rows = 0;
    for (const FormField& f : r.details.fields) {
        need.width = std::max({need.width, f.labelColumn - 1 + textWidth(f.label.c_str()),
                               f.itemColumn - 1 + fieldShown(f)});
        rows = std::max({rows, f.labelRow, f.itemRow});
    }
    need.width += 2; // the area's frame of one blank column each side
    need.height = r.listHeight > 0 ? std::min(r.listHeight, rows) : rows;
    need.height = std::max(need.height, 1);
    return need;
}

struct FormViews {
    TFormArea* area = nullptr;
    std::vector<TInputLine*> inputs; // per field, null for fixed ones
};

FormViews fillForm(const BoxRequest& r, const TRect& body) {
    FormViews v;
    v.area = new TFormArea(TRect(body.a.x + 1, body.a.y, body.b.x - 1, body.b.y));
    for (const FormField& f : r.details.fields) {
        const int lx = f.labelColumn - 1, ly = f.labelRow - 1;
        if (!f.label.empty())
            v.area->insert(new TFormText(TRect(lx, ly, lx + textWidth(f.label.c_str()), ly + 1),
                                         f.label, false));
        const int x = f.itemColumn - 1, y = f.itemRow - 1, w = std::max(fieldShown(f), 1);
        if (f.readOnly()) {
            v.area->insert(new TFormText(TRect(x, y, x + w, y + 1), f.item, true));
            v.inputs.push_back(nullptr);
            continue;
        }
        const int bytes = std::max<int>(f.inputLength, int(f.item.size())) + 1;
        // The line draws its text from its second column (the first shows
        // that it scrolls), so it starts a column before the field.
        const int left = std::max(x - 1, 0);
        auto* line = new TFormInput(TRect(left, y, x + w + 1, y + 1), bytes, f.hidden());
        std::vector<char> data(size_t(bytes), '\0');
        std::memcpy(data.data(), f.item.data(), f.item.size());
        line->setData(data.data());
        v.area->addField(line);
        v.inputs.push_back(line);
    }
    return v;
}

// Each field that can be edited (those whose FLEN is above 0: a mixed
// form's read-only fields too, as dialog writes them), one a line.
std::string formOutput(const BoxRequest& r, const FormViews& v) {
    std::string out;
    for (size_t k = 0; k < r.details.fields.size(); ++k) {
        const FormField& f = r.details.fields[k];
        if (f.fieldLength <= 0) continue;
        out += v.inputs[k] ? std::string(v.inputs[k]->data) : f.item;
        out += '\n';
    }
    return out;
}

// The label of the field being edited, which Help writes.
std::string currentLabel(const BoxRequest& r, const FormViews& v) {
    for (size_t k = 0; k < v.inputs.size(); ++k)
        if (v.inputs[k] && v.inputs[k] == v.area->current) return r.details.fields[k].label;
    return "";
}

} // namespace

BoxOutcome runFormBox(const BoxRequest& r, const ExitStatuses& s) {
    const std::vector<FrameButton> buttons = standardButtons(r);
    BoxFrame frame = makeBoxFrame(r, r.text, formNeed(r), buttons);
    FormViews views = fillForm(r, frame.body);
    frame.dialog->insert(views.area);
    addButtons(frame, buttons);
    views.area->select();
    views.area->focusFirst();
    const BoxEnd end = runBoxFrame(r, frame);
    BoxOutcome out;
    out.status = statusOfEnd(end, s);
    if (end.command == cmOK || end.command == cmBoxExtra) out.output = formOutput(r, views);
    if (end.command == cmBoxHelp) out.output = "HELP " + currentLabel(r, views);
    closeBoxFrame(frame);
    return out;
}
