// Where the fixed diagnostic lines of the engine and the bridge go ("isGestureBool: 0", "set up called
// for word suggestions", ...): one replaceable sink, standard output unless another is installed. The
// command-line host installs the discarding sink, so that its standard output holds only its answers;
// tests install a sink of their own that captures the lines.
//
// A line is written whole in one call; write() does not flush, flush() does, so that a request costs at
// most the one flush its line asks for. Installing is for start-up and tests: a sink must outlive its
// installation, and the installed sink may be called from any thread.
#pragma once

#include <string_view>

namespace vocabrix {

class OutputLineSink {
  public:
    virtual ~OutputLineSink() = default;

    // Writes the text exactly as given (the caller includes the line feed).
    virtual void write(std::string_view text) = 0;
    virtual void flush() {}

    // The installed sink.
    static OutputLineSink &current();
    // Installs the sink (not owned); null restores standard output. Returns the sink installed before.
    static OutputLineSink *install(OutputLineSink *sink);

    static OutputLineSink &standardOutput();
    // Takes every line and keeps none.
    static OutputLineSink &discarding();

  protected:
    OutputLineSink() = default;
    OutputLineSink(const OutputLineSink &) = delete;
    OutputLineSink &operator=(const OutputLineSink &) = delete;
};

}  // namespace vocabrix
