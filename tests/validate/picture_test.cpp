// The picture validator: matching, rewriting and filling, malformed pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include <tv/validate.h>

namespace {

// One call of picture(): `input` is copied to a buffer, `result` is the expected answer and `text`
// the expected buffer content.
struct PictureCase {
    const char* pic;
    const char* input;
    bool fill;
    TPicResult result;
    const char* text; // the input afterwards (unchanged on prError)
};

// The enum value is the index, so the names must keep the order of TPicResult; a result added
// there needs a name here, or the lookup runs past the array.
const char* resultName(TPicResult r) {
    static const char* const names[] = {"prComplete", "prIncomplete", "prEmpty",       "prError",
                                        "prSyntax",   "prAmbiguous",  "prIncompNoFill"};
    return names[r];
}

// The pairs that differ only in `fill` show what filling decides. With it, "5551234" against
// "###-####" meets a digit where the dash belongs, so the dash is put in and the text becomes
// "555-1234"; without it the same digit is an error and the text stays as typed.
TEST(PictureValidator, MatchesRewritesAndFills) {
    const PictureCase cases[] = {
        // Phone numbers: literals are filled in when asked, also mid-text.
        {"###-####", "", true, prEmpty, ""},
        {"###-####", "555", true, prIncomplete, "555-"},
        {"###-####", "555", false, prIncompNoFill, "555"},
        {"###-####", "5551234", true, prComplete, "555-1234"},
        {"###-####", "5551234", false, prError, "5551234"},
        {"###-####", "555-1234", false, prComplete, "555-1234"},
        {"###-####", "555-12345", false, prError, "555-12345"},
        {"###-####", "55a", true, prError, "55a"},
        {"(###) ###-####", "5", true, prIncomplete, "(5"},
        {"(###) ###-####", "(555)555", true, prIncomplete, "(555) 555-"},
        {"[(###) ]###-####", "555-1234", false, prComplete, "555-1234"},
        {"[(###) ]###-####", "(555) 555-1234", false, prComplete, "(555) 555-1234"},
        // Dates.
        {"{##}/{##}/{####}", "12", true, prIncomplete, "12/"},
        {"{##}/{##}/{####}", "12051999", true, prComplete, "12/05/1999"},
        {"{##}/{##}/{####}", "12/05/1999", false, prComplete, "12/05/1999"},
        {"{##}/{##}/{####}", "1/", false, prError, "1/"},
        {"{##}/{##}/{####}", "12/05/199", false, prIncomplete, "12/05/199"},
        // Capitalised words, and all upper case.
        {"!*[ * !,@]", "hello world", false, prAmbiguous, "Hello World"},
        {"!*[ * !,@]", "a  b", false, prAmbiguous, "A  B"},
        {"!*[ * !,@]", "x", false, prAmbiguous, "X"},
        {"*!", "abc 1", false, prAmbiguous, "ABC 1"},
        {"*!", "", false, prEmpty, ""},
        // Numbers: "," separates alternatives, ";," is a comma.
        {"#[#][#]*{,###}", "1", false, prAmbiguous, "1"},
        {"#[#][#]*{,###}", "1234", false, prAmbiguous, "1234"},
        {"#[#][#]*{,###}", "12a", false, prError, "12a"},
        {"#[#][#]*{,###}", "1,234", false, prError, "1,234"},
        {"#[#][#]*{;,###}", "1,234", false, prAmbiguous, "1,234"},
        {"#[#][#]*{;,###}", "12,23", false, prIncomplete, "12,23"},
        {"#[#][#]*{;,###}", "1234", true, prError, "1234"},
        // Letters, case, counts, escapes.
        {"&&&", "abc", false, prComplete, "ABC"},
        {"&&&", "ab1", false, prError, "ab1"},
        {"??", "aB", false, prComplete, "aB"},
        {"??", "a1", false, prError, "a1"},
        {"*3#", "12", false, prIncomplete, "12"},
        {"*3#", "123", false, prComplete, "123"},
        {"*3#", "1234", false, prError, "1234"},
        {"*2{#-}", "1-2", true, prComplete, "1-2-"},
        {";*#", "*5", false, prComplete, "*5"},
        {";*#", "x5", false, prError, "x5"},
        {"ABC-#", "abc-1", false, prComplete, "ABC-1"},
        // Alternatives: a forced tail is filled.
        {"{Yes,No}", "yes", false, prComplete, "Yes"},
        {"{Yes,No}", "n", true, prComplete, "No"},
        {"{Yes,No}", "n", false, prIncompNoFill, "N"},
        {"{Yes,No}", "x", true, prError, "x"},
        {"#,?", "a", false, prComplete, "a"},
        // Empty loops and empty groups end.
        {"*{}#", "5", false, prComplete, "5"},
        {"*[#]", "123", false, prAmbiguous, "123"},
        {"**#", "12", false, prAmbiguous, "12"},
        // UTF-8: a test takes a whole character; letters of any script;
        // upper case where it keeps the character's size.
        {"&&&", "éßω", false, prComplete, "ÉßΩ"},
        {"???", "日本語", false, prComplete, "日本語"},
        {"??", "é1", false, prError, "é1"},
        {"@@#", "🙂x5", false, prComplete, "🙂x5"},
        {"#°C", "5", true, prComplete, "5°C"},
        {"#°C", "5°c", false, prComplete, "5°C"},
        {"Größe #", "größe 3", false, prComplete, "Größe 3"},
        {"Ö#", "ö3", false, prError, "ö3"}, // letters other than ASCII match exactly
    };
    for (const PictureCase& c : cases) {
        TPXPictureValidator v(c.pic, False);
        // Checked before matching, so that a mistyped picture stops the test here and is not taken
        // for a wrong match.
        ASSERT_EQ(v.status, vsOk) << c.pic;
        // The text is rewritten in place and may grow beyond the input, so the buffer has room for
        // 255 characters and the terminator.
        char buf[256];
        std::strcpy(buf, c.input);
        TPicResult r = v.picture(buf, toBoolean(c.fill));
        // Comparing names instead of values makes a failure print "prError" and not a bare number.
        EXPECT_STREQ(resultName(r), resultName(c.result))
            << "picture \"" << c.pic << "\" input \"" << c.input << "\" fill " << c.fill;
        EXPECT_STREQ(buf, c.text) << "picture \"" << c.pic << "\" input \"" << c.input << "\"";
    }
}

TEST(PictureValidator, IsValidWantsACompleteText) {
    TPXPictureValidator phone("###-####", True);
    EXPECT_TRUE(phone.isValid("555-1234"));
    EXPECT_TRUE(phone.isValid("")); // an empty field is left to the caller
    EXPECT_FALSE(phone.isValid("555-"));
    EXPECT_FALSE(phone.isValid("5551234")); // no filling when checking the whole text

    // This picture answers prAmbiguous, not prComplete, for text that could still go on; isValid()
    // takes both as finished.
    TPXPictureValidator words("!*[ * !,@]", False);
    EXPECT_TRUE(words.isValid("any text at all"));
}

TEST(PictureValidator, IsValidInputFillsOnlyWhenAllowed) {
    TPXPictureValidator filling("{##}/{##}/{####}", True);
    char s[256] = "12";
    EXPECT_TRUE(filling.isValidInput(s, False));
    EXPECT_STREQ(s, "12/");
    // The call before left "12/" in the buffer, so the short text has to be put back.
    std::strcpy(s, "12");
    EXPECT_TRUE(filling.isValidInput(s, True)); // suppressed
    EXPECT_STREQ(s, "12");
    std::strcpy(s, "1x");
    // A letter where a digit must stand can't be mended by typing more, so it is refused during
    // input, unlike the merely unfinished "12".
    EXPECT_FALSE(filling.isValidInput(s, False));

    TPXPictureValidator plain("{##}/{##}/{####}", False);
    std::strcpy(s, "12");
    EXPECT_TRUE(plain.isValidInput(s, False));
    EXPECT_STREQ(s, "12");
    // The constructor's second argument is kept as voFill, which isValidInput() consults unless
    // its own second argument suppresses filling.
    EXPECT_EQ(plain.options & voFill, 0);
    EXPECT_EQ(filling.options & voFill, voFill);
}

TEST(PictureValidator, NoPictureAcceptsEverything) {
    // A null picture and an empty one both count as well formed, with status vsOk or a complete
    // match, so neither may end up in the vsSyntax path.
    TPXPictureValidator none(nullptr, False);
    TPXPictureValidator empty("", False);
    char s[256] = "anything";
    EXPECT_EQ(none.status, vsOk);
    EXPECT_TRUE(none.isValidInput(s, False));
    EXPECT_TRUE(empty.isValid("anything"));
    EXPECT_EQ(empty.picture(s, True), prComplete);
}

TEST(PictureValidator, MalformedPicturesAreRefused) {
    // Groups left open, closed twice or closed by the wrong bracket, operators with nothing to
    // work on, and counts that are too large. The last entry has modest counts, but nested they
    // multiply to 100 * 100 = 10000 repetitions, so the limit has to hold for the product too.
    const char* const bad[] = {"{##", "##}", "[#",       "#]",     "{#]",        "[#}",
                               "*",   "#;",  "*{",       "*,#",    "{*}",        "[*]",
                               "#*",  "{#,", "*999999#", "*5000#", "*100{*100#}"};
    for (const char* pic : bad) {
        TPXPictureValidator v(pic, True);
        EXPECT_EQ(v.status, vsSyntax) << pic;
        char s[256] = "1";
        EXPECT_EQ(v.picture(s, True), prSyntax) << pic;
        EXPECT_FALSE(v.isValidInput(s, False)) << pic;
        EXPECT_FALSE(v.isValid("1")) << pic;
        // A well-formed picture lets an empty text pass; a malformed one refuses even that.
        EXPECT_FALSE(v.isValid("")) << pic;
    }
}

TEST(PictureValidator, DeepNestingIsRefusedNotRecursedInto) {
    // The braces balance, so depth alone is the reason for refusal. A parser that went one call
    // deeper for each of the 100000 braces could exhaust the stack and end the whole test run.
    std::string pic(100000, '{');
    pic += '#';
    pic += std::string(100000, '}');
    TPXPictureValidator v(pic.c_str(), False);
    EXPECT_EQ(v.status, vsSyntax);
}

// Counted repetitions nested around a body that compiles to nothing used to
// be unrolled anyway, taking time as the product of the counts (found by the
// picture fuzzer). The picture is still answered.
TEST(PictureValidator, NestedRepetitionsOfNothingCompileAtOnce) {
    // Thirty nested "*9" ask for 9^30 repetitions, about 4 * 10^28, so unrolling them would show
    // as a test that does not end, not as a failed check.
    std::string pic;
    for (int i = 0; i < 30; ++i)
        pic += "*9";
    pic += "*0#";
    TPXPictureValidator v(pic.c_str(), False);
    char text[8] = "5";
    // Which match result comes back is left open; the picture must just not be called malformed.
    EXPECT_NE(v.picture(text, False), prSyntax);
}

TEST(PictureValidator, FillingNeverGrowsPast255Characters) {
    // One digit and 400 dashes make a full text of 401 characters. Filling has to stop at the
    // digit and 254 dashes, which is why the answer is prIncomplete.
    std::string pic = "#";
    for (int i = 0; i < 400; ++i)
        pic += '-';
    TPXPictureValidator v(pic.c_str(), True);
    ASSERT_EQ(v.status, vsOk);
    // Larger than the limit and filled with a marker, so that an overrun stays inside the array
    // and can be seen: s[255] holds the terminator and s[256] must still be 'z'.
    char s[512];
    std::memset(s, 'z', sizeof s);
    std::strcpy(s, "1");
    EXPECT_EQ(v.picture(s, True), prIncomplete);
    EXPECT_EQ(std::strlen(s), 255u);
    EXPECT_EQ(s[256], 'z'); // nothing written past the terminator

    // Literals put in between typed characters count too.
    TPXPictureValidator between("*200{-#}", True);
    // A dash before each of the 200 digits would make 400 characters.
    std::string digits(200, '7');
    std::strcpy(s, digits.c_str());
    EXPECT_EQ(between.picture(s, True), prError); // "-7-7..." would not fit
    std::strcpy(s, "77");
    EXPECT_EQ(between.picture(s, True), prIncomplete);
    // The last dash opens the third repetition: it is filled in after the second 7, and filling
    // stops where a digit has to be typed.
    EXPECT_STREQ(s, "-7-7-");
}

// Random pictures and inputs: the validator always answers, never grows a
// text past its limit, and what it accepted it still accepts as rewritten.
TEST(PictureValidator, RandomPicturesAndInputsAreHandled) {
    // The fixed seed, used with plain remainders instead of library distributions, gives the same
    // rounds on each run, so a failing round can be repeated.
    std::mt19937 rng(12345);
    const char picChars[] = "#?&!@*{}[],;09a- ";
    const char inChars[] = "0179aZz-, (*";
    for (int round = 0; round < 20000; ++round) {
        std::string pic;
        int picLen = int(rng() % 16);
        // The `- 1` leaves out the string's terminator, which would otherwise cut a picture short
        // when drawn.
        for (int i = 0; i < picLen; ++i)
            pic += picChars[rng() % (sizeof picChars - 1)];
        std::string input;
        int inLen = int(rng() % 20);
        for (int i = 0; i < inLen; ++i)
            input += inChars[rng() % (sizeof inChars - 1)];
        bool fill = rng() % 2;

        TPXPictureValidator v(pic.c_str(), toBoolean(fill));
        char buf[256];
        std::strcpy(buf, input.c_str());
        TPicResult r = v.picture(buf, toBoolean(fill));
        ASSERT_LE(int(r), int(prIncompNoFill));
        ASSERT_LE(std::strlen(buf), 255u);
        // Many random pictures are malformed; for those the answer must agree with the status, and
        // the checks below do not apply.
        if (v.status == vsSyntax) {
            ASSERT_EQ(r, prSyntax) << pic;
            continue;
        }
        if (r == prError) {
            // A refused text must come back as typed, without a half-done rewrite.
            ASSERT_EQ(input, buf);
            continue;
        }
        char again[256];
        std::strcpy(again, buf);
        // Filling is off this time because the literals are already in: "5551234" filled to
        // "555-1234" has to match "###-####" by itself. The copy keeps `buf` as it was for the
        // checks that follow.
        TPicResult r2 = v.picture(again, False);
        ASSERT_NE(r2, prError) << "picture \"" << pic << "\" input \"" << input << "\" gave \""
                               << buf << "\"";
        // An incomplete text is left out, since isValid() may rightly refuse it.
        if (r == prComplete || r == prAmbiguous) {
            ASSERT_TRUE(v.isValid(buf)) << pic << " / " << buf;
        }
    }
}

} // namespace
