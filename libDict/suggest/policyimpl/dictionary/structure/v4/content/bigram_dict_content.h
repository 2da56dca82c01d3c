// The bigram lists of a version-4 dictionary, kept in body sections 3, 4 and 5 (layout in
// ver4_common/bigram_dict_content_base.h): a list goes on through links and ends at a terminator.
#pragma once

#include <cstdint>
#include <cstdio>

#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/sparse_table_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/bigram_dict_content_base.h"

namespace vocabrix {

// The format's classes, for the shared bigram content.
struct BigramDictContentTraits {
    using SparseContent = SparseTableDictContent;
    using DictConstants = Ver4DictConstants;
    static constexpr bool LINKS_ENTRIES = true;
};

class BigramDictContent : public BigramDictContentBase<BigramDictContentTraits> {
  public:
    BigramDictContent(uint8_t *const *const buffers, const int *const bufferSizes, const bool isUpdatable,
                      const bool hasHistoricalInfo)
        : BigramDictContentBase(hasHistoricalInfo, buffers, bufferSizes, isUpdatable) {}
    explicit BigramDictContent(const bool hasHistoricalInfo) : BigramDictContentBase(hasHistoricalInfo) {}

    bool flushToFile(FILE *const file) const { return flush(file); }
};

}  // namespace vocabrix
