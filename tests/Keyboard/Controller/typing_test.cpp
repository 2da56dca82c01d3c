// The key press road on the keyboard host: touches on the keys type into the host's field.

#include "tests/Keyboard/Controller/ControllerTestSupport.h"

namespace nuvaro_test {
namespace {

class TypingTest : public ControllerTest {};

TEST_F(TypingTest, TappedLettersReachTheHostField) {
    show();
    type("qwe");
    EXPECT_EQ(field().text(), "qwe");
}

}  // namespace
}  // namespace nuvaro_test
