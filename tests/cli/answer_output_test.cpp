// korvane-box's answer: written whole, and a write that cannot be done is
// a failure the tool reports, whatever the reason.
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "answer_output.h"

namespace {

TEST(BoxAnswer, ReachesAPipeWhole) {
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    EXPECT_EQ(writeAnswer(p[1], "Ada Lovelace"), "");
    close(p[1]);
    char buf[64] = {};
    EXPECT_EQ(read(p[0], buf, sizeof buf), 12);
    EXPECT_STREQ(buf, "Ada Lovelace");
    close(p[0]);
}

TEST(BoxAnswer, AWriteThatFailsIsReported) {
    // A full device, a descriptor that is not open, a pipe whose reader has
    // gone (which would otherwise end the tool with SIGPIPE).
    const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    int closedPipe[2];
    ASSERT_EQ(pipe(closedPipe), 0);
    close(closedPipe[0]);
    int notOpen[2];
    ASSERT_EQ(pipe(notOpen), 0);
    close(notOpen[0]);
    close(notOpen[1]);
    const struct {
        const char* name;
        int fd;
    } cases[] = {{"/dev/full", full},
                 {"a closed descriptor", notOpen[1]},
                 {"a pipe without a reader", closedPipe[1]}};
    for (const auto& c : cases)
        EXPECT_NE(writeAnswer(c.fd, "answer"), "") << c.name;
    close(full);
    close(closedPipe[1]);
}

} // namespace
