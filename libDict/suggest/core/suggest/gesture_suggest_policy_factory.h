// Where a gesture suggest policy would come from. Nothing installs one, so gesture requests find
// an engine without policies (and get no results).
#pragma once

namespace vocabrix {

class SuggestPolicy;

class GestureSuggestPolicyFactory {
  public:
    GestureSuggestPolicyFactory() = delete;

    static const SuggestPolicy *getGestureSuggestPolicy() {
        if (sGestureSuggestFactoryMethod == nullptr) {
            return nullptr;
        }
        return sGestureSuggestFactoryMethod();
    }

  private:
    static const SuggestPolicy *(*sGestureSuggestFactoryMethod)();
};

}  // namespace vocabrix
