// Validators written to an object stream and read back.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "tv/validate.h"

namespace {

std::string written(TValidator* v) {
    std::stringbuf sb;
    opstream os(&sb);
    os << v;
    EXPECT_TRUE(os.good());
    return sb.str();
}

TValidator* readBack(const std::string& bytes) {
    std::stringbuf sb(bytes);
    ipstream is(&sb);
    TValidator* v = nullptr;
    is >> v;
    if (!is.good()) {
        EXPECT_EQ(v, nullptr);
        delete v;
        return nullptr;
    }
    return v;
}

TEST(ValidatorStream, EveryClassRoundTrips) {
    TPXPictureValidator picture("{##}/{##}/{####}", True);
    std::unique_ptr<TValidator> p(readBack(written(&picture)));
    auto* pic = dynamic_cast<TPXPictureValidator*>(p.get());
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->options, voFill);
    char s[256] = "12";
    EXPECT_TRUE(pic->isValidInput(s, False));
    EXPECT_STREQ(s, "12/");

    TRangeValidator range(-5, 70000);
    range.options |= voTransfer;
    std::unique_ptr<TValidator> r(readBack(written(&range)));
    auto* rng = dynamic_cast<TRangeValidator*>(r.get());
    ASSERT_NE(rng, nullptr);
    EXPECT_EQ(rng->min, -5);
    EXPECT_EQ(rng->max, 70000);
    EXPECT_EQ(rng->options, voTransfer);
    EXPECT_TRUE(rng->isValid("-5"));
    EXPECT_FALSE(rng->isValid("70001"));

    TFilterValidator filter("abc");
    std::unique_ptr<TValidator> f(readBack(written(&filter)));
    ASSERT_NE(dynamic_cast<TFilterValidator*>(f.get()), nullptr);
    EXPECT_TRUE(f->isValid("cab"));
    EXPECT_FALSE(f->isValid("cad"));

    TStringCollection* words = new TStringCollection(2, 2);
    words->insert(newStr("alpha"));
    words->insert(newStr("beta"));
    TStringLookupValidator lookup(words);
    std::unique_ptr<TValidator> l(readBack(written(&lookup)));
    ASSERT_NE(dynamic_cast<TStringLookupValidator*>(l.get()), nullptr);
    EXPECT_TRUE(l->isValid("beta"));
    EXPECT_FALSE(l->isValid("gamma"));

    TLookupValidator plainLookup;
    std::unique_ptr<TValidator> pl(readBack(written(&plainLookup)));
    EXPECT_NE(dynamic_cast<TLookupValidator*>(pl.get()), nullptr);
    TValidator base;
    std::unique_ptr<TValidator> b(readBack(written(&base)));
    ASSERT_NE(b.get(), nullptr);
    EXPECT_STREQ(b->streamableName(), "TValidator");
}

TEST(ValidatorStream, AMalformedPictureReadBackIsStillRefused) {
    TPXPictureValidator bad("{##", False);
    std::unique_ptr<TValidator> v(readBack(written(&bad)));
    ASSERT_NE(v.get(), nullptr);
    EXPECT_EQ(v->status, vsSyntax);
    EXPECT_FALSE(v->isValid("12"));
}

TEST(ValidatorStream, TruncatedStreamsGiveNoObject) {
    TStringCollection* words = new TStringCollection(2, 2);
    words->insert(newStr("alpha"));
    TStringLookupValidator lookup(words);
    TPXPictureValidator picture("###-####", True);
    for (TValidator* v : {static_cast<TValidator*>(&lookup), static_cast<TValidator*>(&picture)}) {
        const std::string bytes = written(v);
        for (size_t n = 0; n < bytes.size(); ++n) {
            TValidator* got = readBack(bytes.substr(0, n));
            EXPECT_EQ(got, nullptr) << v->streamableName() << " cut at " << n;
            delete got;
        }
    }
}

} // namespace
