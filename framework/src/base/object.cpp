// Releasing the framework's objects.
#include "tv/object.h"

void TObject::destroy(TObject* o) {
    if (o) {
        o->shutDown();
        delete o;
    }
}
