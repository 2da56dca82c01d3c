/*
 * Opens the files of a dictionary directory as one buffer set and writes such a set out again.
 * Opening checks the header, applies its updatable state to the other files, maps the trie and
 * gives the shared base a DirectoryFiles from which the contents can be built. Whether the
 * contents were mapped is asked separately, through areContentsValid. Writing covers the trie and
 * the contents but not the header.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_buffers.h"

#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_dict_buffers_base_impl.h"
#include "libDict/suggest/policyimpl/dictionary/utils/dict_file_writing_utils.h"

namespace vocabrix {

// Instantiates the base once, here, where the base_impl header is included, so that code including
// only the class header can link against it. An explicit instantiation has to stand in a namespace
// enclosing the template, hence the separate block.
template class Ver4DictBuffersBase<backward::v402::Ver4DictBuffers, backward::v402::Ver4DictConstants,
                                   backward::v402::TerminalPositionLookupTable,
                                   backward::v402::ProbabilityDictContent, backward::v402::BigramDictContent,
                                   backward::v402::ShortcutDictContent>;

}  // namespace vocabrix

namespace vocabrix::backward::v402 {

// The files of an opened dictionary beside "<dir>/<name>", and the buffers and contents built over
// them; each content maps and owns its own files.
class Ver4DictBuffers::DirectoryFiles {
  public:
    // Keeps the caller's pointer rather than a copy of the path, so the string must outlive this
    // object.
    DirectoryFiles(const char *const dictPath, const bool isUpdatable)
        : mDictPath(dictPath), mIsUpdatable(isUpdatable) {}

    BufferWithExtendableBuffer openTrieBuffer(const MmappedBuffer *const trieMapping) const {
        return ContentBufferCreation::createBuffer(trieMapping, mIsUpdatable);
    }
    TerminalPositionLookupTable openTerminalPositionLookupTable() const {
        return TerminalPositionLookupTable(mDictPath, mIsUpdatable);
    }
    // Whether there is historical information cannot be told from the path and the updatable flag,
    // so it is passed in at the call.
    ProbabilityDictContent openProbabilityContent(const bool hasHistoricalInfo) const {
        return ProbabilityDictContent(mDictPath, hasHistoricalInfo, mIsUpdatable);
    }
    BigramDictContent openBigramContent(const bool hasHistoricalInfo) const {
        return BigramDictContent(mDictPath, hasHistoricalInfo, mIsUpdatable);
    }
    ShortcutDictContent openShortcutContent() const { return ShortcutDictContent(mDictPath, mIsUpdatable); }

  private:
    const char *const mDictPath;
    const bool mIsUpdatable;
};

Ver4DictBuffers::Ver4DictBuffersPtr Ver4DictBuffers::openVer4DictBuffers(
        const char *const dictPath, std::unique_ptr<const MmappedBuffer> &&headerBuffer,
        const FormatUtils::FORMAT_VERSION formatVersion) {
    if (dictPath == nullptr || !isKnownHeader(headerBuffer.get())) {
        return nullptr;
    }
    // Read before headerBuffer is moved into the constructor call below, since the pointer is
    // empty after the move.
    const bool isUpdatable = headerBuffer->isUpdatable();
    std::unique_ptr<const MmappedBuffer> trieBuffer =
            MmappedBuffer::openBuffer(dictPath, Ver4DictConstants::TRIE_FILE_EXTENSION, isUpdatable);
    return Ver4DictBuffersPtr(new Ver4DictBuffers(std::move(headerBuffer), std::move(trieBuffer),
                                                  formatVersion, isUpdatable,
                                                  DirectoryFiles(dictPath, isUpdatable)));
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays usable.
const std::vector<std::string> &Ver4DictBuffers::getFileExtensions() {
    static const std::vector<std::string> extensions(std::begin(Ver4DictConstants::FILE_EXTENSIONS),
                                                     std::end(Ver4DictConstants::FILE_EXTENSIONS));
    return extensions;
}

bool Ver4DictBuffers::areContentsValid() const {
    return getProbabilityContent()->isValid() && getTerminalPositionLookupTable()->isValid() &&
           getBigramDictContent()->isValid() && getShortcutDictContent()->isValid();
}

// The chain stops at the first file that cannot be written. Files written before it stay on disk,
// so a false result can leave an incomplete set behind.
bool Ver4DictBuffers::writeDictFiles(const std::string &filePathPrefix) const {
    const char *const dictPath = filePathPrefix.c_str();
    return DictFileWritingUtils::flushBufferToFileWithSuffix(dictPath, Ver4DictConstants::TRIE_FILE_EXTENSION,
                                                             getTrieBuffer()) &&
           getTerminalPositionLookupTable()->flushToFile(dictPath) &&
           getProbabilityContent()->flushToFile(dictPath) && getBigramDictContent()->flushToFile(dictPath) &&
           getShortcutDictContent()->flushToFile(dictPath);
}

}  // namespace vocabrix::backward::v402
