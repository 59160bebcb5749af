// Validators written to an object stream and read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <tv/validate.h>

#include "stream_roundtrip.h"

namespace {

// The copies are read through a TValidator pointer, so the reader has to pick the class from the
// stream itself and the casts prove that it did. A validator is not a view and so counts as at
// rest, which makes roundTrip() compare the bytes of a second writing too.
TEST(ValidatorStream, EveryClassRoundTrips) {
    TPXPictureValidator picture("{##}/{##}/{####}", True);
    std::unique_ptr<TValidator> p(roundTrip<TValidator>(&picture));
    auto* pic = dynamic_cast<TPXPictureValidator*>(p.get());
    ASSERT_NE(pic, nullptr);
    // The behaviour is tried as well as the field: "12" becoming "12/" shows that the picture
    // works after reading.
    EXPECT_EQ(pic->options, voFill);
    char s[256] = "12";
    EXPECT_TRUE(pic->isValidInput(s, False));
    EXPECT_STREQ(s, "12/");

    TRangeValidator range(-5, 70000);
    range.options |= voTransfer;
    std::unique_ptr<TValidator> r(roundTrip<TValidator>(&range));
    auto* rng = dynamic_cast<TRangeValidator*>(r.get());
    ASSERT_NE(rng, nullptr);
    EXPECT_EQ(rng->min, -5);
    EXPECT_EQ(rng->max, 70000);
    EXPECT_EQ(rng->options, voTransfer);
    EXPECT_TRUE(rng->isValid("-5"));
    EXPECT_FALSE(rng->isValid("70001"));

    TFilterValidator filter("abc");
    std::unique_ptr<TValidator> f(roundTrip<TValidator>(&filter));
    ASSERT_NE(dynamic_cast<TFilterValidator*>(f.get()), nullptr);
    EXPECT_TRUE(f->isValid("cab"));
    EXPECT_FALSE(f->isValid("cad"));

    // The lookup validator takes over the list and destroys it, so it is not deleted here.
    TStringCollection* words = new TStringCollection(2, 2);
    words->insert(newStr("alpha"));
    words->insert(newStr("beta"));
    TStringLookupValidator lookup(words);
    std::unique_ptr<TValidator> l(roundTrip<TValidator>(&lookup));
    ASSERT_NE(dynamic_cast<TStringLookupValidator*>(l.get()), nullptr);
    EXPECT_TRUE(l->isValid("beta"));
    EXPECT_FALSE(l->isValid("gamma"));

    TLookupValidator plainLookup;
    std::unique_ptr<TValidator> pl(roundTrip<TValidator>(&plainLookup));
    EXPECT_NE(dynamic_cast<TLookupValidator*>(pl.get()), nullptr);
    TValidator base;
    std::unique_ptr<TValidator> b(roundTrip<TValidator>(&base));
    ASSERT_NE(b.get(), nullptr);
    EXPECT_STREQ(b->streamableName(), "TValidator");
}

TEST(ValidatorStream, AMalformedPictureReadBackIsStillRefused) {
    // A malformed picture is no stream error: the object reads back whole, and the refusal has to
    // come from its status.
    TPXPictureValidator bad("{##", False);
    std::unique_ptr<TValidator> v(roundTrip<TValidator>(&bad));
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
        const std::string bytes = writtenBytes(v);
        // The cut stops one byte short of the full length, which would read as a valid object.
        for (size_t n = 0; n < bytes.size(); ++n) {
            TValidator* got = readBack<TValidator>(bytes.substr(0, n));
            EXPECT_EQ(got, nullptr) << v->streamableName() << " cut at " << n;
            // Normally null, where delete does nothing; an object wrongly returned is freed, so
            // the failure brings no leak with it.
            delete got;
        }
    }
}

} // namespace
