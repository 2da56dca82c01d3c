// The word separators: the process-wide list `newWordTriggers` that the current-word cut of the suggestion
// controller searches, 40 built-in one-character strings followed by the recently used emojis, so that an
// emoji just used ends the word before it like a punctuation mark.
//
// The list always begins with the 40 built-in entries ("$" stands twice); the emoji keyboard replaces what
// follows them after each emoji tap with the recents as stored. The emoji keyboard writes it on the main
// thread while the word cut reads it on a background queue: every read takes a whole copy under the lock,
// so a reader sees the list before a change or after it, never a mix.
//
// A few characters end a word in the cut without being entries of the list (`kBeyondTheList`), so the list
// keeps the shape that the emoji keyboard relies on when it cuts the list back to its built-in entries.
#pragma once

#include <array>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace nuvaro {

class NewWordTriggers {
  public:
    static constexpr std::size_t kBuiltInCount = 40;
    // The built-in separators, in order: every entry is one UTF-16 unit.
    static const std::array<std::string_view, kBuiltInCount> kBuiltIn;
    // What ends a word as the entries do, without being one: the line feed, the carriage return and the tab
    // (a word never runs on into the next line), and the Arabic question mark, semicolon, comma and percent
    // sign, which act like "?", ";", "," and "%". Every one is one UTF-16 unit.
    static const std::array<std::string_view, 7> kBeyondTheList;

    NewWordTriggers();

    // A copy of the whole list.
    std::vector<std::string> snapshot() const;
    // Cuts the list back to the built-in entries, then appends `recents` in their order.
    void replaceRecents(const std::vector<std::string> &recents);

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> list_;
};

// The process-wide list, made with the built-in entries on first use.
NewWordTriggers &newWordTriggers();

}  // namespace nuvaro
