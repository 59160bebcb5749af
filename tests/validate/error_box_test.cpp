// A refused value is explained in the framework's error box.
#include <string>

#include <tv/validate.h>

#include "app_fixture.h"

namespace {

class ValidatorErrorBox : public AppFixture {
protected:
    // The screen while the box is up, then Enter closes it.
    std::string shownBy(TValidator& v, const char* text) {
        std::string screen;
        whenIdle([&] {
            screen = rows(0, 24);
            key(kbEnter);
        });
        EXPECT_FALSE(v.valid(text));
        return screen;
    }
};

TEST_F(ValidatorErrorBox, EachValidatorSaysWhy) {
    TRangeValidator range(1, 12);
    EXPECT_NE(shownBy(range, "13").find("Value not in the range 1 to 12"), std::string::npos);
    TFilterValidator digits("0123456789");
    EXPECT_NE(shownBy(digits, "12a").find("Invalid character in input"), std::string::npos);
    TPXPictureValidator phone("###-####", False);
    const std::string box = shownBy(phone, "555");
    EXPECT_NE(box.find("does not match the picture"), std::string::npos);
    EXPECT_NE(box.find("###-####"), std::string::npos);
    TPXPictureValidator broken("{##", False);
    EXPECT_NE(shownBy(broken, "12").find("Error in the picture format"), std::string::npos);
    EXPECT_FALSE(wasStuck());
}

} // namespace
