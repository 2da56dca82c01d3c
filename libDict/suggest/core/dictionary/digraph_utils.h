// Digraphs: letters that a dictionary spells as one code point but users type as two (the German
// umlauts typed as ae, oe, ue). The search lets such a code point consume two touches.
#pragma once

namespace vocabrix {

class DictionaryHeaderStructurePolicy;

class DigraphUtils {
  public:
    struct digraph_t {
        int first;
        int second;
        int compositeGlyph;
    };

    enum DigraphType {
        DIGRAPH_TYPE_NONE = 0,
        DIGRAPH_TYPE_GERMAN_UMLAUT = 1,
    };

    // Which letter of its digraph a search node stands for.
    enum DigraphCodePointIndex {
        NOT_A_DIGRAPH_INDEX = 0,
        FIRST_DIGRAPH_CODEPOINT = 1,
        SECOND_DIGRAPH_CODEPOINT = 2,
    };

    static constexpr int GERMAN_UMLAUT_DIGRAPH_COUNT = 3;
    static const digraph_t GERMAN_UMLAUT_DIGRAPHS[GERMAN_UMLAUT_DIGRAPH_COUNT];
    // Searched, in order, when no dictionary header is at hand.
    static constexpr int USED_DIGRAPH_TYPE_COUNT = 1;
    static const DigraphType USED_DIGRAPH_TYPES[USED_DIGRAPH_TYPE_COUNT];

    DigraphUtils() = delete;

    // Whether the dictionary lets compositeGlyphCodePoint (in either case) be typed as its digraph.
    static bool hasDigraphForCodePoint(const DictionaryHeaderStructurePolicy *const header,
                                       const int compositeGlyphCodePoint);

    // German umlaut digraphs when the header asks for them (a null header asks for nothing).
    static DigraphType getDigraphTypeForDictionary(const DictionaryHeaderStructurePolicy *const header);

    // The table entry of that type whose composite is compositeGlyphCodePoint lower-cased, or null.
    static const digraph_t *getDigraphForDigraphTypeAndCodePoint(const DigraphType digraphType,
                                                                 const int compositeGlyphCodePoint);

    // The first or second letter of the composite's digraph; NO_CODE_POINT when the index is not 1
    // or 2 or the code point has no digraph.
    static int getDigraphCodePointForIndex(const int compositeGlyphCodePoint,
                                           const DigraphCodePointIndex digraphCodePointIndex);

    // Looks through USED_DIGRAPH_TYPES without consulting a dictionary.
    static const digraph_t *getDigraphForCodePoint(const int compositeGlyphCodePoint);

    // Stores the type's table through digraphs and returns its size; 0 (nothing stored) when the type
    // has none.
    static int getAllDigraphsForDigraphTypeAndReturnSize(const DigraphType digraphType,
                                                         const digraph_t **const digraphs);
};

}  // namespace vocabrix
