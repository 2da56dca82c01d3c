/*
 * Holds the separator strings and one mutex-guarded list of them, which starts as the built-in
 * entries and from then on changes only behind them.
 */
#include "emojis/NewWordTriggers.h"

namespace nuvaro {

// An initializer short of `kBuiltInCount` would still compile and leave empty strings at the end.
const std::array<std::string_view, NewWordTriggers::kBuiltInCount> NewWordTriggers::kBuiltIn = {
        " ",      ".",      ",", "?",      "/",      "!",      ";", ":", "-",      "\"",      // 1-10
        "(",      ")",      "#", "@",      "$",      "+",      "_", "<", ">",      "&",       // 11-20
        "[",      "]",      "{", "}",      "|",      "\\",     "*", "^", "\u00D7", "$",       // 21-30
        "\u20AC", "\u00A5", "=", "\u20B9", "\u00F7", "\u2022", "'", "%", "~",      "\u00A3",  // 31-40
};

const std::array<std::string_view, 7> NewWordTriggers::kBeyondTheList = {
        "\n", "\r", "\t", "\u061F", "\u061B", "\u060C", "\u066A",
};

NewWordTriggers::NewWordTriggers() : list_(kBuiltIn.begin(), kBuiltIn.end()) {}

std::vector<std::string> NewWordTriggers::snapshot() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // The copy is complete before `lock` is released.
    return list_;
}

void NewWordTriggers::replaceRecents(const std::vector<std::string> &recents) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The list is never shorter than 40, so this only cuts: 43 entries drop to 40, and old recents
    // don't pile up.
    list_.resize(kBuiltInCount);
    list_.insert(list_.end(), recents.begin(), recents.end());
}

NewWordTriggers &newWordTriggers() {
    // Never destroyed: a background word cut may still read it while the process ends.
    static auto *list = new NewWordTriggers;
    return *list;
}

}  // namespace nuvaro
