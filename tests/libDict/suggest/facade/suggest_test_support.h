// Test support for the end-to-end search tests: a fresh temporary directory, small format-2
// dictionaries compiled from word lists, a small QWERTY geometry, and an engine that types a word
// at the key centres, as the keyboard does.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "libDict/defines.h"
#include "libDict/suggest/core/dictionary/dictionary.h"
#include "libDict/suggest/core/layout/proximity_info.h"
#include "libDict/suggest/core/policy/dictionary_structure_with_buffer_policy.h"
#include "libDict/suggest/core/result/suggestion_results.h"
#include "libDict/suggest/core/session/dic_traverse_session.h"
#include "libDict/suggest/core/session/prev_words_info.h"
#include "libDict/suggest/core/suggest_options.h"
#include "libDict/suggest/policyimpl/dictionary/structure/dictionary_structure_with_buffer_policy_factory.h"
#include "tests/support/temp_dir.h"
#include "tools/dictc/code_point_text.h"
#include "tools/dictc/dictionary_source.h"
#include "tools/dictc/format2_writer.h"

namespace vocabrix::testing_support {

using TempDir = nuvaro_test::TempDir;

// An empty string gives an empty vector, which is how a request without a previous word reaches
// the engine.
inline std::vector<int> toCodePoints(const std::string &utf8) {
    std::vector<int> codePoints;
    dictc::decodeUtf8(utf8, &codePoints);
    return codePoints;
}

// The length comes from count alone, so the array needs no terminator. bestFirst() relies on this
// when it passes a queued word's pointer and code point count.
inline std::string toUtf8(const int *codePoints, const int count) {
    return dictc::encodeUtf8(std::vector<int>(codePoints, codePoints + count));
}

// Bigrams and shortcuts name their words by text, not by index into words. compileDictionary()
// copies the numbers as they are and does no range check of its own, so keeping to the ranges
// below is up to the test.
struct DictionaryContents {
    std::vector<std::pair<std::string, int>> words;                    // word, probability 0..255
    std::vector<std::tuple<std::string, std::string, int>> bigrams;    // word, next word, 0..15
    std::vector<std::tuple<std::string, std::string, int>> shortcuts;  // word, target, 0..15
    // Unlike the lists, this does not go through the DictionarySource: compileDictionary() patches
    // it into the finished bytes as a header attribute.
    bool germanUmlautDigraphs = false;
};

// Adds one header attribute to compiled format-2 bytes. Trie positions count from the first trie
// byte, so growing the header moves nothing else.
inline void addHeaderAttribute(std::vector<std::uint8_t> *bytes, const std::string &key,
                               const std::string &value) {
    // Key and value each end with the byte 0x1F, so key "K" with value "1" becomes the four bytes
    // 4B 1F 31 1F. Each char is stored as one byte, so both strings must be plain ASCII and must
    // not contain 0x1F themselves.
    std::vector<std::uint8_t> pair;
    for (const char c : key) pair.push_back(static_cast<std::uint8_t>(c));
    pair.push_back(0x1F);
    for (const char c : value) pair.push_back(static_cast<std::uint8_t>(c));
    pair.push_back(0x1F);
    // The attributes start after the 12 fixed bytes, so the new pair lands ahead of those already
    // there. The buffer must hold at least these 12 bytes, which is why this runs on compiled
    // output only.
    bytes->insert(bytes->begin() + 12, pair.begin(), pair.end());
    // Bytes 8 to 11 hold the header size, high byte first, and lie before the insertion point, so
    // they can still be read in place. The size must grow by the pair or the trie would be looked
    // for too early: 300 (00 00 01 2C) plus a 36-byte pair gives 336 (00 00 01 50). The casts come
    // before the shifts so that a byte of 0x80 or more does not shift into the sign bit of an int.
    uint32_t headerSize = (uint32_t((*bytes)[8]) << 24) | (uint32_t((*bytes)[9]) << 16) |
                          (uint32_t((*bytes)[10]) << 8) | uint32_t((*bytes)[11]);
    headerSize += static_cast<uint32_t>(pair.size());
    (*bytes)[8] = static_cast<std::uint8_t>(headerSize >> 24);
    (*bytes)[9] = static_cast<std::uint8_t>(headerSize >> 16);
    (*bytes)[10] = static_cast<std::uint8_t>(headerSize >> 8);
    (*bytes)[11] = static_cast<std::uint8_t>(headerSize);
}

// Compiles the contents into a format-2 file at `path`; empty string on failure.
inline bool compileDictionary(const DictionaryContents &contents, const std::string &path,
                              std::string *error = nullptr) {
    // Locale and date are constants, so neither the clock nor the machine's settings enter the
    // source.
    dictc::DictionarySource source;
    source.wordsFile = "words";
    source.locale = toCodePoints("en_US");
    source.date = 1;
    int line = 1;
    for (const auto &[word, probability] : contents.words) {
        dictc::WordEntry entry;
        entry.codePoints = toCodePoints(word);
        entry.probability = probability;
        entry.line = line++;
        source.words.push_back(entry);
    }
    for (const auto &[word, next, probability] : contents.bigrams) {
        dictc::BigramEntry entry;
        entry.word = toCodePoints(word);
        entry.nextWord = toCodePoints(next);
        entry.probability = probability;
        entry.line = line++;
        source.bigrams.push_back(entry);
    }
    for (const auto &[word, target, probability] : contents.shortcuts) {
        dictc::ShortcutEntry entry;
        entry.word = toCodePoints(word);
        entry.target = toCodePoints(target);
        entry.probability = probability;
        entry.line = line++;
        source.shortcuts.push_back(entry);
    }
    std::vector<std::uint8_t> bytes;
    dictc::CompileError compileError;
    // On failure nothing is written to path, and an earlier file there stays as it was. The error
    // text is set here only, so a failed file write returns false without touching it.
    if (!dictc::compileFormat2Dictionary(source, &bytes, &compileError)) {
        if (error != nullptr) *error = compileError.toString();
        return false;
    }
    // This has to follow compilation, because it edits the finished header, and precede the write.
    if (contents.germanUmlautDigraphs) {
        addHeaderAttribute(&bytes, "REQUIRES_GERMAN_UMLAUT_PROCESSING", "1");
    }
    // Truncation lets a test compile to the same path twice without leaving the tail of a longer
    // earlier file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A path that cannot be opened sets the stream's fail state, the write then does nothing, and
    // the conversion gives false.
    return static_cast<bool>(out);
}

// A small QWERTY keyboard: three letter rows of 32 x 40 keys, shifted by half a key per row, and a
// space bar below; a 32 x 16 proximity grid listing, per cell, the keys within one key width of the
// cell's centre, nearest first.
class QwertyKeyboard {
  public:
    // The sizes depend on each other: ten keys of 32 make the width of 320, and three letter rows
    // plus the space row, each 40 high, make the height of 160. With the grid below, a cell is 10
    // x 10.
    static constexpr int KEY_WIDTH = 32;
    static constexpr int KEY_HEIGHT = 40;
    static constexpr int WIDTH = 320;
    static constexpr int HEIGHT = 160;
    static constexpr int GRID_WIDTH = 32;
    static constexpr int GRID_HEIGHT = 16;

    // The keys have to be added first, since the grid, the sweet spots and the ProximityInfo are
    // all computed from the key arrays.
    QwertyKeyboard() {
        const char *const rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
        // The rows start at x = 0, 16 and 48, which puts the centre of 'a' at (32, 60) and that of
        // 'z' at (64, 100).
        const int rowOffsets[] = {0, KEY_WIDTH / 2, KEY_WIDTH * 3 / 2};
        for (int row = 0; row < 3; ++row) {
            const std::string letters = rows[row];
            for (size_t i = 0; i < letters.size(); ++i) {
                addKey(letters[i], rowOffsets[row] + static_cast<int>(i) * KEY_WIDTH, row * KEY_HEIGHT,
                       KEY_WIDTH);
            }
        }
        // The bar spans x = 80 to 240, centred on the keyboard, so its own centre is (160, 140).
        addKey(' ', 80, 3 * KEY_HEIGHT, 160);
        // Rounding up makes the cells cover the whole keyboard even if a size stops being a
        // multiple of the grid: (320 + 31) / 32 = 10.
        const int cellWidth = (WIDTH + GRID_WIDTH - 1) / GRID_WIDTH;
        const int cellHeight = (HEIGHT + GRID_HEIGHT - 1) / GRID_HEIGHT;
        // Each cell owns PROXIMITY_CODE_POINT_LIMIT consecutive slots, and those with no key to
        // list keep the 0 set here.
        std::vector<int> grid(GRID_WIDTH * GRID_HEIGHT * PROXIMITY_CODE_POINT_LIMIT, 0);
        for (int row = 0; row < GRID_HEIGHT; ++row) {
            for (int column = 0; column < GRID_WIDTH; ++column) {
                const float cx = static_cast<float>(column * cellWidth) + cellWidth / 2.0f;
                const float cy = static_cast<float>(row * cellHeight) + cellHeight / 2.0f;
                std::vector<std::pair<float, int>> near;
                for (size_t k = 0; k < mCodes.size(); ++k) {
                    // This measures to the key's rectangle, not its centre, and is 0 when the
                    // cell's centre lies within the key's span. For the first cell, centred at (5,
                    // 5), 'q' is at 0 and 'w' at 27, so both are listed; 'a' has dx 11 and dy 35,
                    // about 36.7, and is left out.
                    const float dx = std::max({static_cast<float>(mXs[k]) - cx, 0.0f,
                                               cx - static_cast<float>(mXs[k] + mWidths[k])});
                    const float dy = std::max({static_cast<float>(mYs[k]) - cy, 0.0f,
                                               cy - static_cast<float>(mYs[k] + mHeights[k])});
                    const float distance = std::sqrt(dx * dx + dy * dy);
                    if (distance < KEY_WIDTH) {
                        near.push_back({distance, mCodes[k]});
                    }
                }
                // A stable sort keeps keys at equal distances in the order they were added, so the
                // grid comes out the same with any standard library.
                std::stable_sort(near.begin(), near.end(),
                                 [](const auto &a, const auto &b) { return a.first < b.first; });
                // Cells are stored row by row: row 1, column 2 is cell 34.
                const int base = (row * GRID_WIDTH + column) * PROXIMITY_CODE_POINT_LIMIT;
                // The list is already sorted, so if a cell has more keys than slots the farthest
                // ones are dropped.
                for (size_t i = 0; i < near.size() && i < PROXIMITY_CODE_POINT_LIMIT; ++i) {
                    grid[static_cast<size_t>(base) + i] = near[i].second;
                }
            }
        }
        // Sweet spots sit at the key centres. The radius is 0.15 times the diagonal of a letter
        // key, about 7.7, and the space bar gets the same one because KEY_WIDTH is used instead of
        // its own width.
        std::vector<float> sweetXs, sweetYs, radii;
        for (size_t k = 0; k < mCodes.size(); ++k) {
            sweetXs.push_back(static_cast<float>(mXs[k]) + mWidths[k] / 2.0f);
            sweetYs.push_back(static_cast<float>(mYs[k]) + mHeights[k] / 2.0f);
            radii.push_back(0.15f *
                            std::hypot(static_cast<float>(KEY_WIDTH), static_cast<float>(KEY_HEIGHT)));
        }
        mProximityInfo = std::make_unique<ProximityInfo>(
                "en_US", WIDTH, HEIGHT, GRID_WIDTH, GRID_HEIGHT, KEY_WIDTH, KEY_HEIGHT, grid.data(),
                static_cast<int>(grid.size()), static_cast<int>(mCodes.size()), mXs.data(), mYs.data(),
                mWidths.data(), mHeights.data(), mCodes.data(), sweetXs.data(), sweetYs.data(), radii.data());
    }

    // The keyboard keeps ownership, so the pointer is good only while the keyboard lives.
    ProximityInfo *proximityInfo() const { return mProximityInfo.get(); }

    // The key centre of a code point (its lower-case key for A to Z); (-1, -1) when there is none.
    std::pair<int, int> centreOf(int codePoint) const {
        // Only ASCII capitals are folded; an accented letter finds no key and ends at (-1, -1).
        if (codePoint >= 'A' && codePoint <= 'Z') codePoint += 'a' - 'A';
        for (size_t k = 0; k < mCodes.size(); ++k) {
            if (mCodes[k] == codePoint) {
                return {mXs[k] + mWidths[k] / 2, mYs[k] + mHeights[k] / 2};
            }
        }
        return {-1, -1};
    }

  private:
    // Pushes to all five arrays together, which keeps index k meaning the same key in each. A key
    // added any other way would break the grid and centreOf().
    void addKey(const int code, const int x, const int y, const int width) {
        mCodes.push_back(code);
        mXs.push_back(x);
        mYs.push_back(y);
        mWidths.push_back(width);
        mHeights.push_back(KEY_HEIGHT);
    }

    std::vector<int> mCodes, mXs, mYs, mWidths, mHeights;
    std::unique_ptr<ProximityInfo> mProximityInfo;
};

// Holds its own copy of the text, so it stays usable after the SuggestionResults it came from is
// gone.
struct Result {
    std::string word;
    int score;
    int type;
};

// One dictionary with its traverse session, answering requests as the keyboard makes them.
class Engine {
  public:
    static constexpr int MAX_RESULTS = 18;

    // path may name nothing usable: the dictionary then has no structure.
    explicit Engine(const std::string &path, bool largeCache = false)
        : mDictionary(DictionaryStructureWithBufferPolicyFactory::newPolicyForExistingDictFile(
                  path.c_str(), 0, fileSize(path), false)),
          mSession(largeCache) {}

    // An engine over a structure made by the caller (an updatable one, say).
    explicit Engine(std::unique_ptr<DictionaryStructureWithBufferPolicy> structure, bool largeCache = false)
        : mDictionary(std::move(structure)), mSession(largeCache) {}

    // The constructor reports nothing about an unusable path, so a test that may pass one asks
    // here.
    bool hasStructure() const { return mDictionary.getDictionaryStructurePolicy() != nullptr; }
    Dictionary &dictionary() { return mDictionary; }
    DicTraverseSession &session() { return mSession; }

    // Types `typed` at the key centres after the previous word `prev` (empty: none) and returns the
    // results best first.
    std::vector<Result> suggest(const std::string &typed, const std::string &prev = "",
                                std::vector<int> options = {0, 0, 0, 0}) {
        // Successive calls share the engine's own session, as successive requests from one
        // keyboard do.
        return suggestInSession(&mSession, typed, prev, std::move(options));
    }

    // The same request made through another traverse session (one that served another dictionary).
    std::vector<Result> suggestInSession(DicTraverseSession *const session, const std::string &typed,
                                         const std::string &prev = "",
                                         std::vector<int> options = {0, 0, 0, 0}) {
        // The coordinate, time and pointer arrays run in step with codePoints. Typing "hi" gives x
        // = 192, 240 and y = 60, 20. A character without a key stays in the input with the
        // position (-1, -1).
        std::vector<int> codePoints = toCodePoints(typed);
        std::vector<int> xs, ys, times, pointerIds;
        for (const int codePoint : codePoints) {
            const auto [x, y] = mKeyboard.centreOf(codePoint);
            xs.push_back(x);
            ys.push_back(y);
            times.push_back(0);
            pointerIds.push_back(0);
        }
        // A named local, not a temporary, so the pointer given to prevWordsInfo stays valid until
        // the request returns.
        const std::vector<int> prevCodePoints = toCodePoints(prev);
        const PrevWordsInfo prevWordsInfo(prevCodePoints.data(), static_cast<int>(prevCodePoints.size()),
                                          false);
        const SuggestOptions suggestOptions(options.data(), static_cast<int>(options.size()));
        SuggestionResults results(MAX_RESULTS);
        mDictionary.getSuggestions(mKeyboard.proximityInfo(), session, xs.data(), ys.data(), times.data(),
                                   pointerIds.data(), codePoints.data(), static_cast<int>(codePoints.size()),
                                   &prevWordsInfo, &suggestOptions, -1.0f, &results);
        return bestFirst(results);
    }

    // Needs neither keyboard nor session, since nothing has been typed: the results follow from
    // the previous word, or from the start of a sentence, alone.
    std::vector<Result> predict(const std::string &prev, bool beginningOfSentence = false) {
        const std::vector<int> prevCodePoints = toCodePoints(prev);
        const PrevWordsInfo prevWordsInfo(prevCodePoints.data(), static_cast<int>(prevCodePoints.size()),
                                          beginningOfSentence);
        SuggestionResults results(MAX_RESULTS);
        mDictionary.getPredictions(&prevWordsInfo, &results);
        return bestFirst(results);
    }

    // Works on its own queue object, so results is left intact. The queue hands out its weakest
    // entry first, hence the reversal: scores popped as 10, 20, 30 come back as 30, 20, 10.
    static std::vector<Result> bestFirst(const SuggestionResults &results) {
        std::vector<Result> out;
        auto queue = results.getSuggestedWords();
        while (!queue.empty()) {
            // The word must be copied before pop(), which destroys the entry that top() refers to.
            out.push_back({toUtf8(queue.top().getCodePoint(), queue.top().getCodePointCount()),
                           queue.top().getScore(), queue.top().getType()});
            queue.pop();
        }
        std::reverse(out.begin(), out.end());
        return out;
    }

    // The error_code overload turns a missing file into size 0 instead of an exception, so the
    // constructor can go on and end up without a structure. The cap keeps a huge size from turning
    // negative in the int.
    static int fileSize(const std::string &path) {
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        return error ? 0 : static_cast<int>(std::min<std::uintmax_t>(size, INT_MAX));
    }

  private:
    // Members are destroyed in reverse order, so the session goes first, while the dictionary and
    // keyboard it worked with still exist.
    QwertyKeyboard mKeyboard;
    Dictionary mDictionary;
    DicTraverseSession mSession;
};

// Keeps the order and any duplicates, so an index here equals the rank in the results.
inline std::vector<std::string> wordsOf(const std::vector<Result> &results) {
    std::vector<std::string> words;
    for (const Result &result : results) words.push_back(result.word);
    return words;
}

// Position of `word` in the results, or -1.
inline int rankOf(const std::vector<Result> &results, const std::string &word) {
    // The comparison is exact, including case, and the first match wins; with results from the
    // engine, 0 is the best place.
    for (size_t i = 0; i < results.size(); ++i) {
        if (results[i].word == word) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace vocabrix::testing_support
