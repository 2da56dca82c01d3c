// A one-hash bloom filter over dictionary positions: a clear bit proves a position absent, a set bit
// only says it may be present. Answers "is this word a listed successor?" with one bit test in the
// common case of no.
#pragma once

#include <bitset>

namespace vocabrix {

class BloomFilter {
  public:
    // A prime, so that positions that are multiples of small node sizes spread over the bits.
    static constexpr int BIGRAM_FILTER_MODULO = 1021;

    BloomFilter() = default;

    // Positions are non-negative; a negative one is never a word and is not recorded.
    void setInFilter(const int position) {
        if (position >= 0) {
            mFilter.set(static_cast<std::size_t>(position % BIGRAM_FILTER_MODULO));
        }
    }

    bool isInFilter(const int position) const {
        return position >= 0 && mFilter.test(static_cast<std::size_t>(position % BIGRAM_FILTER_MODULO));
    }

  private:
    std::bitset<BIGRAM_FILTER_MODULO> mFilter;
};

}  // namespace vocabrix
