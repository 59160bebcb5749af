// A dialog written to a resource file, then run from it with one call.
// Any program that opens the file can show the box the same way.
//
//   resource_box [FILE]    # default: boxes.rsc in the current directory
#include <cstdio>

#include <tv/app.h>
#include <tv/platform.h>
#include <tv/streams.h>

#include <korvane/korvane.h>

namespace {

// Builds a message box with the library's builder (not run) and stores it
// under `key`. False when it could not be built.
bool storeBox(TResourceFile& file, const char* key) {
    short status = 0;
    TMsgDialog* box = buildMsgDialog("Stored", 2, btOKCancel, status, 0,
                                     "\003This box was read from a resource file.",
                                     "\003Its key is \"%s\".", key);
    if (box == nullptr) return false;
    file.put(box, key);
    TObject::destroy(box);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const char* name = argc > 1 ? argv[1] : "boxes.rsc";
    if (!TScreen::displayAvailable()) {
        std::fputs("resource_box: no terminal to run on\n", stderr);
        return 1;
    }
    int result = 0;
    {
        TApplication app;
        // Write the file (the builder needs the application for its checks).
        auto* out = new TResourceFile(new fpstream(name, pstream::out | pstream::binary));
        const bool stored = storeBox(*out, "Greeting");
        delete out; // writes the index and closes the file

        // Read it back and run the box stored under its key: one call.
        auto* in = new TResourceFile(new fpstream(name, pstream::in | pstream::binary));
        result = stored ? execResourceBox(in, "Greeting") : meLowMemory;
        delete in;
        app.shutDown();
    }
    std::printf("result: %d (%s)\n", result,
                result == cmOK       ? "OK"
                : result == cmCancel ? "Cancel"
                                     : "not shown");
    return 0;
}
