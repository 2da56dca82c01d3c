#pragma once

// The spell checker's word list, as far as the keyboard uses it: words taught to it ("learned") are kept
// in memory for the life of the process and shared by every caller; nothing is written anywhere, and no
// spelling is checked. A word is any valid UTF-8 text that is not empty; others are ignored. Any thread.

#include <string>
#include <vector>

namespace ui {

class TextChecker {
  public:
    static void learnWord(const std::string &word);
    static void unlearnWord(const std::string &word);
    static bool hasLearnedWord(const std::string &word);
    // In the order first learned.
    static std::vector<std::string> learnedWords();
    // Forgets every learned word: a fresh start for a test.
    static void resetLearnedWords();
};

}  // namespace ui
