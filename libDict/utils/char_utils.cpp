#include "libDict/utils/char_utils.h"

#include <cstdlib>

namespace vocabrix {

namespace {

int compare_pair_capital(const void *a, const void *b) {
    return static_cast<int>(static_cast<const LatinCapitalSmallPair *>(a)->capital) -
           static_cast<int>(static_cast<const LatinCapitalSmallPair *>(b)->capital);
}

}  // namespace

unsigned short CharUtils::latin_tolower(const unsigned short c) {
    const LatinCapitalSmallPair key{c, 0};
    const void *const found = std::bsearch(&key, SORTED_CHAR_MAP, SORTED_CHAR_MAP_SIZE,
                                           sizeof(LatinCapitalSmallPair), compare_pair_capital);
    if (found == nullptr) {
        return c;
    }
    return static_cast<const LatinCapitalSmallPair *>(found)->small;
}

}  // namespace vocabrix
