// The root of the framework's objects.
#pragma once

// The root of the view classes: destroy() lets an object release what it
// holds (shutDown) before it is deleted, while its virtual calls still reach
// the derived class.
//
//   TObject::destroy(window);   // not: delete window
class TObject {
public:
    virtual ~TObject() = default;
    // shutDown, then delete.
    static void destroy(TObject* o);
    virtual void shutDown() {}
};

inline void destroy(TObject* o) {
    TObject::destroy(o);
}
