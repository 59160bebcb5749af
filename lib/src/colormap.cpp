// The library's colour-mapping rule and its installation.
#include "korvane/korvane.h"

uchar extendedMapColor(const TView* view, uchar color) {
    // An entry of 0 is no colour at any level, as in the framework's rule.
    if (color == 0) return TView::errorAttr;
    for (const TView* cur = view; cur != nullptr; cur = cur->owner) {
        const TPalette& p = cur->getPalette();
        const ushort length = p.length();
        if (length == 0) continue; // an empty palette passes the index on
        if (color > length) return TView::errorAttr;
        const uchar entry = p[color];
        if (entry > maxFrameworkColor && cur->owner != nullptr) {
            // A library colour: straight to the top of the chain.
            const TView* top = cur->owner;
            while (top->owner != nullptr)
                top = top->owner;
            const TPalette& app = top->getPalette();
            const uchar attr = entry <= app.length() ? app[entry] : 0;
            return attr != 0 ? attr : TView::errorAttr;
        }
        color = entry;
        if (color == 0) return TView::errorAttr;
    }
    return color;
}
