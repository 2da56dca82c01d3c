// How much of the input a search node has consumed, per pointer.
#pragma once

#include <cstdint>

namespace vocabrix {

class DicNodeStateInput {
  public:
    // Pointer ids 0 and 1; typing moves pointer 0 only.
    static constexpr int MAX_POINTER_COUNT = 2;

    DicNodeStateInput() = default;

    void init() {
        for (int i = 0; i < MAX_POINTER_COUNT; ++i) {
            mInputIndex[i] = 0;
        }
    }

    void initByCopy(const DicNodeStateInput *const src) { *this = *src; }

    // A negative index (not started) jumps straight to count; otherwise count points are consumed.
    // An unknown pointer id changes nothing.
    void forwardInputIndex(const int pointerId, const int count) {
        if (count == 0 || !isValidPointerId(pointerId)) {
            return;
        }
        if (mInputIndex[pointerId] < 0) {
            mInputIndex[pointerId] = count;
        } else {
            mInputIndex[pointerId] += count;
        }
    }

    void updateInputIndex(const int pointerId, const int inputIndex) {
        if (isValidPointerId(pointerId)) {
            mInputIndex[pointerId] = inputIndex;
        }
    }

    // Read as a 16-bit value: no input is anywhere near that long. An unknown pointer id reads 0.
    std::int16_t getInputIndex(const int pointerId) const {
        return isValidPointerId(pointerId) ? static_cast<std::int16_t>(mInputIndex[pointerId]) : 0;
    }

    int getTotalInputIndex() const {
        int total = 0;
        for (int i = 0; i < MAX_POINTER_COUNT; ++i) {
            total += mInputIndex[i];
        }
        return total;
    }

  private:
    static bool isValidPointerId(const int pointerId) {
        return pointerId >= 0 && pointerId < MAX_POINTER_COUNT;
    }

    int mInputIndex[MAX_POINTER_COUNT] = {0, 0};
};

}  // namespace vocabrix
