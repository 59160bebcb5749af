// The library's colour-mapping rule and its installation.
#include "korvane/korvane.h"

uchar extendedMapColor(const TView* view, uchar color) {
    if (color == 0) return TView::errorAttr;
    for (const TView* cur = view; cur != nullptr; cur = cur->owner) {
        const TPalette& p = cur->getPalette();
        const ushort length = p.length();
        if (length == 0) continue; // an empty palette passes the index on
        // An entry of 0 met on the way down is no index either.
        if (color == 0 || color > length) return TView::errorAttr;
        const uchar entry = p[color];
        if (entry > maxFrameworkColor && cur->owner != nullptr) {
            // A library colour: straight to the top of the chain.
            const TView* top = cur->owner;
            while (top->owner != nullptr)
                top = top->owner;
            const TPalette& app = top->getPalette();
            return entry <= app.length() ? app[entry] : TView::errorAttr;
        }
        color = entry;
    }
    return color;
}
