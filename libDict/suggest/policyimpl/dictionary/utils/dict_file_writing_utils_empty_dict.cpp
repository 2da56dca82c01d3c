// Creation of new, empty updatable dictionaries. Lives apart from the rest of DictFileWritingUtils,
// with the formats whose buffers it builds.

#include "libDict/suggest/policyimpl/dictionary/utils/dict_file_writing_utils.h"

#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_buffers.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_writing_utils.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_dict_buffers.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_dict_constants.h"
#include "libDict/utils/time_keeper.h"

namespace vocabrix {

// Runs memory work first and file work last: the header and the trie are written into dictBuffers,
// and a failure in either returns before flush is called. The result of flush is the result of the
// whole creation.
template <class DictConstants, class DictBuffers, class DictBuffersPtr>
bool DictFileWritingUtils::createEmptyV4DictFile(const char *const filePath,
                                                 const std::vector<int> localeAsCodePoints,
                                                 const HeaderPolicy::AttributeMap *const attributeMap,
                                                 const FormatUtils::FORMAT_VERSION formatVersion) {
    if (!filePath) {
        return false;
    }
    const HeaderPolicy headerPolicy(formatVersion, localeAsCodePoints, attributeMap);
    // headerPolicy is declared before dictBuffers, so it is destroyed after the buffers that were
    // handed its address. The sole-owner pointer releases the buffers on the early returns below
    // as well.
    const DictBuffersPtr dictBuffers(
            new DictBuffers(&headerPolicy, DictConstants::MAX_DICT_EXTENDED_REGION_SIZE));
    if (!headerPolicy.fillInAndWriteHeaderToBuffer(true /* updatesLastDecayedTime */, 0 /* unigramCount */,
                                                   0 /* bigramCount */, 0 /* extendedRegionSize */,
                                                   dictBuffers->getWritableHeaderBuffer())) {
        return false;
    }
    // The root goes at position 0 of the trie buffer.
    if (!DynamicPtWritingUtils::writeEmptyDictionary(dictBuffers->getWritableTrieBuffer(), 0 /* rootPos */)) {
        return false;
    }
    return dictBuffers->flush(filePath);
}

// Maps the version number to a family of constants and buffers and leaves the work to
// createEmptyV4DictFile. The clock is set before the switch because the header is filled in
// further down, inside that call.
bool DictFileWritingUtils::createEmptyDictFile(const char *const filePath, const int dictVersion,
                                               const std::vector<int> localeAsCodePoints,
                                               const HeaderPolicy::AttributeMap *const attributeMap) {
    // The new header's dates are now.
    TimeKeeper::setCurrentTime();
    const FormatUtils::FORMAT_VERSION formatVersion = FormatUtils::getFormatVersion(dictVersion);
    switch (formatVersion) {
        // The testing version and 403 share one family of types, so formatVersion is passed along
        // to keep them apart in the header policy.
        case FormatUtils::VERSION_4_ONLY_FOR_TESTING:
        case FormatUtils::VERSION_403:
            return createEmptyV4DictFile<Ver4DictConstants, Ver4DictBuffers,
                                         Ver4DictBuffers::Ver4DictBuffersPtr>(filePath, localeAsCodePoints,
                                                                              attributeMap, formatVersion);
        // 402 needs the constants and buffers of its own namespace; those of 403 have the same
        // names but are different types.
        case FormatUtils::VERSION_402:
            return createEmptyV4DictFile<backward::v402::Ver4DictConstants, backward::v402::Ver4DictBuffers,
                                         backward::v402::Ver4DictBuffers::Ver4DictBuffersPtr>(
                    filePath, localeAsCodePoints, attributeMap, formatVersion);
        default:
            // Format 2 has no writer.
            return false;
    }
}

}  // namespace vocabrix
