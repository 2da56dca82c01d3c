// The bigram lists of a format-402 dictionary, kept in ".bigram_lookup", ".bigram_index_freq" and
// ".bigram_freq" (layout in ver4_common/bigram_dict_content_base.h): each entry's flags say whether
// another entry of the list follows directly.
#pragma once

#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/bigram_entry.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/sparse_table_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/bigram_dict_content_base.h"

namespace vocabrix::backward::v402 {

// The format's classes, for the shared bigram content.
struct BigramDictContentTraits {
    using SparseContent = SparseTableDictContent;
    using DictConstants = Ver4DictConstants;
    static constexpr bool LINKS_ENTRIES = false;
};

class BigramDictContent : public BigramDictContentBase<BigramDictContentTraits> {
  public:
    BigramDictContent(const char *const dictPath, const bool hasHistoricalInfo, const bool isUpdatable)
        : BigramDictContentBase(hasHistoricalInfo, dictPath,
                                Ver4DictConstants::BIGRAM_LOOKUP_TABLE_FILE_EXTENSION,
                                Ver4DictConstants::BIGRAM_CONTENT_TABLE_FILE_EXTENSION,
                                Ver4DictConstants::BIGRAM_FILE_EXTENSION, isUpdatable) {}
    explicit BigramDictContent(const bool hasHistoricalInfo) : BigramDictContentBase(hasHistoricalInfo) {}

    bool flushToFile(const char *const dictPath) const {
        return flush(dictPath, Ver4DictConstants::BIGRAM_LOOKUP_TABLE_FILE_EXTENSION,
                     Ver4DictConstants::BIGRAM_CONTENT_TABLE_FILE_EXTENSION,
                     Ver4DictConstants::BIGRAM_FILE_EXTENSION);
    }
};

}  // namespace vocabrix::backward::v402
