/*
 * Opens a version-4 dictionary from its mapped body and writes one back in the same section order.
 * Opening walks the length-prefixed sections, records where each starts and how long it is, and
 * builds the buffer set from those records only after the whole body has been checked. Writing
 * creates a new body file, appends the sections one after another and syncs the result. The
 * section order is shared by both directions, so a change to one needs the same change in the
 * other.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_dict_buffers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_dict_buffers_base_impl.h"
#include "libDict/suggest/policyimpl/dictionary/utils/byte_array_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/dict_file_writing_utils.h"

namespace vocabrix {

// The base is a template with its member definitions in the implementation header included above;
// this makes them available for the version-4 classes.
template class Ver4DictBuffersBase<Ver4DictBuffers, Ver4DictConstants, TerminalPositionLookupTable,
                                   LanguageModelDictContent, BigramDictContent, ShortcutDictContent>;

namespace {

constexpr int SECTION_LENGTH_FIELD_SIZE = 4;
// Only the owner may read or write the file.
constexpr mode_t DICT_FILE_MODE = 0600;

}  // namespace

// The nine sections of an opened body, and the buffers and contents built over them.
class Ver4DictBuffers::BodySections {
  public:
    explicit BodySections(const bool isUpdatable) : mIsUpdatable(isUpdatable) {}

    // Sections must be added in file order, because the position in the two vectors is the section
    // index the open methods use.
    void add(uint8_t *const start, const int size) {
        mStarts.push_back(start);
        mSizes.push_back(size);
    }
    size_t count() const { return mStarts.size(); }
    bool isUpdatable() const { return mIsUpdatable; }

    // This and the other open methods index the vectors without a bounds check, so they may be
    // called only once all nine sections have been added.
    BufferWithExtendableBuffer openTrieBuffer(const MmappedBuffer *const /* bodyMapping */) const {
        return ContentBufferCreation::createBuffer(
                mStarts[Ver4DictConstants::TRIE_BUFFER_INDEX], mSizes[Ver4DictConstants::TRIE_BUFFER_INDEX],
                mIsUpdatable, BufferWithExtendableBuffer::DEFAULT_MAX_ADDITIONAL_BUFFER_SIZE);
    }
    TerminalPositionLookupTable openTerminalPositionLookupTable() const {
        return TerminalPositionLookupTable(
                mStarts[Ver4DictConstants::TERMINAL_ADDRESS_LOOKUP_TABLE_BUFFER_INDEX],
                mSizes[Ver4DictConstants::TERMINAL_ADDRESS_LOOKUP_TABLE_BUFFER_INDEX], mIsUpdatable);
    }
    LanguageModelDictContent openProbabilityContent(const bool hasHistoricalInfo) const {
        uint8_t *const start = mStarts[Ver4DictConstants::LANGUAGE_MODEL_BUFFER_INDEX];
        const int size = mSizes[Ver4DictConstants::LANGUAGE_MODEL_BUFFER_INDEX];
        return LanguageModelDictContent((start == nullptr || size <= 0)
                                                ? ReadWriteByteArrayView()
                                                : ReadWriteByteArrayView(start, static_cast<uint64_t>(size)),
                                        hasHistoricalInfo);
    }
    BigramDictContent openBigramContent(const bool hasHistoricalInfo) const {
        // Passes the address of the first of three neighbouring elements: the content takes
        // sections 3, 4 and 5 from here, and the shortcut content takes 6, 7 and 8 in the same
        // way.
        return BigramDictContent(&mStarts[Ver4DictConstants::BIGRAM_BUFFERS_INDEX],
                                 &mSizes[Ver4DictConstants::BIGRAM_BUFFERS_INDEX], mIsUpdatable,
                                 hasHistoricalInfo);
    }
    ShortcutDictContent openShortcutContent() const {
        return ShortcutDictContent(&mStarts[Ver4DictConstants::SHORTCUT_BUFFERS_INDEX],
                                   &mSizes[Ver4DictConstants::SHORTCUT_BUFFERS_INDEX], mIsUpdatable);
    }

  private:
    const bool mIsUpdatable;
    // The contents take arrays of pointers to the section starts; the sections are not owned.
    std::vector<uint8_t *> mStarts;
    std::vector<int> mSizes;
};

Ver4DictBuffers::Ver4DictBuffersPtr Ver4DictBuffers::openVer4DictBuffers(
        const char *const dictPath, std::unique_ptr<const MmappedBuffer> &&headerBuffer,
        const FormatUtils::FORMAT_VERSION formatVersion) {
    // The header is checked before its updatable flag is read below. Until the buffer set is
    // constructed, a refusal leaves the header mapping with the caller.
    if (dictPath == nullptr || !isKnownHeader(headerBuffer.get())) {
        return nullptr;
    }
    std::unique_ptr<const MmappedBuffer> bodyBuffer = MmappedBuffer::openBuffer(
            dictPath, Ver4DictConstants::BODY_FILE_EXTENSION, headerBuffer->isUpdatable());
    if (!bodyBuffer) {
        return nullptr;
    }
    BodySections sections(bodyBuffer->isUpdatable());
    const ReadWriteByteArrayView body = bodyBuffer->getReadWriteByteArrayView();
    // Positions are kept in 64 bits so that adding a section length to one cannot overflow before
    // it is compared with the body size.
    const int64_t bodySize = static_cast<int64_t>(body.size());
    int64_t position = 0;
    // Each round reads one length and steps over that many bytes. A 10-byte section at position 0
    // has its data at 4 and the next length field at 14.
    while (position < bodySize) {
        // A length field must itself lie wholly inside the body.
        if (position + SECTION_LENGTH_FIELD_SIZE > bodySize ||
            sections.count() >= Ver4DictConstants::NUM_OF_CONTENT_BUFFERS_IN_BODY_FILE) {
            // Stray bytes at the end are refused here: nine empty sections take 36 bytes, so in a
            // 38-byte body the next field would end at 40. A tenth section is refused as well.
            return nullptr;
        }
        const int64_t sectionLength =
                static_cast<int32_t>(ByteArrayUtils::readUint32(body.data(), static_cast<int>(position)));
        position += SECTION_LENGTH_FIELD_SIZE;
        // A stored length with its top bit set has become negative through the signed conversion.
        if (sectionLength < 0 || position + sectionLength > bodySize) {
            return nullptr;
        }
        sections.add(body.data() + position, static_cast<int>(sectionLength));
        position += sectionLength;
    }
    // Catches a body with too few sections, including an empty one, for which the loop never runs.
    if (position != bodySize || sections.count() != Ver4DictConstants::NUM_OF_CONTENT_BUFFERS_IN_BODY_FILE) {
        return nullptr;
    }
    // The updatable flag comes from the sections, so the call does not read the body mapping while
    // handing it over. Moving the pointers leaves the mappings where they are, so the section
    // starts stay valid.
    Ver4DictBuffersPtr buffers(new Ver4DictBuffers(std::move(headerBuffer), std::move(bodyBuffer),
                                                   formatVersion, sections.isUpdatable(), sections));
    // A language-model section too short for its trie map's root would read as an empty map and be
    // overwritten on the next flush; the dictionary is refused instead.
    if (!buffers->getProbabilityContent()->isValid()) {
        return nullptr;
    }
    return buffers;
}

const std::vector<std::string> &Ver4DictBuffers::getFileExtensions() {
    static const std::vector<std::string> extensions = {Ver4DictConstants::HEADER_FILE_EXTENSION,
                                                        Ver4DictConstants::BODY_FILE_EXTENSION};
    return extensions;
}

bool Ver4DictBuffers::writeDictFiles(const std::string &filePathPrefix) const {
    const std::string bodyFilePath = filePathPrefix + Ver4DictConstants::BODY_FILE_EXTENSION;
    // O_EXCL makes the call fail when the file already exists, so an existing body is never
    // overwritten.
    const int fd = open(bodyFilePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, DICT_FILE_MODE);
    if (fd < 0) {
        return false;
    }
    FILE *const file = fdopen(fd, "wb");
    if (file == nullptr) {
        // Without a stream nothing else would close the descriptor; after a successful fdopen,
        // fclose does it.
        close(fd);
        return false;
    }
    bool succeeded = flushDictBuffers(file);
    // The stream is flushed before fsync, which only reaches data already handed to the system.
    // Each call stands to the left of the && so that it runs even after an earlier failure and the
    // file is always closed.
    succeeded = (fflush(file) == 0) && succeeded;
    succeeded = (fsync(fileno(file)) == 0) && succeeded;
    succeeded = (fclose(file) == 0) && succeeded;
    return succeeded;
}

// The order must match the section indexes used for opening: trie, terminal table and language
// model with one section each, then bigrams and shortcuts with three each, nine in all. The first
// failure stops the writing.
bool Ver4DictBuffers::flushDictBuffers(FILE *const file) const {
    return DictFileWritingUtils::writeBufferToFileTail(file, getTrieBuffer()) &&
           getTerminalPositionLookupTable()->flushToFile(file) && getProbabilityContent()->save(file) &&
           getBigramDictContent()->flushToFile(file) && getShortcutDictContent()->flushToFile(file);
}

}  // namespace vocabrix
