// Replays the inputs kept in tests/fuzz/regressions/ (each once made a
// harness find a fault; the file names say which) and the seeds kept in
// tests/fuzz/seeds/ (objects of the classes the builder's resource file
// does not hold).
#include <dirent.h>
#include <vector>

#include "fuzz_classes.h"
#include "files.h"

namespace {

std::vector<std::string> inputsOf(const std::string& harness) {
    std::vector<std::string> files;
    for (const char* kept : {"/tests/fuzz/regressions/", "/tests/fuzz/seeds/"}) {
        const std::string dir = std::string(KORVANE_SOURCE_DIR) + kept + harness;
        if (DIR* d = opendir(dir.c_str())) {
            while (dirent* e = readdir(d))
                if (e->d_name[0] != '.') files.push_back(dir + "/" + e->d_name);
            closedir(d);
        }
    }
    return files;
}

TEST(FuzzRegressions, EveryKeptInputIsHandledCleanly) {
    linkStreamableClasses();
    TempDir tmp;
    FuzzScreen screen;
    int replayed = 0;
    for (const std::string& f : inputsOf("fuzz_read_object")) {
        SCOPED_TRACE(f);
        const std::string bytes = readFile(f);
        readObjectsFrom(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), screen);
        ++replayed;
    }
    for (const std::string& f : inputsOf("fuzz_resource_file")) {
        SCOPED_TRACE(f);
        const std::string bytes = readFile(f);
        EXPECT_TRUE(openResourceFileFrom(reinterpret_cast<const uint8_t*>(bytes.data()),
                                         bytes.size(), screen, tmp.path("replay.rsc")));
        ++replayed;
    }
    // Since a missing directory merely looks empty, a wrong KORVANE_SOURCE_DIR would otherwise let
    // both loops run zero times and the test pass without replaying anything.
    EXPECT_GT(replayed, 0);
}

} // namespace
