// The clock all time goes through: the real one, and the virtual one of tests.
#include <cerrno>
#include <chrono>
#include <ctime>
#include <sys/time.h>

#include "tv/platform.h"

namespace {

class RealClock : public TClock {
public:
    time_t seconds() override { return ::time(nullptr); }

    uint64_t milliseconds() override {
        using namespace std::chrono;
        return uint64_t(
            duration_cast<std::chrono::milliseconds>(steady_clock::now().time_since_epoch())
                .count());
    }

    void timeOfDay(int& hour, int& minute, int& second, int& hundredths) override {
        timeval now{};
        gettimeofday(&now, nullptr);
        struct tm local {};
        time_t t = now.tv_sec;
        localtime_r(&t, &local);
        hour = local.tm_hour;
        minute = local.tm_min;
        second = local.tm_sec;
        hundredths = int(now.tv_usec / 10000);
    }

    void sleep(unsigned ms) override {
        timespec want{time_t(ms / 1000), long(ms % 1000) * 1000000L};
        timespec left{};
        // A signal (a resize, say) cuts the sleep short; sleep the rest.
        while (nanosleep(&want, &left) == -1 && errno == EINTR)
            want = left;
    }
};

RealClock realClock;
TClock* current = &realClock;

} // namespace

void TVirtualClock::timeOfDay(int& hour, int& minute, int& second, int& hundredths) {
    // UTC, so that tests do not depend on the machine's time zone.
    time_t t = seconds();
    struct tm utc {};
    gmtime_r(&t, &utc);
    hour = utc.tm_hour;
    minute = utc.tm_min;
    second = utc.tm_sec;
    hundredths = int(ms % 1000 / 10);
}

void TVirtualClock::sleep(unsigned msToPass) {
    ms += msToPass;
    ++sleeps;
    if (slept.size() < 100000) slept.push_back(msToPass);
}

TClock& theClock() {
    return *current;
}

void setClock(TClock* clock) {
    current = clock ? clock : &realClock;
}
