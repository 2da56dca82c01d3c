// Root of the format-402 contents: everything the dictionary stores per word apart from the trie.
#pragma once

namespace vocabrix::backward::v402 {

class DictContent {
  public:
    virtual ~DictContent() {}
    // Whether the content's files could be mapped (a new, empty content is always valid).
    virtual bool isValid() const = 0;

  protected:
    DictContent() {}

  private:
    DictContent(const DictContent &) = delete;
    DictContent &operator=(const DictContent &) = delete;
};

}  // namespace vocabrix::backward::v402
