/*
 * Routes output lines through one process-wide atomic pointer, where null stands for standard
 * output. The two built-in sinks are created on first use.
 */
#include "libDict/utils/output_line_sink.h"

#include <atomic>
#include <cstdio>

namespace vocabrix {

namespace {

class StandardOutputSink : public OutputLineSink {
  public:
    // One fwrite per line: stdio locks the stream for the call, so lines from threads never mix.
    void write(const std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stdout); }
    void flush() override { std::fflush(stdout); }
};

class DiscardingSink : public OutputLineSink {
  public:
    void write(const std::string_view) override {}
};

std::atomic<OutputLineSink *> installedSink{nullptr};

}  // namespace

OutputLineSink &OutputLineSink::standardOutput() {
    static StandardOutputSink sink;
    return sink;
}

OutputLineSink &OutputLineSink::discarding() {
    static DiscardingSink sink;
    return sink;
}

OutputLineSink &OutputLineSink::current() {
    // Acquire pairs with the release in install, so a thread that sees a new sink also sees it
    // fully constructed.
    OutputLineSink *const sink = installedSink.load(std::memory_order_acquire);
    return sink != nullptr ? *sink : standardOutput();
}

OutputLineSink *OutputLineSink::install(OutputLineSink *const sink) {
    OutputLineSink *const previous = installedSink.exchange(sink, std::memory_order_acq_rel);
    // Null is turned into the standard sink, so the caller can pass the result straight back to
    // install to undo its change.
    return previous != nullptr ? previous : &standardOutput();
}

}  // namespace vocabrix
