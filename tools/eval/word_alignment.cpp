/*
 * Splits texts at blanks and aligns two word lists. The alignment fills a table of
 * common-subsequence lengths from the ends backwards, then walks it from the start, turning each
 * run without a match into a gap. It doesn't call the sentence tests itself: excusing a capital is
 * left to the caller's function.
 */
#include "tools/eval/word_alignment.h"

#include <algorithm>
#include <cctype>

namespace nuvaro_eval {

std::vector<std::string> spaceSeparated(const std::string &text) {
    std::vector<std::string> words;
    std::string word;
    // The added blank flushes the last word, so no separate push is needed after the loop.
    for (const char c : text + " ") {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

std::string joined(const std::vector<std::string> &words, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to; ++i) text += (i > from ? " " : "") + words[i];
    return text;
}

bool capitalAdded(const std::string &typed, const std::string &got) {
    return !typed.empty() && typed.size() == got.size() &&
           std::islower(static_cast<unsigned char>(typed[0])) &&
           got[0] == std::toupper(static_cast<unsigned char>(typed[0])) &&
           typed.compare(1, typed.npos, got, 1) == 0;
}

bool endsSentence(const std::string &word) {
    // For `end.")` this finds the '.'; a word of nothing but closing marks yields npos and ends no
    // sentence.
    const std::size_t last = word.find_last_not_of("\"')");
    return last != std::string::npos && (word[last] == '.' || word[last] == '?' || word[last] == '!');
}

bool startsSentence(const std::vector<std::string> &words, std::size_t i) {
    // i may equal words.size(), which asks about a word still to come.
    return i == 0 || (i <= words.size() && endsSentence(words[i - 1]));
}

WordAlignment alignWords(const std::vector<std::string> &typed, const std::vector<std::string> &got,
                         const std::function<bool(std::size_t)> &capitalExcused) {
    const std::size_t n = typed.size(), m = got.size();
    const auto same = [&](std::size_t i, std::size_t j) {
        return typed[i] == got[j] || (capitalAdded(typed[i], got[j]) && capitalExcused(i));
    };
    // longest[i][j]: the longest common subsequence of typed[i..] and got[j..].
    std::vector<std::vector<int>> longest(n + 1, std::vector<int>(m + 1, 0));
    // Backwards, because each cell reads row i + 1 and column j + 1; the extra row and column stay
    // 0.
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            longest[i][j] =
                    same(i, j) ? longest[i + 1][j + 1] + 1 : std::max(longest[i + 1][j], longest[i][j + 1]);
        }
    }
    const auto matches = [&](std::size_t i, std::size_t j) {
        return i < n && j < m && same(i, j) && longest[i][j] == longest[i + 1][j + 1] + 1;
    };
    WordAlignment alignment;
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (matches(i, j)) {
            alignment.capitals += typed[i] != got[j];
            ++i, ++j;
            continue;
        }
        const std::size_t typedFrom = i, gotFrom = j;
        while ((i < n || j < m) && !matches(i, j)) {
            // On a tie the host's word is skipped first: "alot" against "a lot" moves j to 2, then
            // i to 1, giving one gap {0, 1, 0, 2}.
            if (j < m && (i == n || longest[i][j + 1] >= longest[i + 1][j])) {
                ++j;
            } else {
                ++i;
            }
        }
        alignment.gaps.push_back({typedFrom, i, gotFrom, j});
    }
    return alignment;
}

}  // namespace nuvaro_eval
