// Turns the terminal nodes of a finished search into scored, flagged results, with the shortcut
// targets of single words.
#pragma once

namespace vocabrix {

class BinaryDictionaryShortcutIterator;
class DicNode;
class DicTraverseSession;
class Scoring;
class SuggestionResults;

class SuggestionsOutputUtils {
  public:
    SuggestionsOutputUtils() = delete;

    // A multi-word suggestion may be force-committed only for inputs at least this long.
    static const int MIN_LEN_FOR_MULTI_WORD_AUTOCORRECT;

    static void outputSuggestions(const Scoring *scoringPolicy, DicTraverseSession *traverseSession,
                                  float languageWeight, SuggestionResults *outSuggestionResults);
    static void outputSuggestionsOfDicNode(const Scoring *scoringPolicy, DicTraverseSession *traverseSession,
                                           const DicNode *terminalDicNode, float languageWeight,
                                           bool boostExactMatches, bool forceCommitMultiWords,
                                           bool outputSecondWordFirstLetterInputIndex,
                                           SuggestionResults *outSuggestionResults);
    static int computeFirstWordConfidence(const DicNode *terminalDicNode);
    static void outputShortcuts(BinaryDictionaryShortcutIterator *shortcutIt, int finalScore,
                                bool sameAsTyped, SuggestionResults *outSuggestionResults);
};

}  // namespace vocabrix
