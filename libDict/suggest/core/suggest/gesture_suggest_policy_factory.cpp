/*
 * Defines the factory's method pointer, null until something assigns it.
 */
#include "libDict/suggest/core/suggest/gesture_suggest_policy_factory.h"

namespace vocabrix {

const SuggestPolicy *(*GestureSuggestPolicyFactory::sGestureSuggestFactoryMethod)() = nullptr;

}  // namespace vocabrix
