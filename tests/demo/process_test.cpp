// The built demonstration program run as a child process: the console
// reports and the exit statuses of the ways it ends before its screen
// comes up.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ChildRun {
    int status = -1; // the exit status as the parent sees it
    std::string out; // standard output
};

// Runs `program` with `args`, no shell in between, standard input closed.
ChildRun runProgram(const std::string& program, const std::vector<std::string>& args) {
    int pipeFds[2];
    ChildRun result;
    if (pipe(pipeFds) != 0) return result;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDIN_FILENO);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    char buf[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buf, sizeof buf)) > 0)
        result.out.append(buf, size_t(n));
    close(pipeFds[0]);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    return result;
}

class DemoProcess : public ::testing::Test {
protected:
    void SetUp() override {
        program = fs::canonical(fs::path(KORVANE_BUILD_DIR) / "demo" / "demo").string();
        dir = fs::temp_directory_path() / ("korvane-demo-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string syntax(const std::string& path) const {
        return "Command line syntax:\n" + path +
               " [/MC | /MB | /MM | /MA] [/Rrsc_file.ext] [/Ccfg_file.ext]\n";
    }

    std::string program;
    fs::path dir;
};

TEST_F(DemoProcess, SyntaxAndBadSwitches) {
    struct {
        std::vector<std::string> args;
        int status;
        std::string out;
    } cases[] = {
        {{"/?"}, 1002 & 0xFF, syntax(program)},
        {{"/MC", "-r" + (dir / "x.rsc").string(), "/?"}, 1002 & 0xFF, syntax(program)},
        {{"/MX"}, 1003 & 0xFF, "Bad parameter: /MX\n\n" + syntax(program)},
        {{"/M", "/?"}, 1003 & 0xFF, "Bad parameter: /M\n\n" + syntax(program)},
        {{"FOO", "/"}, 1003 & 0xFF, "Bad parameter: /\n\n" + syntax(program)},
    };
    for (const auto& c : cases) {
        const ChildRun r = runProgram(program, c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0];
        EXPECT_EQ(r.out, c.out) << c.args[0];
    }
}

TEST_F(DemoProcess, MissingOrEmptyResourceFile) {
    // A name with another stem is tried once.
    const std::string other = (dir / "OTHER.RSC").string();
    ChildRun r = runProgram(program, {"/R" + other});
    EXPECT_EQ(r.status, 1001 & 0xFF);
    EXPECT_EQ(r.out, "Could not locate or open resource file: " + other + "\n");

    // A file that exists but holds no resources counts as missing.
    std::ofstream(dir / "empty.rsc") << "not a resource file";
    r = runProgram(program, {"/r" + (dir / "empty.rsc").string()});
    EXPECT_EQ(r.status, 1001 & 0xFF);

    // The program's own stem with another extension falls back to "RSC";
    // the report names the file tried last.
    const fs::path copy = dir / "demo";
    fs::copy_file(program, copy);
    fs::permissions(copy, fs::perms::owner_all);
    r = runProgram(copy.string(), {"/R" + (dir / "demo.BAK").string()});
    EXPECT_EQ(r.status, 1001 & 0xFF);
    EXPECT_EQ(r.out,
              "Could not locate or open resource file: " + (dir / "demo.RSC").string() + "\n");
    // No arguments: the default name beside the program.
    r = runProgram(copy.string(), {});
    EXPECT_EQ(r.status, 1001 & 0xFF);
    EXPECT_EQ(r.out,
              "Could not locate or open resource file: " + (dir / "demo.RSC").string() + "\n");
}

TEST_F(DemoProcess, ProgramInstalledAtALongPath) {
    // About 200 characters of path: the names derived from it are whole.
    fs::path deep = dir;
    while (deep.string().size() < 190)
        deep /= "a-directory-with-a-long-name";
    fs::create_directories(deep);
    const fs::path copy = deep / "demo";
    fs::copy_file(program, copy);
    fs::permissions(copy, fs::perms::owner_all);
    ASSERT_GE(copy.string().size(), 190u);

    // Without a resource file beside it, the report names the whole path.
    ChildRun r = runProgram(copy.string(), {});
    EXPECT_EQ(r.status, 1001 & 0xFF);
    EXPECT_EQ(r.out,
              "Could not locate or open resource file: " + (deep / "demo.RSC").string() + "\n");

    // With one, it is opened: the program goes on to look for a terminal
    // (there is none here).
    fs::copy_file(fs::path(KORVANE_BUILD_DIR) / "demo" / "demo.RSC", deep / "demo.RSC");
    r = runProgram(copy.string(), {});
    EXPECT_NE(r.status, 1001 & 0xFF) << r.out;
    EXPECT_EQ(r.out.find("Could not locate"), std::string::npos) << r.out;
}

// Installed under a prefix, the program finds its resource file in the
// prefix's data directory when none lies beside it; /R names only the file
// it is given.
TEST_F(DemoProcess, ProgramInstalledUnderAPrefix) {
    const fs::path data = (dir / "bin" / KORVANE_DEMO_DATA_FROM_BIN).lexically_normal();
    fs::create_directories(dir / "bin");
    fs::create_directories(data);
    const fs::path copy = dir / "bin" / "korvane-demo";
    fs::copy_file(program, copy);
    fs::permissions(copy, fs::perms::owner_all);

    ChildRun r = runProgram(copy.string(), {});
    EXPECT_EQ(r.out, "Could not locate or open resource file: " +
                         (dir / "bin" / "korvane-demo.RSC").string() + "\n")
        << "the report names the file beside the program";

    fs::copy_file(fs::path(KORVANE_BUILD_DIR) / "demo" / "demo.RSC", data / "korvane-demo.RSC");
    r = runProgram(copy.string(), {});
    EXPECT_NE(r.status, 1001 & 0xFF) << r.out;
    EXPECT_EQ(r.out.find("Could not locate"), std::string::npos) << r.out;

    r = runProgram(copy.string(), {"/R" + (dir / "bin" / "korvane-demo.RSC").string()});
    EXPECT_EQ(r.status, 1001 & 0xFF) << r.out;
}

} // namespace
