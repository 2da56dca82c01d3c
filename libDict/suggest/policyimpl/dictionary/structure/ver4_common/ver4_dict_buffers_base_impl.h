// Member definitions of Ver4DictBuffersBase. Included only by the source file of each format, which
// instantiates the template for its traits.
#pragma once

#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_dict_buffers_base.h"

#include "libDict/suggest/policyimpl/dictionary/structure/pt_common/dict_directory_writing_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/dict_file_writing_utils.h"

namespace vocabrix {

// Checks that a loaded dictionary is usable, writes one out as a directory of files, and
// recognizes a header by its format version. The work common to the formats is done here. The
// steps that depend on the format are reached by casting this object to DictBuffers, so that class
// has to derive from this template and supply areContentsValid(), writeDictFiles() and
// getFileExtensions().
template <class DictBuffers, class DictConstants, class TerminalPositionLookupTable, class ProbabilityContent,
          class BigramDictContent, class ShortcutDictContent>
bool Ver4DictBuffersBase<DictBuffers, DictConstants, TerminalPositionLookupTable, ProbabilityContent,
                         BigramDictContent, ShortcutDictContent>::isValid() const {
    // The tests run left to right and stop at the first failure, so the contents are examined only
    // once both buffers are present. A dictionary whose header says it decays must also say it has
    // historical information.
    return mHeaderBuffer && mDictBuffer &&
           (!mHeaderPolicy.isDecayingDict() || mHeaderPolicy.hasHistoricalInfo()) &&
           static_cast<const DictBuffers *>(this)->areContentsValid();
}

template <class DictBuffers, class DictConstants, class TerminalPositionLookupTable, class ProbabilityContent,
          class BigramDictContent, class ShortcutDictContent>
bool Ver4DictBuffersBase<DictBuffers, DictConstants, TerminalPositionLookupTable, ProbabilityContent,
                         BigramDictContent,
                         ShortcutDictContent>::flushHeaderAndDictBuffers(const char *const dictDirPath,
                                                                         const BufferWithExtendableBuffer
                                                                                 *const headerBuffer) const {
    if (dictDirPath == nullptr || headerBuffer == nullptr) {
        return false;
    }
    // The directory writer hands the lambda a path prefix, to which the file extensions are added.
    // The header is written first; if that fails, && skips the dictionary files and the lambda
    // reports failure.
    return DictDirectoryWritingUtils::writeDictDirectory(
            dictDirPath, DictBuffers::getFileExtensions(),
            [this, headerBuffer](const std::string &filePathPrefix) {
                return DictFileWritingUtils::flushBufferToFileWithSuffix(
                               filePathPrefix.c_str(), DictConstants::HEADER_FILE_EXTENSION, headerBuffer) &&
                       static_cast<const DictBuffers *>(this)->writeDictFiles(filePathPrefix);
            });
}

template <class DictBuffers, class DictConstants, class TerminalPositionLookupTable, class ProbabilityContent,
          class BigramDictContent, class ShortcutDictContent>
bool Ver4DictBuffersBase<DictBuffers, DictConstants, TerminalPositionLookupTable, ProbabilityContent,
                         BigramDictContent, ShortcutDictContent>::isKnownHeader(const MmappedBuffer
                                                                                        *const headerBuffer) {
    if (headerBuffer == nullptr) {
        return false;
    }
    const ReadOnlyByteArrayView headerBytes = headerBuffer->getReadOnlyByteArrayView();
    // Only the version is looked at. A true result does not mean that the rest of the header can
    // be read.
    return FormatUtils::detectFormatVersion(headerBytes.data(), static_cast<int>(headerBytes.size())) !=
           FormatUtils::UNKNOWN_VERSION;
}

}  // namespace vocabrix
