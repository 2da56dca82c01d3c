/*
 * Instantiates the shared bigram content for the format-402 traits, using the impl header's member
 * definitions.
 */
#include "libDict/suggest/policyimpl/dictionary/structure/backward/v402/content/bigram_dict_content.h"

#include "libDict/suggest/policyimpl/dictionary/structure/ver4_common/bigram_dict_content_base_impl.h"

namespace vocabrix {

template class BigramDictContentBase<backward::v402::BigramDictContentTraits>;

}  // namespace vocabrix
