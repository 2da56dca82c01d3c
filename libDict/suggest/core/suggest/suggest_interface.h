// A search engine: answers one request over a bound traverse session.
#pragma once

namespace vocabrix {

class ProximityInfo;
class SuggestionResults;

class SuggestInterface {
  public:
    // traverseSession is a DicTraverseSession already bound to the request.
    virtual void getSuggestions(ProximityInfo *pInfo, void *traverseSession, int *inputXs, int *inputYs,
                                int *times, int *pointerIds, int *inputCodePoints, int inputSize,
                                float languageWeight, SuggestionResults *outSuggestionResults) const = 0;
    SuggestInterface() = default;
    virtual ~SuggestInterface() = default;
    SuggestInterface(const SuggestInterface &) = delete;
    SuggestInterface &operator=(const SuggestInterface &) = delete;
};

}  // namespace vocabrix
