#include "libDict/suggest/policyimpl/dictionary/structure/dictionary_structure_with_buffer_policy_factory.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "libDict/suggest/policyimpl/dictionary/header/header_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_buffers.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_patricia_trie_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dynamic_pt_writing_utils.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v2/patricia_trie_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_dict_buffers.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_patricia_trie_policy.h"
#include "libDict/suggest/policyimpl/dictionary/utils/file_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/mmapped_buffer.h"

namespace vocabrix {

namespace {
// The ending of the header file's name inside a dictionary directory (the same for version 4 and
// format 402).
constexpr const char *HEADER_FILE_EXTENSION = ".header";
}  // namespace

std::unique_ptr<DictionaryStructureWithBufferPolicy>
DictionaryStructureWithBufferPolicyFactory::newPolicyForExistingDictFile(const char *const path,
                                                                         const int bufOffset, const int size,
                                                                         const bool isUpdatable) {
    if (path == nullptr) {
        return nullptr;
    }
    if (FileUtils::existsDir(path)) {
        return newPolicyForDirectoryDict(path, isUpdatable);
    }
    if (isUpdatable) {
        // A single-file dictionary is read-only.
        return nullptr;
    }
    return newPolicyForFileDict(path, bufOffset, size);
}

int DictionaryStructureWithBufferPolicyFactory::getHeaderFilePathInDictDir(const char *const dictDirPath,
                                                                           const int outHeaderFileBufSize,
                                                                           char *const outHeaderFilePath) {
    if (dictDirPath == nullptr || outHeaderFilePath == nullptr || outHeaderFileBufSize <= 0) {
        return -1;
    }
    const int dictDirPathBufSize = static_cast<int>(strlen(dictDirPath)) + 1;
    std::vector<char> dictName(static_cast<size_t>(dictDirPathBufSize), '\0');
    FileUtils::getBasename(dictDirPath, dictDirPathBufSize, dictName.data());
    return snprintf(outHeaderFilePath, static_cast<size_t>(outHeaderFileBufSize), "%s/%s%s", dictDirPath,
                    dictName.data(), HEADER_FILE_EXTENSION);
}

std::unique_ptr<DictionaryStructureWithBufferPolicy>
DictionaryStructureWithBufferPolicyFactory::newPolicyForDirectoryDict(const char *const path,
                                                                      const bool isUpdatable) {
    char headerFilePath[MAX_HEADER_FILE_PATH_LENGTH + 1];
    const int headerFilePathLength = getHeaderFilePathInDictDir(path, sizeof(headerFilePath), headerFilePath);
    if (headerFilePathLength < 0 || headerFilePathLength > MAX_HEADER_FILE_PATH_LENGTH) {
        // The path would have been cut: refuse it rather than open whatever the cut path names.
        return nullptr;
    }
    std::unique_ptr<const MmappedBuffer> mmappedBuffer =
            MmappedBuffer::openBuffer(headerFilePath, isUpdatable);
    if (!mmappedBuffer) {
        return nullptr;
    }
    const ReadOnlyByteArrayView bytes = mmappedBuffer->getReadOnlyByteArrayView();
    const FormatUtils::FORMAT_VERSION formatVersion =
            FormatUtils::detectFormatVersion(bytes.data(), static_cast<int>(bytes.size()));
    switch (formatVersion) {
        case FormatUtils::VERSION_4_ONLY_FOR_TESTING:
        case FormatUtils::VERSION_403:
        case FormatUtils::VERSION_402:
            return newPolicyForV4Dict(headerFilePath, formatVersion, std::move(mmappedBuffer));
        case FormatUtils::VERSION_2:
            // Format 2 is a single-file format.
        case FormatUtils::UNKNOWN_VERSION:
        default:
            return nullptr;
    }
}

std::unique_ptr<DictionaryStructureWithBufferPolicy>
DictionaryStructureWithBufferPolicyFactory::newPolicyForV4Dict(
        const char *const headerFilePath, const FormatUtils::FORMAT_VERSION formatVersion,
        std::unique_ptr<const MmappedBuffer> &&mmappedBuffer) {
    const int dictPathBufSize = static_cast<int>(strlen(headerFilePath)) + 1;
    std::vector<char> dictPath(static_cast<size_t>(dictPathBufSize), '\0');
    if (!FileUtils::getFilePathWithoutSuffix(headerFilePath, HEADER_FILE_EXTENSION, dictPathBufSize,
                                             dictPath.data())) {
        return nullptr;
    }
    // WIRING POINT for the updatable structures. Open the body beside the header with the buffers
    // class of the format (version 4 for 399 and 403, format 402 for 402), taking mmappedBuffer over;
    // check that the header and body are both mapped and that a header that decays also keeps
    // historical information (format 402: and that its probability content, terminal-position table,
    // bigram content and shortcut content are each valid, in that order); then hand the buffers to a
    // new structure of that format.
    switch (formatVersion) {
        case FormatUtils::VERSION_4_ONLY_FOR_TESTING:
        case FormatUtils::VERSION_403: {
            Ver4DictBuffers::Ver4DictBuffersPtr dictBuffers = Ver4DictBuffers::openVer4DictBuffers(
                    dictPath.data(), std::move(mmappedBuffer), formatVersion);
            if (!dictBuffers || !dictBuffers->isValid()) {
                return nullptr;
            }
            return std::make_unique<Ver4PatriciaTriePolicy>(std::move(dictBuffers));
        }
        case FormatUtils::VERSION_402: {
            backward::v402::Ver4DictBuffers::Ver4DictBuffersPtr dictBuffers =
                    backward::v402::Ver4DictBuffers::openVer4DictBuffers(
                            dictPath.data(), std::move(mmappedBuffer), formatVersion);
            if (!dictBuffers || !dictBuffers->isValid()) {
                return nullptr;
            }
            return std::make_unique<backward::v402::Ver4PatriciaTriePolicy>(std::move(dictBuffers));
        }
        default:
            mmappedBuffer.reset();
            return nullptr;
    }
}

std::unique_ptr<DictionaryStructureWithBufferPolicy>
DictionaryStructureWithBufferPolicyFactory::newPolicyForFileDict(const char *const path, const int bufOffset,
                                                                 const int size) {
    std::unique_ptr<const MmappedBuffer> mmappedBuffer =
            MmappedBuffer::openBuffer(path, bufOffset, size, false /* isUpdatable */);
    if (!mmappedBuffer) {
        return nullptr;
    }
    const ReadOnlyByteArrayView bytes = mmappedBuffer->getReadOnlyByteArrayView();
    switch (FormatUtils::detectFormatVersion(bytes.data(), static_cast<int>(bytes.size()))) {
        case FormatUtils::VERSION_2:
            return std::make_unique<PatriciaTriePolicy>(std::move(mmappedBuffer));
        case FormatUtils::VERSION_4_ONLY_FOR_TESTING:
        case FormatUtils::VERSION_402:
        case FormatUtils::VERSION_403:
            // Updatable formats live in directories.
        default:
            return nullptr;
    }
}

std::unique_ptr<DictionaryStructureWithBufferPolicy>
DictionaryStructureWithBufferPolicyFactory::newPolicyForOnMemoryDict(
        const int formatVersion, const std::vector<int> &locale,
        const DictionaryHeaderAttributes *const attributeMap) {
    const FormatUtils::FORMAT_VERSION dictFormatVersion = FormatUtils::getFormatVersion(formatVersion);
    switch (dictFormatVersion) {
        case FormatUtils::VERSION_4_ONLY_FOR_TESTING:
        case FormatUtils::VERSION_403:
        case FormatUtils::VERSION_402:
            return newPolicyForOnMemoryV4Dict(dictFormatVersion, locale, attributeMap);
        case FormatUtils::VERSION_2:
        default:
            return nullptr;
    }
}

std::unique_ptr<DictionaryStructureWithBufferPolicy>
DictionaryStructureWithBufferPolicyFactory::newPolicyForOnMemoryV4Dict(
        const FormatUtils::FORMAT_VERSION formatVersion, const std::vector<int> &locale,
        const DictionaryHeaderAttributes *const attributeMap) {
    // WIRING POINT for the updatable structures in memory. Make a HeaderPolicy from the version, the
    // locale and the attributes; create empty buffers of the format from it with the format's
    // MAX_DICT_EXTENDED_REGION_SIZE (1048576 bytes); write an empty root at position 0 of their trie
    // buffer (DynamicPtWritingUtils::writeEmptyDictionary), giving nothing if that fails; and hand the
    // buffers to a new structure of the format.
    switch (formatVersion) {
        case FormatUtils::VERSION_4_ONLY_FOR_TESTING:
        case FormatUtils::VERSION_403: {
            const HeaderPolicy headerPolicy(formatVersion, locale, attributeMap);
            Ver4DictBuffers::Ver4DictBuffersPtr dictBuffers = Ver4DictBuffers::createVer4DictBuffers(
                    &headerPolicy, Ver4DictConstants::MAX_DICT_EXTENDED_REGION_SIZE);
            if (!DynamicPtWritingUtils::writeEmptyDictionary(dictBuffers->getWritableTrieBuffer(),
                                                             0 /* rootPos */)) {
                return nullptr;
            }
            return std::make_unique<Ver4PatriciaTriePolicy>(std::move(dictBuffers));
        }
        case FormatUtils::VERSION_402: {
            const HeaderPolicy headerPolicy(formatVersion, locale, attributeMap);
            backward::v402::Ver4DictBuffers::Ver4DictBuffersPtr dictBuffers =
                    backward::v402::Ver4DictBuffers::createVer4DictBuffers(
                            &headerPolicy, backward::v402::Ver4DictConstants::MAX_DICT_EXTENDED_REGION_SIZE);
            if (!DynamicPtWritingUtils::writeEmptyDictionary(dictBuffers->getWritableTrieBuffer(),
                                                             0 /* rootPos */)) {
                return nullptr;
            }
            return std::make_unique<backward::v402::Ver4PatriciaTriePolicy>(std::move(dictBuffers));
        }
        default:
            return nullptr;
    }
}

}  // namespace vocabrix
