// The builder's format scan: for every conversion and length modifier of the
// C library, the text is what snprintf prints for the format alone, and the
// text after it still finds its own arguments.
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "korvane/msgbox.h"
#include "korvane/msgdialog.h"

#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
#pragma GCC diagnostic ignored "-Wformat"

namespace {

struct Scanned {
    std::string expected; // snprintf's text for the format alone
    std::vector<std::string> texts;
    short status = 0;
    short count = 0;
};

// `lines` is an int: va_start after a parameter that promotes is undefined.
short describe(MsgDescription& d, int lines, ...) {
    va_list ap;
    va_start(ap, lines);
    const short status = readMsgDescription(d, nullptr, short(lines), btOK, 0, ap);
    va_end(ap);
    return status;
}

// The format with its arguments, then the sentinel text "%s|%d" with "end"
// and 77.
template <class... A> Scanned scan(const char* format, A... args) {
    Scanned r;
    char text[512] = "";
    errno = EDOM; // for %m
    snprintf(text, sizeof text, format, args...);
    r.expected = text;
    MsgDescription d;
    errno = EDOM;
    r.status = describe(d, 2, format, args..., "%s|%d", "end", 77);
    r.texts = d.texts;
    r.count = d.argumentCount;
    return r;
}

struct ScanCase {
    const char* name;
    std::function<Scanned()> run;
    int consumed; // arguments the format itself takes
};

const int anInt = 7;

TEST(FormatScan, EachConversionTakesWhatTheCLibraryTakes) {
    static long double ld = 2.5L;
    static int written = 0;
    const ScanCase cases[] = {
        {"int", [] { return scan("%d|%i", -5, 6); }, 2},
        {"unsigned, octal, hex", [] { return scan("%u %o %x %X", 1u, 8u, 255u, 255u); }, 4},
        {"binary", [] { return scan("%b %B %lb", 5u, 6u, 1UL << 40); }, 3},
        {"char promoted", [] { return scan("%c%c", 'a', 'b'); }, 2},
        {"hh and h take an int", [] { return scan("%hhd %hd %hu", 300, 70000, 65537); }, 3},
        {"l", [] { return scan("%ld %lu %lx", -(1L << 40), 1UL << 41, 0xABCDEF012345UL); }, 3},
        {"ll and q", [] { return scan("%lld %qd", -(1LL << 50), 1LL << 51); }, 2},
        {"j z t",
         [] {
             return scan("%jd %zu %td", intmax_t(-1) << 40, size_t(1) << 42, ptrdiff_t(-3) << 35);
         },
         3},
        {"L with an integer conversion", [] { return scan("%Ld", 1LL << 45); }, 1},
        {"double conversions",
         [] { return scan("%e %f %g %E %G %F", 1.5, 2.25, 3e10, 4.5, 5e-7, 6.0); }, 6},
        {"hex doubles", [] { return scan("%a %A", 1.0, 0.5); }, 2},
        {"l with a double is a double", [] { return scan("%lf", 7.75); }, 1},
        {"long double", [] { return scan("%Lf %Le %Lg", ld, ld * 2, ld * 4); }, 3},
        {"wide character", [] { return scan("%lc%C", wint_t(L'w'), wint_t(L'x')); }, 2},
        {"strings", [] { return scan("%s %ls %S", "narrow", L"wide", L"also"); }, 3},
        {"pointer", [] { return scan("%p", static_cast<const void*>(&anInt)); }, 1},
        {"count written", [] { return scan("abc%n", &written); }, 1},
        {"percent and %m take nothing", [] { return scan("100%% %m"); }, 0},
        {"star width", [] { return scan("[%*d]", 6, 42); }, 2},
        {"star width and precision", [] { return scan("[%-*.*f]", 10, 3, 3.14159); }, 3},
        {"star precision of a string", [] { return scan("[%.*s]", 3, "abcdef"); }, 2},
        {"flags and digits",
         [] { return scan("[%+08.3f] [%#x] [% d] [%'d]", 1.5, 255u, 3, 1234567); }, 4},
        {"ints, longs, doubles, long doubles and pointers mixed",
         [] {
             return scan("%d %ld %f %Lf %p %s %g %c %lld", 1, 2L, 3.5, ld,
                         static_cast<const void*>(&anInt), "s", 5.5, 'c', 9LL);
         },
         9},
        {"more doubles than registers, then an int",
         [] {
             return scan("%g %g %g %g %g %g %g %g %g %g %d", 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0,
                         9.0, 10.0, 11);
         },
         11},
        {"an unknown conversion takes nothing", [] { return scan("%y %d", 12); }, 1},
        {"a format cut short takes nothing", [] { return scan("50%"); }, 0},
        {"a length modifier cut short takes nothing", [] { return scan("50%l"); }, 0},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Scanned r = c.run();
        ASSERT_EQ(r.status, 0);
        ASSERT_EQ(r.texts.size(), 2u);
        EXPECT_EQ(r.texts[0], r.expected);
        EXPECT_EQ(r.texts[1], "end|77");
        EXPECT_EQ(r.count, 2 + c.consumed + 2);
    }
}

class FormatTexts : public AppFixture {};

TEST_F(FormatTexts, LengthsAndNullsOfTexts) {
    // The length is what the text would have, not what fitted.
    const std::string long2000(2000, 'z');
    short status = 0;
    EXPECT_EQ(buildMsgDialog(nullptr, 1, btOK, status, 0, "%s", long2000.c_str()), nullptr);
    EXPECT_EQ(status, meTextTooLong);
    // An encoding error of the C library: a wide character the "C" locale
    // cannot print.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(buildMsgDialog(nullptr, 1, btOK, status, 0, "%ls", L"\x263A"), nullptr);
    EXPECT_EQ(status, meTextTooLong);

    // A null text and a null label count as empty: the box builds, and the
    // button after the empty one still closes it.
    whenIdle([&] { key(kbAltB); });
    EXPECT_EQ(msgBox(nullptr, 2, 2, 0, nullptr, "second", nullptr, 501, 0, "~B~", 502, 0), 502);
    TMsgDialog* d =
        buildMsgDialog(nullptr, 1, 2, status, 0, nullptr, nullptr, 501, 0, "~B~", 502, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(status, 7);
    TObject::destroy(d);
}

} // namespace
