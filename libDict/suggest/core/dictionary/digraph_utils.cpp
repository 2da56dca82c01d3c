/*
 * Answers which two letters a composite letter may be typed as, from a small constant table. There
 * are two ways in: one consults the dictionary header to decide whether digraphs apply at all, and
 * the other searches the used types without a header. Both end in the same table search, which
 * compares lower-case composites. Returned entries point into static storage, so callers neither
 * free nor change them.
 */
#include "libDict/suggest/core/dictionary/digraph_utils.h"

#include "libDict/defines.h"
#include "libDict/suggest/core/policy/dictionary_header_structure_policy.h"
#include "libDict/utils/char_utils.h"

namespace vocabrix {

// Composites must be stored in lower case, because the search lower-cases its argument before
// comparing; a capital entered here would not be found.
const DigraphUtils::digraph_t DigraphUtils::GERMAN_UMLAUT_DIGRAPHS[GERMAN_UMLAUT_DIGRAPH_COUNT] = {
        {'a', 'e', 0x00E4},  // a with diaeresis
        {'o', 'e', 0x00F6},  // o with diaeresis
        {'u', 'e', 0x00FC},  // u with diaeresis
};

// A new digraph type has to be listed here as well as in
// getAllDigraphsForDigraphTypeAndReturnSize, or the lookups without a header will miss it.
const DigraphUtils::DigraphType DigraphUtils::USED_DIGRAPH_TYPES[USED_DIGRAPH_TYPE_COUNT] = {
        DIGRAPH_TYPE_GERMAN_UMLAUT,
};

// A dictionary that does not ask for digraphs maps to DIGRAPH_TYPE_NONE, whose table is empty, so
// the answer is false for any code point.
bool DigraphUtils::hasDigraphForCodePoint(const DictionaryHeaderStructurePolicy *const header,
                                          const int compositeGlyphCodePoint) {
    return getDigraphForDigraphTypeAndCodePoint(getDigraphTypeForDictionary(header),
                                                compositeGlyphCodePoint) != nullptr;
}

DigraphUtils::DigraphType DigraphUtils::getDigraphTypeForDictionary(
        const DictionaryHeaderStructurePolicy *const header) {
    if (header && header->requiresGermanUmlautProcessing()) {
        return DIGRAPH_TYPE_GERMAN_UMLAUT;
    }
    return DIGRAPH_TYPE_NONE;
}

const DigraphUtils::digraph_t *DigraphUtils::getDigraphForDigraphTypeAndCodePoint(
        const DigraphType digraphType, const int compositeGlyphCodePoint) {
    // A capital umlaut finds its small composite.
    const int compositeGlyphLowerCodePoint = CharUtils::toLowerCase(compositeGlyphCodePoint);
    const digraph_t *digraphs = nullptr;
    // For a type without a table the size is 0 and digraphs stays null, so the loop does not run
    // and the null pointer is not read.
    const int digraphsSize = getAllDigraphsForDigraphTypeAndReturnSize(digraphType, &digraphs);
    for (int i = 0; i < digraphsSize; ++i) {
        // For example, 0x00C4 is lower-cased to 0x00E4 and finds the first entry, with the letters
        // a and e.
        if (digraphs[i].compositeGlyph == compositeGlyphLowerCodePoint) {
            return &digraphs[i];
        }
    }
    return nullptr;
}

// For 0x00E4, index 1 gives 'a' and index 2 gives 'e'. A capital composite gives the same
// lower-case letters. No header is consulted, so whether the dictionary uses digraphs has to be
// settled beforehand with hasDigraphForCodePoint.
int DigraphUtils::getDigraphCodePointForIndex(const int compositeGlyphCodePoint,
                                              const DigraphCodePointIndex digraphCodePointIndex) {
    if (digraphCodePointIndex == NOT_A_DIGRAPH_INDEX) {
        return NO_CODE_POINT;
    }
    const digraph_t *const digraph = getDigraphForCodePoint(compositeGlyphCodePoint);
    if (!digraph) {
        return NO_CODE_POINT;
    }
    switch (digraphCodePointIndex) {
        case FIRST_DIGRAPH_CODEPOINT:
            return digraph->first;
        case SECOND_DIGRAPH_CODEPOINT:
            return digraph->second;
        default:
            return NO_CODE_POINT;
    }
}

// The first type in the list that knows the code point wins, so the order of USED_DIGRAPH_TYPES
// would matter if two types shared a composite.
const DigraphUtils::digraph_t *DigraphUtils::getDigraphForCodePoint(const int compositeGlyphCodePoint) {
    for (int i = 0; i < USED_DIGRAPH_TYPE_COUNT; ++i) {
        const digraph_t *const digraph =
                getDigraphForDigraphTypeAndCodePoint(USED_DIGRAPH_TYPES[i], compositeGlyphCodePoint);
        if (digraph) {
            return digraph;
        }
    }
    return nullptr;
}

int DigraphUtils::getAllDigraphsForDigraphTypeAndReturnSize(const DigraphType digraphType,
                                                            const digraph_t **const digraphs) {
    if (digraphType == DIGRAPH_TYPE_GERMAN_UMLAUT) {
        // The output pointer is optional; a caller that passes null still gets the size.
        if (digraphs) {
            *digraphs = GERMAN_UMLAUT_DIGRAPHS;
        }
        return GERMAN_UMLAUT_DIGRAPH_COUNT;
    }
    return 0;
}

}  // namespace vocabrix
