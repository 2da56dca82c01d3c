/*
 * Compiles the members of the shared bigram content for the version-4 traits in this unit.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/v4/content/bigram_dict_content.h"

#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/bigram_dict_content_base_impl.h"

namespace vocabrix {

template class BigramDictContentBase<BigramDictContentTraits>;

}  // namespace vocabrix
