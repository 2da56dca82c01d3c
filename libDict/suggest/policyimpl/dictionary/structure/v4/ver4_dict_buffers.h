// Everything an open version-4 dictionary holds in memory: the shared buffer set over the two
// mapped files, with every buffer but the header's cut from the body's nine sections (layout in
// ver4_dict_constants.h). The only place that knows the directory layout.
//
// Ownership: every buffer of an opened set views the one body mapping (the header buffer the header
// mapping); nothing is copied.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/bigram_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/language_model_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/shortcut_dict_content.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/terminal_position_lookup_table.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/ver4_dict_buffers_base.h"

namespace vocabrix {

class Ver4DictBuffers
    : public Ver4DictBuffersBase<Ver4DictBuffers, Ver4DictConstants, TerminalPositionLookupTable,
                                 LanguageModelDictContent, BigramDictContent, ShortcutDictContent> {
  public:
    // dictPath is the header file's path without ".header" ("<dir>/<name>"). Maps "<dictPath>.body"
    // (updatable exactly when the header mapping is) and slices it into its nine sections. Empty when
    // the header mapping is empty or not a known header, the body cannot be mapped, its sections are
    // not exactly nine back to back filling the file, or the language-model section is too short for
    // its trie map.
    static Ver4DictBuffersPtr openVer4DictBuffers(const char *const dictPath,
                                                  std::unique_ptr<const MmappedBuffer> &&headerBuffer,
                                                  const FormatUtils::FORMAT_VERSION formatVersion);

    using Ver4DictBuffersBase::Ver4DictBuffersBase;

    // The nine body sections, in order.
    bool flushDictBuffers(FILE *const file) const;

  private:
    friend Ver4DictBuffersBase;
    class BodySections;

    static const std::vector<std::string> &getFileExtensions();
    // The body file "<prefix>.body", written and synced before it is closed.
    bool writeDictFiles(const std::string &filePathPrefix) const;
    // An opened language model is checked when the set is opened.
    bool areContentsValid() const { return true; }
};

}  // namespace vocabrix
