// Running a piece of a test as a user who may read a file but not write it,
// as an installed program's users are. Tests run as root in CI, and root may
// write any file, so the piece runs in a child process that gives up root
// and becomes the user "nobody".
#pragma once

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

enum class AsReader { yes, no, cannotSwitch };

// Makes `file` readable and unwritable for everyone and its directory
// searchable (with `dirMode`: 0777 lets the child make files beside it),
// then runs `body` in a child process that cannot write the file. The child
// is root no longer when the test runs as root.
//
//   AsReader r = runAsReaderOf(dir + "/demo.RSC", [] { return openIt(); });
//   if (r == AsReader::cannotSwitch) GTEST_SKIP() << "...";
//   EXPECT_EQ(r, AsReader::yes);
inline AsReader runAsReaderOf(const std::string& file, const std::function<bool()>& body,
                              mode_t dirMode = 0755) {
    const std::string dir = file.substr(0, file.find_last_of('/'));
    if (chmod(file.c_str(), 0444) != 0 || chmod(dir.c_str(), dirMode) != 0)
        return AsReader::cannotSwitch;
    const int cannot = 3;
    pid_t child = fork();
    if (child < 0) return AsReader::cannotSwitch;
    if (child == 0) {
        const uid_t nobody = 65534;
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setresgid(nobody, nobody, nobody) != 0 ||
             setresuid(nobody, nobody, nobody) != 0))
            _exit(cannot);
        // Still allowed to write (a capability kept): the test means nothing.
        if (access(file.c_str(), W_OK) == 0 || access(file.c_str(), R_OK) != 0) _exit(cannot);
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return AsReader::no;
    switch (WEXITSTATUS(status)) {
    case 0:
        return AsReader::yes;
    case cannot:
        return AsReader::cannotSwitch;
    default:
        return AsReader::no;
    }
}
