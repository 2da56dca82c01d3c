/*
 * Keeps one process-wide list of learned words behind a mutex, which each public call takes for
 * its whole length. Words are compared byte by byte, so "Cat" and "cat" are two entries.
 */
#include "Platform/UIKit/TextChecker.h"

#include <algorithm>
#include <mutex>

#include "Platform/Text/Text.h"

namespace ui {
namespace {

struct LearnedWords {
    std::mutex mutex;
    std::vector<std::string> words;
};

LearnedWords &learned() {
    static LearnedWords instance;
    return instance;
}

bool isWord(const std::string &word) {
    return !word.empty() && ns::isValidUtf8(word);
}

}  // namespace

void TextChecker::learnWord(const std::string &word) {
    if (!isWord(word)) {
        return;
    }
    LearnedWords &l = learned();
    std::lock_guard lock(l.mutex);
    // Learning a word again keeps its first place, so the list has no duplicates and keeps its
    // order.
    if (std::find(l.words.begin(), l.words.end(), word) == l.words.end()) {
        l.words.push_back(word);
    }
}

void TextChecker::unlearnWord(const std::string &word) {
    LearnedWords &l = learned();
    std::lock_guard lock(l.mutex);
    // An unknown word changes nothing; the words after a removed one move up in order.
    l.words.erase(std::remove(l.words.begin(), l.words.end(), word), l.words.end());
}

bool TextChecker::hasLearnedWord(const std::string &word) {
    LearnedWords &l = learned();
    std::lock_guard lock(l.mutex);
    return std::find(l.words.begin(), l.words.end(), word) != l.words.end();
}

std::vector<std::string> TextChecker::learnedWords() {
    LearnedWords &l = learned();
    std::lock_guard lock(l.mutex);
    // Returns a copy made under the lock, so later changes do not reach the caller.
    return l.words;
}

void TextChecker::resetLearnedWords() {
    LearnedWords &l = learned();
    std::lock_guard lock(l.mutex);
    l.words.clear();
}

}  // namespace ui
