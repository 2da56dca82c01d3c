// Error kinds that a search node accumulates along its path, as one bit set. The weighting decides
// which step sets which bits; the queues, the scoring and the output read them through these
// predicates.
#pragma once

#include <cstdint>

namespace vocabrix {

class ErrorTypeUtils {
  public:
    using ErrorType = std::uint32_t;

    static constexpr ErrorType NOT_AN_ERROR = 0x0;
    static constexpr ErrorType MATCH_WITH_CASE_ERROR = 0x1;
    static constexpr ErrorType MATCH_WITH_ACCENT_ERROR = 0x2;
    static constexpr ErrorType MATCH_WITH_DIGRAPH = 0x4;
    // A skipped apostrophe or hyphen: characters users routinely leave out.
    static constexpr ErrorType INTENTIONAL_OMISSION = 0x8;
    static constexpr ErrorType EDIT_CORRECTION = 0x10;
    static constexpr ErrorType PROXIMITY_CORRECTION = 0x20;
    static constexpr ErrorType COMPLETION = 0x40;
    static constexpr ErrorType NEW_WORD = 0x80;

    static constexpr ErrorType ERRORS_TREATED_AS_AN_EXACT_MATCH =
            MATCH_WITH_CASE_ERROR | MATCH_WITH_ACCENT_ERROR | MATCH_WITH_DIGRAPH;
    static constexpr ErrorType ERRORS_TREATED_AS_AN_EXACT_MATCH_WITH_INTENTIONAL_OMISSION =
            ERRORS_TREATED_AS_AN_EXACT_MATCH | INTENTIONAL_OMISSION;

    ErrorTypeUtils() = delete;

    static bool isExactMatch(const ErrorType containedErrorTypes) {
        return (containedErrorTypes & ~ERRORS_TREATED_AS_AN_EXACT_MATCH) == 0;
    }

    static bool isExactMatchWithIntentionalOmission(const ErrorType containedErrorTypes) {
        return (containedErrorTypes & ~ERRORS_TREATED_AS_AN_EXACT_MATCH_WITH_INTENTIONAL_OMISSION) == 0;
    }

    static bool isEditCorrectionError(const ErrorType errorType) {
        return (errorType & EDIT_CORRECTION) != 0;
    }

    static bool isProximityCorrectionError(const ErrorType errorType) {
        return (errorType & PROXIMITY_CORRECTION) != 0;
    }

    static bool isCompletion(const ErrorType errorType) { return (errorType & COMPLETION) != 0; }
};

}  // namespace vocabrix
