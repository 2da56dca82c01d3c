// The one place where a dictionary on disk, or a new empty one in memory, becomes a structure
// object: a single file must hold format 2 (read-only); a directory holds an updatable dictionary
// of version 4 (formats 399 and 403) or format 402. Every failure gives an empty pointer and
// nothing else.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "libDict/suggest/core/policy/dictionary_structure_with_buffer_policy.h"
#include "libDict/suggest/policyimpl/dictionary/utils/format_utils.h"

namespace vocabrix {

class MmappedBuffer;

class DictionaryStructureWithBufferPolicyFactory {
  public:
    using DictionaryHeaderAttributes = std::map<std::vector<int>, std::vector<int>>;
    // Header file paths longer than this are refused rather than cut, since a cut path could name
    // another file.
    static constexpr int MAX_HEADER_FILE_PATH_LENGTH = 1024;

    DictionaryStructureWithBufferPolicyFactory() = delete;

    // A directory opens as an updatable dictionary; a file (never updatable) as format 2 from the
    // `size` bytes at `offset`.
    static std::unique_ptr<DictionaryStructureWithBufferPolicy> newPolicyForExistingDictFile(
            const char *path, int bufOffset, int size, bool isUpdatable);

    // A new empty updatable dictionary in memory; attributes may be null.
    static std::unique_ptr<DictionaryStructureWithBufferPolicy> newPolicyForOnMemoryDict(
            int formatVersion, const std::vector<int> &locale,
            const DictionaryHeaderAttributes *attributeMap);

    // Writes "<dir>/<basename of dir>.header" cut to outHeaderFileBufSize; returns the length the
    // full path has (so a result of outHeaderFileBufSize or more means the path was cut).
    static int getHeaderFilePathInDictDir(const char *dirPath, int outHeaderFileBufSize,
                                          char *outHeaderFilePath);

  private:
    static std::unique_ptr<DictionaryStructureWithBufferPolicy> newPolicyForDirectoryDict(const char *path,
                                                                                          bool isUpdatable);
    static std::unique_ptr<DictionaryStructureWithBufferPolicy> newPolicyForFileDict(const char *path,
                                                                                     int bufOffset, int size);
    static std::unique_ptr<DictionaryStructureWithBufferPolicy> newPolicyForV4Dict(
            const char *headerFilePath, FormatUtils::FORMAT_VERSION formatVersion,
            std::unique_ptr<const MmappedBuffer> &&mmappedBuffer);
    static std::unique_ptr<DictionaryStructureWithBufferPolicy> newPolicyForOnMemoryV4Dict(
            FormatUtils::FORMAT_VERSION formatVersion, const std::vector<int> &locale,
            const DictionaryHeaderAttributes *attributeMap);
};

}  // namespace vocabrix
