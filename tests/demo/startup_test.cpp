// The command line and the file names of the demonstration's start-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tv/app.h>

#include "korvane/korvane.h"
#include "startup.h"

namespace {

// One command line and everything the parser should report for it. A status of 0 means the program
// may go on, and -1 stands for no bad argument or no palette chosen.
struct SwitchCase {
    std::vector<const char*> args; // after the program name
    short status;
    // The index counts the program name as 0, so a bad first argument gives 1 and {"/MC", "/M"}
    // gives 2.
    int badArg;
    short palette;
    // An empty string differs from nullptr: "/C" alone counts as given, with an empty name.
    const char* config;   // nullptr: not given
    const char* resource; // nullptr: not given
};

TEST(CommandLine, SwitchTable) {
    // This name fills the whole buffer and leaves no room for the terminating zero, so its switch
    // is refused; one character less still fits. The strings are named variables because the table
    // keeps pointers into them.
    const std::string longName(fileNameSize, 'x');
    const std::string longSwitch = "/C" + longName;
    const std::string fitting = "/R" + std::string(fileNameSize - 1, 'y');
    // Parsing stops at the first argument that ends the program: "/MX" before "/?" is a bad
    // switch, while "/?" before "/MX" asks for the syntax. What was read earlier stays set, as the
    // palette does in {"/MC", "/M"}.
    const SwitchCase cases[] = {
        {{}, 0, -1, -1, nullptr, nullptr},
        {{"/MC"}, 0, -1, apColor, nullptr, nullptr},
        {{"-mb"}, 0, -1, apBlackWhite, nullptr, nullptr},
        {{"/mM"}, 0, -1, apMonochrome, nullptr, nullptr},
        {{"/MA"}, 0, -1, apStdColor, nullptr, nullptr},
        {{"/MCX"}, 0, -1, apColor, nullptr, nullptr},
        {{"/MB", "/MA"}, 0, -1, apStdColor, nullptr, nullptr}, // the later one wins
        {{"/cdemo.cfg", "/rother.rsc"}, 0, -1, -1, "demo.cfg", "other.rsc"},
        {{"/C"}, 0, -1, -1, "", nullptr},
        {{"/Cfirst", "-Csecond"}, 0, -1, -1, "second", nullptr},
        {{"FOO", "/MM", "bar"}, 0, -1, apMonochrome, nullptr, nullptr}, // plain arguments pass
        {{"/MC", "/RX.RSC", "/?"}, exitSyntax, -1, apColor, nullptr, "X.RSC"},
        {{"-?"}, exitSyntax, -1, -1, nullptr, nullptr},
        {{"/MX", "/?"}, exitBadSwitch, 1, -1, nullptr, nullptr},
        {{"/?", "/MX"}, exitSyntax, -1, -1, nullptr, nullptr},
        {{"/MC", "/M"}, exitBadSwitch, 2, apColor, nullptr, nullptr},
        {{"/"}, exitBadSwitch, 1, -1, nullptr, nullptr},
        {{"-"}, exitBadSwitch, 1, -1, nullptr, nullptr},
        {{"/X"}, exitBadSwitch, 1, -1, nullptr, nullptr},
        {{longSwitch.c_str()}, exitBadSwitch, 1, -1, nullptr, nullptr},
        {{fitting.c_str()}, 0, -1, -1, nullptr, fitting.c_str() + 2},
    };
    for (const SwitchCase& c : cases) {
        std::vector<const char*> argv = {"demo"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string label;
        for (const char* a : c.args)
            label += std::string(a) + " ";
        // A new object for each row keeps the palette and names of one row from showing up in the
        // next.
        CommandLine cl;
        parseCommandLine(int(argv.size()), argv.data(), cl);
        EXPECT_EQ(cl.status, c.status) << label;
        EXPECT_EQ(cl.badArg, c.badArg) << label;
        EXPECT_EQ(cl.paletteChoice, c.palette) << label;
        EXPECT_EQ(cl.configGiven, c.config != nullptr) << label;
        // The name is compared only when one is expected, since the given flag above already
        // covers the other rows.
        if (c.config) {
            EXPECT_STREQ(cl.configName, c.config) << label;
        }
        EXPECT_EQ(cl.resourceGiven, c.resource != nullptr) << label;
        if (c.resource) {
            EXPECT_STREQ(cl.resourceName, c.resource) << label;
        }
    }
}

TEST(CommandLine, DerivedNames) {
    struct {
        const char* path;
        const char* ext;
        const char* expected; // nullptr: does not fit
    } cases[] = {
        {"C:\\DEMO\\DEMO.EXE", "RSC", "C:\\DEMO\\DEMO.RSC"},
        {"/opt/demo/demo", "RSC", "/opt/demo/demo.RSC"},
        {"/opt/demo.d/demo", "CFG", "/opt/demo.d/demo.CFG"}, // dots of directories do not count
        {"/opt/demo/demo.v2.bin", "CFG", "/opt/demo/demo.v2.CFG"},
        {"demo.", "RSC", "demo.RSC"},
        {"", "RSC", ".RSC"},
    };
    for (const auto& c : cases) {
        // The buffer starts with other text, so a call that left it untouched would be noticed. A
        // refused name must leave it empty.
        char out[fileNameSize] = "junk";
        EXPECT_EQ(withExtension(c.path, c.ext, out), c.expected != nullptr) << c.path;
        EXPECT_STREQ(out, c.expected ? c.expected : "") << c.path;
    }
    // Any path of the platform fits the names, one character more does not.
    char out[fileNameSize];
    // The dot and "RSC" add four characters: fileNameSize - 5 plus 4 is fileNameSize - 1, and the
    // zero takes the last byte. Starting from fileNameSize - 4, the zero would no longer fit.
    EXPECT_TRUE(withExtension(std::string(fileNameSize - 5, 'a').c_str(), "RSC", out));
    EXPECT_EQ(std::string(out).size(), size_t(fileNameSize - 1));
    EXPECT_FALSE(withExtension(std::string(fileNameSize - 4, 'a').c_str(), "RSC", out));
}

TEST(CommandLine, StemsCompareWithoutCaseUpToTheExtension) {
    EXPECT_TRUE(sameStem("C:\\DEMO\\DEMO.BAK", "C:\\DEMO\\DEMO.EXE"));
    EXPECT_TRUE(sameStem("c:\\demo\\demo.rsc", "C:\\DEMO\\DEMO.EXE"));
    EXPECT_TRUE(sameStem("/opt/demo/DEMO.bak", "/opt/demo/demo"));
    EXPECT_TRUE(sameStem("/opt/demo/demo", "/opt/demo/demo"));
    EXPECT_FALSE(sameStem("OTHER.RSC", "C:\\DEMO\\DEMO.EXE"));
    EXPECT_FALSE(sameStem("/opt/demo/demo2.rsc", "/opt/demo/demo"));
    // Only the last extension is cut off, so the stems compared here are "demo.rsc" and "demo",
    // which differ.
    EXPECT_FALSE(sameStem("/opt/demo/demo.rsc.old", "/opt/demo/demo"));
}

} // namespace
