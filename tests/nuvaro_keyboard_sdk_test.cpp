// A host program reads the SDK's version from the library it links.

#include "NuvaroKeyboardSDK.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>

namespace nuvaro_test {
namespace {

static_assert(std::is_same_v<decltype(NuvaroKeyboardSDKVersionNumber), const double>);
static_assert(std::is_same_v<decltype(NuvaroKeyboardSDKVersionString), const unsigned char[]>);

TEST(NuvaroKeyboardSDKTest, HostReadsTheVersionNumberAndString) {
    EXPECT_EQ(1.0, NuvaroKeyboardSDKVersionNumber);
    const char *const text = reinterpret_cast<const char *>(NuvaroKeyboardSDKVersionString);
    // Read up to its NUL, as a host would, with the two spaces before "PROJECT".
    EXPECT_EQ(std::string("@(#)PROGRAM:NuvaroKeyboardSDK  PROJECT:NuvaroKeyboardSDK-1"),
              std::string(text, std::strlen(text)));
}

}  // namespace
}  // namespace nuvaro_test
