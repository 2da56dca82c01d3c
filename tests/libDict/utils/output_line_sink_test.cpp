/*
 * Follows lines written through the process-wide current sink to standard output, to a capturing
 * sink and to a discarding one. Installing a sink redirects later writes, so each test must end
 * with standard output current again, or the next one would start with the wrong sink.
 */
#include "libDict/utils/output_line_sink.h"

#include <gtest/gtest.h>

#include "tests/support/captured_output_lines.h"

namespace vocabrix {
namespace {

TEST(OutputLineSinkTest, StandardOutputUnlessAnotherIsInstalled) {
    ::testing::internal::CaptureStdout();
    OutputLineSink::current().write("isGestureBool: 0\n");
    OutputLineSink::current().flush();
    EXPECT_EQ("isGestureBool: 0\n", ::testing::internal::GetCapturedStdout());

    {
        // Lives only for this block, since its destruction is what restores the earlier sink.
        nuvaro_test::CapturedOutputLines captured;
        ::testing::internal::CaptureStdout();
        OutputLineSink::current().write("a line\n");
        OutputLineSink::current().flush();
        EXPECT_EQ("", ::testing::internal::GetCapturedStdout());
        EXPECT_EQ("a line\n", captured.take());
        EXPECT_EQ(1, captured.flushCount());
    }
    // The captured sink put standard output back.
    EXPECT_EQ(&OutputLineSink::standardOutput(), &OutputLineSink::current());
}

TEST(OutputLineSinkTest, DiscardingSinkKeepsNothing) {
    OutputLineSink *const previous = OutputLineSink::install(&OutputLineSink::discarding());
    ::testing::internal::CaptureStdout();
    OutputLineSink::current().write("set up called for word suggestions\n");
    OutputLineSink::current().flush();
    EXPECT_EQ("", ::testing::internal::GetCapturedStdout());
    // install returns the sink it replaces, so this one call both restores the previous sink and
    // proves the discarding one was still current.
    EXPECT_EQ(&OutputLineSink::discarding(), OutputLineSink::install(previous));
    EXPECT_EQ(&OutputLineSink::standardOutput(), &OutputLineSink::current());
}

}  // namespace
}  // namespace vocabrix
