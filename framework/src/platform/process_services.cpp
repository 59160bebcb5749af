// The command interpreter and the program's own path.
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "tv/platform.h"

extern char** environ;

int runCommandInterpreter() {
    // The interpreter is named by the environment, and that name is run as
    // it stands: never handed to another shell to be re-parsed.
    const char* path = nullptr;
    for (const char* var : {"COMSPEC", "SHELL"}) {
        const char* v = std::getenv(var);
        if (v && *v) {
            path = v;
            break;
        }
    }
    if (!path) path = "/bin/sh";
    std::string program = path;

    // The child reports a failed exec through a pipe that closes on a
    // successful one, so "could not start" is told apart from any status.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return -1;

    // As system() does: while the interpreter runs, Ctrl-C and Ctrl-\ are
    // its business, not ours.
    struct sigaction ignore {
    }, oldInt{}, oldQuit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &oldInt);
    sigaction(SIGQUIT, &ignore, &oldQuit);

    pid_t child = fork();
    if (child == 0) {
        signal(SIGINT, SIG_DFL);
        signal(SIGQUIT, SIG_DFL);
        char* argv[] = {program.data(), nullptr};
        execve(program.c_str(), argv, environ);
        int error = errno;
        ssize_t ignored = write(report[1], &error, sizeof error);
        (void)ignored;
        _exit(127);
    }
    close(report[1]);
    int result = -1;
    if (child > 0) {
        int error = 0;
        ssize_t n;
        while ((n = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
        }
        int status = 0;
        pid_t waited;
        while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
        }
        if (n == 0 && waited == child && WIFEXITED(status)) result = WEXITSTATUS(status);
    }
    close(report[0]);
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    return result;
}

std::string programPath() {
    char buffer[PATH_MAX + 1];
    ssize_t n = readlink("/proc/self/exe", buffer, PATH_MAX);
    if (n > 0) return std::string(buffer, size_t(n));
    char* real = realpath("/proc/self/exe", nullptr);
    std::string result = real ? real : "";
    free(real);
    return result;
}
