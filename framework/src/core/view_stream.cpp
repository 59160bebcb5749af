// Streaming of TView and TGroup.
#include "tv/core.h"

const char* const TView::name = "TView";
const char* const TGroup::name = "TGroup";

TStreamable* TView::build() {
    return new TView(streamableInit);
}

TStreamable* TGroup::build() {
    return new TGroup(streamableInit);
}

// Filled in once the object streams are available.
void TView::write(opstream&) {}
void* TView::read(ipstream&) {
    return this;
}
void TGroup::write(opstream&) {}
void* TGroup::read(ipstream&) {
    return this;
}
