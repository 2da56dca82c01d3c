#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_buffers.h"

#include <string>
#include <vector>

#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dict_directory_writing_utils.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/content_buffer_creation.h"
#include "libDict/suggest/policyimpl/dictionary/utils/dict_file_writing_utils.h"

namespace vocabrix::backward::v402 {

Ver4DictBuffers::Ver4DictBuffersPtr Ver4DictBuffers::openVer4DictBuffers(
        const char *const dictPath, std::unique_ptr<const MmappedBuffer> &&headerBuffer,
        const FormatUtils::FORMAT_VERSION formatVersion) {
    if (!headerBuffer || dictPath == nullptr) {
        return nullptr;
    }
    const ReadOnlyByteArrayView headerBytes = headerBuffer->getReadOnlyByteArrayView();
    // The header parser trusts the header's size field; only a header that format detection accepts
    // is handed to it.
    if (FormatUtils::detectFormatVersion(headerBytes.data(), static_cast<int>(headerBytes.size()))
        == FormatUtils::UNKNOWN_VERSION) {
        return nullptr;
    }
    const bool isUpdatable = headerBuffer->isUpdatable();
    return Ver4DictBuffersPtr(new Ver4DictBuffers(dictPath, std::move(headerBuffer), isUpdatable, formatVersion));
}

Ver4DictBuffers::Ver4DictBuffers(const char *const dictPath,
                                 std::unique_ptr<const MmappedBuffer> &&headerBuffer, const bool isUpdatable,
                                 const FormatUtils::FORMAT_VERSION formatVersion)
    : mHeaderBuffer(std::move(headerBuffer)),
      mDictBuffer(MmappedBuffer::openBuffer(dictPath, Ver4DictConstants::TRIE_FILE_EXTENSION, isUpdatable)),
      mHeaderPolicy(mHeaderBuffer->getReadOnlyByteArrayView().data(), formatVersion),
      mExpandableHeaderBuffer(ContentBufferCreation::createBuffer(mHeaderBuffer.get(), isUpdatable)),
      mExpandableTrieBuffer(ContentBufferCreation::createBuffer(mDictBuffer.get(), isUpdatable)),
      mTerminalPositionLookupTable(dictPath, isUpdatable),
      mProbabilityDictContent(dictPath, mHeaderPolicy.hasHistoricalInfo(), isUpdatable),
      mBigramDictContent(dictPath, mHeaderPolicy.hasHistoricalInfo(), isUpdatable),
      mShortcutDictContent(dictPath, isUpdatable),
      mIsUpdatable(isUpdatable ? 1 : 0) {}

Ver4DictBuffers::Ver4DictBuffers(const HeaderPolicy *const headerPolicy, const int maxTrieSize)
    : mHeaderBuffer(nullptr),
      mDictBuffer(nullptr),
      mHeaderPolicy(headerPolicy),
      mExpandableHeaderBuffer(Ver4DictConstants::MAX_DICTIONARY_SIZE),
      mExpandableTrieBuffer(maxTrieSize),
      mTerminalPositionLookupTable(),
      mProbabilityDictContent(headerPolicy->hasHistoricalInfo()),
      mBigramDictContent(headerPolicy->hasHistoricalInfo()),
      mShortcutDictContent(),
      mIsUpdatable(1) {}

bool Ver4DictBuffers::isValid() const {
    return mHeaderBuffer && mDictBuffer && (!mHeaderPolicy.isDecayingDict() || mHeaderPolicy.hasHistoricalInfo())
           && mProbabilityDictContent.isValid() && mTerminalPositionLookupTable.isValid()
           && mBigramDictContent.isValid() && mShortcutDictContent.isValid();
}

bool Ver4DictBuffers::isNearSizeLimit() const {
    return mExpandableTrieBuffer.isNearSizeLimit() || mTerminalPositionLookupTable.isNearSizeLimit()
           || mProbabilityDictContent.isNearSizeLimit() || mBigramDictContent.isNearSizeLimit()
           || mShortcutDictContent.isNearSizeLimit();
}

bool Ver4DictBuffers::flushHeaderAndDictBuffers(const char *const dictDirPath,
                                                const BufferWithExtendableBuffer *const headerBuffer) const {
    if (dictDirPath == nullptr || headerBuffer == nullptr) {
        return false;
    }
    const std::vector<std::string> fileExtensions(std::begin(Ver4DictConstants::FILE_EXTENSIONS),
                                                  std::end(Ver4DictConstants::FILE_EXTENSIONS));
    return DictDirectoryWritingUtils::writeDictDirectory(
            dictDirPath, fileExtensions, [this, headerBuffer](const std::string &filePathPrefix) {
                return DictFileWritingUtils::flushBufferToFileWithSuffix(
                               filePathPrefix.c_str(), Ver4DictConstants::HEADER_FILE_EXTENSION, headerBuffer)
                       && flushDictBuffers(filePathPrefix.c_str());
            });
}

bool Ver4DictBuffers::flushDictBuffers(const char *const dictPath) const {
    return DictFileWritingUtils::flushBufferToFileWithSuffix(dictPath, Ver4DictConstants::TRIE_FILE_EXTENSION,
                                                             &mExpandableTrieBuffer)
           && mTerminalPositionLookupTable.flushToFile(dictPath) && mProbabilityDictContent.flushToFile(dictPath)
           && mBigramDictContent.flushToFile(dictPath) && mShortcutDictContent.flushToFile(dictPath);
}

}  // namespace vocabrix::backward::v402
