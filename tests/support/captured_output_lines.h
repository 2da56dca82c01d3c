// Captures the fixed diagnostic lines of the engine and the bridge for as long as it lives, in place of
// standard output, then puts back the sink it replaced.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "libDict/utils/output_line_sink.h"

namespace nuvaro_test {

class CapturedOutputLines : public vocabrix::OutputLineSink {
  public:
    CapturedOutputLines() : mPrevious(install(this)) {}
    ~CapturedOutputLines() override { install(mPrevious); }

    void write(const std::string_view text) override {
        std::lock_guard<std::mutex> lock(mMutex);
        mText += text;
    }
    void flush() override {
        std::lock_guard<std::mutex> lock(mMutex);
        ++mFlushCount;
    }

    // The text written since the last take, which it clears.
    std::string take() {
        std::lock_guard<std::mutex> lock(mMutex);
        std::string text;
        text.swap(mText);
        return text;
    }
    int flushCount() const {
        std::lock_guard<std::mutex> lock(mMutex);
        return mFlushCount;
    }

  private:
    vocabrix::OutputLineSink *const mPrevious;
    mutable std::mutex mMutex;
    std::string mText;
    int mFlushCount = 0;
};

}  // namespace nuvaro_test
