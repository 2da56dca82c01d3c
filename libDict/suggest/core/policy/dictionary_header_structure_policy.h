// What the search and the facade may ask of a dictionary's header, whatever the dictionary's format.
#pragma once

#include <map>
#include <vector>

namespace vocabrix {

// Implemented by HeaderPolicy. Every structure owns exactly one header and hands out a pointer to it
// through DictionaryStructureWithBufferPolicy::getHeaderStructurePolicy(); the pointer lives as long
// as the structure. Read-only after construction.
class DictionaryHeaderStructurePolicy {
  public:
    // Attribute keys and values as code points, ordered by key (the order in which headers are written).
    using AttributeMap = std::map<std::vector<int>, std::vector<int>>;

    virtual ~DictionaryHeaderStructurePolicy() {}

    virtual int getFormatVersionNumber() const = 0;
    // Size of the header in bytes.
    virtual int getSize() const = 0;
    virtual const AttributeMap *getAttributeMap() const = 0;
    virtual bool requiresGermanUmlautProcessing() const = 0;
    virtual float getMultiWordCostMultiplier() const = 0;
    // Copies the value of `key` as 0-terminated code points into outValue (at most outValueSize ints,
    // terminator included); "?" when the key is absent.
    virtual void readHeaderValueOrQuestionMark(const char *const key, int *outValue,
                                               int outValueSize) const = 0;
    virtual bool shouldBoostExactMatches() const = 0;
    virtual const std::vector<int> *getLocale() const = 0;
    virtual bool supportsBeginningOfSentence() const = 0;

  protected:
    DictionaryHeaderStructurePolicy() {}
};

}  // namespace vocabrix
