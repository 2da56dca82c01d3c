#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_dict_buffers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dict_directory_writing_utils.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/content_buffer_creation.h"
#include "libDict/suggest/policyimpl/dictionary/utils/byte_array_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/dict_file_writing_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/file_utils.h"

namespace vocabrix {

namespace {

constexpr int SECTION_LENGTH_FIELD_SIZE = 4;
constexpr mode_t DICT_FILE_MODE = 0600;

ReadWriteByteArrayView sectionView(uint8_t *const start, const int size) {
    return (start == nullptr || size <= 0) ? ReadWriteByteArrayView()
                                           : ReadWriteByteArrayView(start, static_cast<uint64_t>(size));
}

}  // namespace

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
    std::unique_ptr<const MmappedBuffer> bodyBuffer =
            MmappedBuffer::openBuffer(dictPath, Ver4DictConstants::BODY_FILE_EXTENSION, headerBuffer->isUpdatable());
    if (!bodyBuffer) {
        return nullptr;
    }
    std::vector<uint8_t *> contentBuffers;
    std::vector<int> contentBufferSizes;
    const ReadWriteByteArrayView body = bodyBuffer->getReadWriteByteArrayView();
    const int64_t bodySize = static_cast<int64_t>(body.size());
    int64_t position = 0;
    while (position < bodySize) {
        // A length field must itself lie wholly inside the body.
        if (position + SECTION_LENGTH_FIELD_SIZE > bodySize
            || contentBuffers.size() >= Ver4DictConstants::NUM_OF_CONTENT_BUFFERS_IN_BODY_FILE) {
            return nullptr;
        }
        const int64_t sectionLength =
                static_cast<int32_t>(ByteArrayUtils::readUint32(body.data(), static_cast<int>(position)));
        position += SECTION_LENGTH_FIELD_SIZE;
        if (sectionLength < 0 || position + sectionLength > bodySize) {
            return nullptr;
        }
        contentBuffers.push_back(body.data() + position);
        contentBufferSizes.push_back(static_cast<int>(sectionLength));
        position += sectionLength;
    }
    if (position != bodySize || contentBuffers.size() != Ver4DictConstants::NUM_OF_CONTENT_BUFFERS_IN_BODY_FILE) {
        return nullptr;
    }
    Ver4DictBuffersPtr buffers(new Ver4DictBuffers(std::move(headerBuffer), std::move(bodyBuffer), formatVersion,
                                                   contentBuffers, contentBufferSizes));
    // A language-model section too short for its trie map's root would read as an empty map and be
    // overwritten on the next flush; the dictionary is refused instead.
    if (!buffers->mLanguageModelDictContent.isValid()) {
        return nullptr;
    }
    return buffers;
}

Ver4DictBuffers::Ver4DictBuffers(std::unique_ptr<const MmappedBuffer> &&headerBuffer,
                                 std::unique_ptr<const MmappedBuffer> &&bodyBuffer,
                                 const FormatUtils::FORMAT_VERSION formatVersion,
                                 const std::vector<uint8_t *> &contentBuffers,
                                 const std::vector<int> &contentBufferSizes)
    : mHeaderBuffer(std::move(headerBuffer)),
      mDictBuffer(std::move(bodyBuffer)),
      mHeaderPolicy(mHeaderBuffer->getReadOnlyByteArrayView().data(), formatVersion),
      mExpandableHeaderBuffer(
              ContentBufferCreation::createBuffer(mHeaderBuffer.get(), mHeaderBuffer->isUpdatable())),
      mExpandableTrieBuffer(ContentBufferCreation::createBuffer(
              contentBuffers[Ver4DictConstants::TRIE_BUFFER_INDEX],
              contentBufferSizes[Ver4DictConstants::TRIE_BUFFER_INDEX], mDictBuffer->isUpdatable(),
              BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE)),
      mTerminalPositionLookupTable(
              contentBuffers[Ver4DictConstants::TERMINAL_ADDRESS_LOOKUP_TABLE_BUFFER_INDEX],
              contentBufferSizes[Ver4DictConstants::TERMINAL_ADDRESS_LOOKUP_TABLE_BUFFER_INDEX],
              mDictBuffer->isUpdatable()),
      mLanguageModelDictContent(
              sectionView(contentBuffers[Ver4DictConstants::LANGUAGE_MODEL_BUFFER_INDEX],
                          contentBufferSizes[Ver4DictConstants::LANGUAGE_MODEL_BUFFER_INDEX]),
              mHeaderPolicy.hasHistoricalInfo()),
      mBigramDictContent(&contentBuffers[Ver4DictConstants::BIGRAM_BUFFERS_INDEX],
                         &contentBufferSizes[Ver4DictConstants::BIGRAM_BUFFERS_INDEX],
                         mDictBuffer->isUpdatable(), mHeaderPolicy.hasHistoricalInfo()),
      mShortcutDictContent(&contentBuffers[Ver4DictConstants::SHORTCUT_BUFFERS_INDEX],
                           &contentBufferSizes[Ver4DictConstants::SHORTCUT_BUFFERS_INDEX],
                           mDictBuffer->isUpdatable()),
      mIsUpdatable(mDictBuffer->isUpdatable() ? 1 : 0) {}

Ver4DictBuffers::Ver4DictBuffers(const HeaderPolicy *const headerPolicy, const int maxTrieSize)
    : mHeaderBuffer(nullptr),
      mDictBuffer(nullptr),
      mHeaderPolicy(headerPolicy),
      mExpandableHeaderBuffer(Ver4DictConstants::MAX_DICTIONARY_SIZE),
      mExpandableTrieBuffer(maxTrieSize),
      mTerminalPositionLookupTable(),
      mLanguageModelDictContent(headerPolicy->hasHistoricalInfo()),
      mBigramDictContent(headerPolicy->hasHistoricalInfo()),
      mShortcutDictContent(),
      mIsUpdatable(1) {}

bool Ver4DictBuffers::isValid() const {
    return mHeaderBuffer && mDictBuffer && (!mHeaderPolicy.isDecayingDict() || mHeaderPolicy.hasHistoricalInfo());
}

bool Ver4DictBuffers::isNearSizeLimit() const {
    return mExpandableTrieBuffer.isNearSizeLimit() || mTerminalPositionLookupTable.isNearSizeLimit()
           || mLanguageModelDictContent.isNearSizeLimit() || mBigramDictContent.isNearSizeLimit()
           || mShortcutDictContent.isNearSizeLimit();
}

bool Ver4DictBuffers::writeBodyFile(const std::string &bodyFilePath) const {
    const int fd = open(bodyFilePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, DICT_FILE_MODE);
    if (fd < 0) {
        return false;
    }
    FILE *const file = fdopen(fd, "wb");
    if (file == nullptr) {
        close(fd);
        return false;
    }
    bool succeeded = flushDictBuffers(file);
    succeeded = (fflush(file) == 0) && succeeded;
    succeeded = (fsync(fileno(file)) == 0) && succeeded;
    succeeded = (fclose(file) == 0) && succeeded;
    return succeeded;
}

bool Ver4DictBuffers::flushHeaderAndDictBuffers(const char *const dictDirPath,
                                                const BufferWithExtendableBuffer *const headerBuffer) const {
    if (dictDirPath == nullptr || headerBuffer == nullptr) {
        return false;
    }
    return DictDirectoryWritingUtils::writeDictDirectory(
            dictDirPath, {Ver4DictConstants::HEADER_FILE_EXTENSION, Ver4DictConstants::BODY_FILE_EXTENSION},
            [this, headerBuffer](const std::string &filePathPrefix) {
                return DictFileWritingUtils::flushBufferToFileWithSuffix(
                               filePathPrefix.c_str(), Ver4DictConstants::HEADER_FILE_EXTENSION, headerBuffer)
                       && writeBodyFile(filePathPrefix + Ver4DictConstants::BODY_FILE_EXTENSION);
            });
}

bool Ver4DictBuffers::flushDictBuffers(FILE *const file) const {
    return DictFileWritingUtils::writeBufferToFileTail(file, &mExpandableTrieBuffer)
           && mTerminalPositionLookupTable.flushToFile(file) && mLanguageModelDictContent.save(file)
           && mBigramDictContent.flushToFile(file) && mShortcutDictContent.flushToFile(file);
}

}  // namespace vocabrix
