#include "libDict/utils/char_utils.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vocabrix {

namespace {

// The pair table read as a lookup instead of a binary search: the search lower-cases the letters it
// compares all the time, and the letters of scripts past Latin-1 (Arabic, Cyrillic) would each cost a
// search of the whole table. The sixteen-bit code points fall in 256 blocks of 256; each block that
// holds a capital gets its own row of offsets to the small form, every other block shares a row of
// zeros.
class LowerCaseTable {
  public:
    LowerCaseTable() : mRows(1) {
        for (const LatinCapitalSmallPair &pair : SORTED_CHAR_MAP) {
            const unsigned block = pair.capital >> 8;
            if (mRowOfBlock[block] == 0) {
                mRowOfBlock[block] = static_cast<std::uint16_t>(mRows.size());
                mRows.emplace_back();
            }
            mRows[mRowOfBlock[block]][pair.capital & 0xFFu] =
                    static_cast<unsigned short>(pair.small - pair.capital);
        }
    }

    unsigned short lower(const unsigned short c) const {
        return static_cast<unsigned short>(c + mRows[mRowOfBlock[c >> 8]][c & 0xFFu]);
    }

  private:
    // Row 0 is the shared row of zeros.
    std::array<std::uint16_t, 256> mRowOfBlock{};
    std::vector<std::array<unsigned short, 256>> mRows;
};

}  // namespace

unsigned short CharUtils::latin_tolower(const unsigned short c) {
    static const LowerCaseTable table;
    return table.lower(c);
}

}  // namespace vocabrix
