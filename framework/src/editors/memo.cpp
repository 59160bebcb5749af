// TMemo: an editor whose text is its dialog's data.
#include <algorithm>
#include <cstring>

#include "tv/editors.h"

const char* const TMemo::name = "TMemo";

TMemo::TMemo(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
             TIndicator* aIndicator, ushort aBufSize)
    : TEditor(bounds, aHScrollBar, aVScrollBar, aIndicator, std::min(aBufSize, maxMemoSize)) {}

TMemo::TMemo(StreamableInit) : TEditor(streamableInit) {}

TStreamable* TMemo::build() {
    return new TMemo(streamableInit);
}

TPalette& TMemo::getPalette() const {
    static TPalette palette(cpMemo, sizeof(cpMemo) - 1);
    return palette;
}

ushort TMemo::dataSize() {
    return ushort(sizeof(ushort) + bufSize());
}

// The length word, the text, and zeros to the record's end.
void TMemo::getData(void* rec) {
    if (!rec) return;
    auto* data = static_cast<TMemoData*>(rec);
    const std::string s = text();
    const ushort length = ushort(std::min<size_t>(s.size(), bufSize()));
    std::memcpy(&data->length, &length, sizeof length);
    std::memcpy(data->buffer, s.data(), length);
    std::memset(data->buffer + length, 0, bufSize() - length);
}

// A length past the record's room is cut to the room.
void TMemo::setData(void* rec) {
    if (!rec) return;
    const auto* data = static_cast<const TMemoData*>(rec);
    ushort length = 0;
    std::memcpy(&length, &data->length, sizeof length);
    setText(data->buffer, std::min<size_t>(length, bufSize()));
}

// Stored: the editor, then the text (its length word and its bytes).
void TMemo::write(opstream& os) {
    TEditor::write(os);
    const std::string s = text();
    os << ushort(s.size());
    os.writeBytes(s.data(), s.size());
}

void* TMemo::read(ipstream& is) {
    TEditor::read(is);
    ushort length = 0;
    is >> length;
    if (bufSize() > maxMemoSize || length > bufSize()) {
        is.setstate(pstream::failbit);
        return this;
    }
    std::string s(length, '\0');
    is.readBytes(s.data(), length);
    if (is.good()) setText(s.data(), s.size());
    return this;
}

TStreamableClass RMemo(TMemo::name, TMemo::build);
