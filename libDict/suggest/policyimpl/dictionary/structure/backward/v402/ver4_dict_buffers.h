// Everything an open format-402 dictionary holds in memory: the shared buffer set over the mapped
// header and trie files, with each content mapping its own files. The only place that knows the
// directory layout (ver4_dict_constants.h).
//
// Mappings are private: edits reach the files only through a flush, which writes a new directory.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/bigram_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/probability_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/shortcut_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/terminal_position_lookup_table.h"
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_dict_buffers_base.h"

namespace vocabrix::backward::v402 {

class Ver4DictBuffers
    : public Ver4DictBuffersBase<Ver4DictBuffers, Ver4DictConstants, TerminalPositionLookupTable,
                                 ProbabilityDictContent, BigramDictContent, ShortcutDictContent> {
  public:
    // dictPath is the header file's path without ".header" ("<dir>/<name>"). Maps the other nine
    // files beside it, updatable exactly when the header mapping is. Empty for an empty header
    // mapping or one that is not a known header; otherwise the set, which the caller must still
    // put to isValid().
    static Ver4DictBuffersPtr openVer4DictBuffers(const char *const dictPath,
                                                  std::unique_ptr<const MmappedBuffer> &&headerBuffer,
                                                  const FormatUtils::FORMAT_VERSION formatVersion);

    using Ver4DictBuffersBase::Ver4DictBuffersBase;

  private:
    friend Ver4DictBuffersBase;
    class DirectoryFiles;

    static const std::vector<std::string> &getFileExtensions();
    // The nine files other than the header, with the path prefix "<dir>/<name>".
    bool writeDictFiles(const std::string &filePathPrefix) const;
    // Every content's files were mapped, and the probability records are whole.
    bool areContentsValid() const;
};

}  // namespace vocabrix::backward::v402
