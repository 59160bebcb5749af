// The answer is the point of running the tool: a write that fails is
// reported, never taken for success.
#include "answer_output.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <unistd.h>

std::string writeAnswer(int fd, const std::string& answer) {
    // A closed pipe gives EPIPE here instead of killing the tool unseen.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previous);
    std::string failure;
    size_t done = 0;
    while (done < answer.size()) {
        const ssize_t n = write(fd, answer.data() + done, answer.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure = n < 0 ? std::strerror(errno) : "nothing could be written";
            break;
        }
        done += size_t(n);
    }
    sigaction(SIGPIPE, &previous, nullptr);
    return failure;
}
