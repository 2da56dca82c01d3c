/*
 * Turns the tab-separated lists and the header options into the entries of a DictionarySource, and
 * checks such a source before it is encoded. LineReader supplies the fields of each entry line
 * with its line number; the list readers decode and range-check the fields, then append a finished
 * entry. Header values share the same string and number parsers but report errors without a file
 * or line. headerAttributes and checkDictionarySource work later, on the assembled source, whether
 * or not these readers filled it.
 */
#include "tools/dictc/dictionary_source.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "libDict/defines.h"
#include "libDict/suggest/policyimpl/dictionary/header/header_policy.h"
#include "tools/dictc/code_point_text.h"

namespace vocabrix::dictc {

std::string CompileError::toString() const {
    // Without a file name a line number would mean nothing, so the line is ignored in that case.
    if (file.empty()) {
        return message;
    }
    if (line <= 0) {
        return file + ": " + message;
    }
    return file + ":" + std::to_string(line) + ": " + message;
}

namespace {

// Walks the lines of one input file, skipping blank lines and comments, and splits each into fields.
class LineReader {
  public:
    // Keeps a view and copies nothing: the text must outlive the reader and the fields that next
    // hands out.
    explicit LineReader(std::string_view text) : mText(text) {
        static constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
        // substr stops at the end of the text, so input shorter than three bytes is fine here.
        if (mText.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) {
            mText.remove_prefix(BYTE_ORDER_MARK.size());
        }
    }

    // Next line that holds an entry, split at TABs; false at the end of the text.
    bool next(std::vector<std::string_view> *fields) {
        while (!mText.empty()) {
            const std::size_t end = mText.find('\n');
            std::string_view line = mText.substr(0, end);
            // A last line without a line break is still returned; the view then becomes empty and
            // ends the loop on the next call.
            mText.remove_prefix(end == std::string_view::npos ? mText.size() : end + 1);
            // Skipped lines count too, so the number matches what an editor shows.
            ++mLineNumber;
            // Done before the empty test, so that a line holding just a CR counts as blank. One CR
            // is removed, not a run of them.
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            // Only a '#' in first position marks a comment. A line of spaces is not blank and is
            // handed on as an entry.
            if (line.empty() || line.front() == '#') {
                continue;
            }
            fields->clear();
            // Empty fields are kept: "a", TAB, TAB, "5" gives three fields with an empty middle
            // one, and a trailing TAB adds an empty last field.
            while (true) {
                const std::size_t tab = line.find('\t');
                fields->push_back(line.substr(0, tab));
                if (tab == std::string_view::npos) break;
                line.remove_prefix(tab + 1);
            }
            return true;
        }
        return false;
    }

    int lineNumber() const { return mLineNumber; }

  private:
    std::string_view mText;
    int mLineNumber = 0;
};

// Returns false in every case, so a caller can record the error and leave in one statement.
bool fail(const std::string &file, int line, std::string message, CompileError *error) {
    error->file = file;
    error->line = line;
    error->message = std::move(message);
    return false;
}

// Decimal digits only, at most `max`.
bool parseNumber(std::string_view field, int max, int *out) {
    // Ten digits are enough for 2147483647, and even 9999999999 fits in 64 bits, so the sum below
    // cannot overflow. Leading zeros count towards the ten.
    if (field.empty() || field.size() > 10) {
        return false;
    }
    std::int64_t value = 0;
    for (const char c : field) {
        // Signs, spaces and decimal points are refused here as well.
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    // On failure *out keeps its former value.
    if (value > max) {
        return false;
    }
    *out = static_cast<int>(value);
    return true;
}

std::string fieldCountMessage(std::size_t got, const char *expected) {
    return "expected " + std::string(expected) + " separated by tabs, found " + std::to_string(got) +
           (got == 1 ? " field" : " fields");
}

// word TAB target TAB probability, shared by the bigram and shortcut lists.
template <typename Entry>
bool readPairList(std::string_view text, const std::string &fileName, const char *layout,
                  const char *secondName, std::vector<int> Entry::*second, std::vector<Entry> *out,
                  CompileError *error) {
    LineReader reader(text);
    std::vector<std::string_view> fields;
    std::string message;
    while (reader.next(&fields)) {
        const int line = reader.lineNumber();
        if (fields.size() != 3) {
            return fail(fileName, line, fieldCountMessage(fields.size(), layout), error);
        }
        Entry entry;
        entry.line = line;
        if (!decodeStoredString(fields[0], "the word", WORD_CODE_POINT_LIMIT, &entry.word, &message)) {
            return fail(fileName, line, message, error);
        }
        // The member pointer picks the field to fill: nextWord for bigrams, target for shortcuts.
        if (!decodeStoredString(fields[1], secondName, WORD_CODE_POINT_LIMIT, &(entry.*second), &message)) {
            return fail(fileName, line, message, error);
        }
        if (!parseNumber(fields[2], MAX_LIST_PROBABILITY, &entry.probability)) {
            return fail(fileName, line,
                        "probability \"" + std::string(fields[2]) + "\" is not a number from 0 to 15", error);
        }
        // Reached only when all three fields passed, so no half-filled entry gets into the list.
        out->push_back(std::move(entry));
    }
    return true;
}

bool parseHeaderText(std::string_view text, const char *what, bool mayBeEmpty, std::vector<int> *out,
                     CompileError *error) {
    out->clear();
    // Has to return early, because decodeStoredString treats empty text as an error.
    if (text.empty() && mayBeEmpty) {
        return true;
    }
    std::string message;
    if (!decodeStoredString(text, what, MAX_HEADER_VALUE_LENGTH, out, &message)) {
        return fail("", 0, message, error);
    }
    return true;
}

}  // namespace

bool readWordList(std::string_view text, const std::string &fileName, std::vector<WordEntry> *out,
                  CompileError *error) {
    LineReader reader(text);
    std::vector<std::string_view> fields;
    std::string message;
    while (reader.next(&fields)) {
        const int line = reader.lineNumber();
        if (fields.size() != 2 && fields.size() != 3) {
            return fail(fileName, line,
                        fieldCountMessage(fields.size(), "word, probability and optional flags"), error);
        }
        WordEntry entry;
        entry.line = line;
        if (!decodeStoredString(fields[0], "the word", WORD_CODE_POINT_LIMIT, &entry.codePoints, &message)) {
            return fail(fileName, line, message, error);
        }
        if (!parseNumber(fields[1], MAX_WORD_PROBABILITY, &entry.probability)) {
            return fail(fileName, line,
                        "probability \"" + std::string(fields[1]) + "\" is not a number from 0 to 255",
                        error);
        }
        // An empty third field means the same as a missing one, so a line may end in a TAB after
        // the probability.
        if (fields.size() == 3 && !fields[2].empty()) {
            std::string_view flags = fields[2];
            // "not_a_word,blacklisted" sets both flags in two rounds. A trailing comma leaves an
            // empty flag for the next round, which is refused as unknown; repeating a flag changes
            // nothing.
            while (true) {
                const std::size_t comma = flags.find(',');
                const std::string_view flag = flags.substr(0, comma);
                if (flag == "not_a_word") {
                    entry.isNotAWord = true;
                } else if (flag == "blacklisted") {
                    entry.isBlacklisted = true;
                } else {
                    return fail(fileName, line,
                                "unknown flag \"" + std::string(flag) + "\" (known: not_a_word, blacklisted)",
                                error);
                }
                if (comma == std::string_view::npos) break;
                flags.remove_prefix(comma + 1);
            }
        }
        out->push_back(std::move(entry));
    }
    return true;
}

bool readBigramList(std::string_view text, const std::string &fileName, std::vector<BigramEntry> *out,
                    CompileError *error) {
    return readPairList(text, fileName, "word, next word and probability", "the next word",
                        &BigramEntry::nextWord, out, error);
}

bool readShortcutList(std::string_view text, const std::string &fileName, std::vector<ShortcutEntry> *out,
                      CompileError *error) {
    return readPairList(text, fileName, "word, target and probability", "the shortcut target",
                        &ShortcutEntry::target, out, error);
}

bool parseLocale(std::string_view text, std::vector<int> *out, CompileError *error) {
    return parseHeaderText(text, "the locale", false, out, error);
}

bool parseDescription(std::string_view text, std::vector<int> *out, CompileError *error) {
    return parseHeaderText(text, "the description", true, out, error);
}

bool parseDate(std::string_view text, int *out, CompileError *error) {
    if (!parseNumber(text, INT_MAX, out)) {
        return fail("", 0,
                    "the date \"" + std::string(text) + "\" is not a number of seconds from 0 to 2147483647",
                    error);
    }
    return true;
}

bool parseMultipleWordsDemotionRate(std::string_view text, std::optional<int> *out, CompileError *error) {
    // Parsed into a local first, so the optional is set only on success and a failure leaves it as
    // it was.
    int rate = 0;
    if (!parseNumber(text, INT_MAX, &rate)) {
        return fail("", 0,
                    "the multiple-words demotion rate \"" + std::string(text) +
                            "\" is not a number from 0 to 2147483647",
                    error);
    }
    *out = rate;
    return true;
}

std::map<std::vector<int>, std::vector<int>> headerAttributes(const DictionarySource &source) {
    // Widens each char to one int without decoding UTF-8, which is enough for decimal digits. The
    // locale and description are already code points and are stored directly.
    const auto ascii = [](const std::string &text) { return std::vector<int>(text.begin(), text.end()); };
    // The map sorts its keys by code point, so the order of iteration does not depend on the order
    // of the assignments below.
    std::map<std::vector<int>, std::vector<int>> attributes;
    attributes[ascii(HeaderPolicy::DATE_KEY)] = ascii(std::to_string(source.date));
    attributes[ascii(HeaderPolicy::LOCALE_KEY)] = source.locale;
    if (!source.description.empty()) attributes[ascii("description")] = source.description;
    if (source.multipleWordsDemotionRate) {
        attributes[ascii(HeaderPolicy::MULTIPLE_WORDS_DEMOTION_RATE_KEY)] =
                ascii(std::to_string(*source.multipleWordsDemotionRate));
    }
    return attributes;
}

namespace {

bool failWith(CompileError *error, const std::string &file, const int line, std::string message) {
    error->file = file;
    error->line = line;
    error->message = std::move(message);
    return false;
}

// A string the readers take back whole: the length limits they read with, and only code points that
// the one- and three-byte forms hold without meeting the terminator.
bool isStorable(const std::vector<int> &codePoints, const std::size_t minLength,
                const std::size_t maxLength) {
    if (codePoints.size() < minLength || codePoints.size() > maxLength) return false;
    // Negative values need their own test, because isControlCodePoint returns false for them.
    return std::none_of(codePoints.begin(), codePoints.end(),
                        [](const int c) { return c < 0 || c > 0x10FFFF || isControlCodePoint(c); });
}

}  // namespace

// Header values are checked first, then words, bigrams and shortcuts in list order. The first
// fault ends the check and is the one reported.
bool checkDictionarySource(const DictionarySource &source, CompileError *error) {
    if (!isStorable(source.locale, 1, MAX_HEADER_VALUE_LENGTH)) {
        return failWith(error, "", 0, "the locale must hold 1 to 256 characters and no control character");
    }
    if (!isStorable(source.description, 0, MAX_HEADER_VALUE_LENGTH)) {
        return failWith(error, "", 0,
                        "the description must hold at most 256 characters and no control character");
    }
    if (source.date < 0) return failWith(error, "", 0, "the date must not be negative");
    // An unset rate passes; testing for it first also keeps the dereference valid.
    if (source.multipleWordsDemotionRate && *source.multipleWordsDemotionRate < 0) {
        return failWith(error, "", 0, "the multiple-words demotion rate must not be negative");
    }
    for (const WordEntry &word : source.words) {
        if (!isStorable(word.codePoints, 1, WORD_CODE_POINT_LIMIT) || word.probability < 0 ||
            word.probability > MAX_WORD_PROBABILITY) {
            return failWith(error, source.wordsFile, word.line, "invalid word entry");
        }
    }
    // Only the probability is checked here. Both words must be listed words, and the loop above
    // has already checked the word list's strings.
    for (const BigramEntry &bigram : source.bigrams) {
        if (bigram.probability < 0 || bigram.probability > MAX_LIST_PROBABILITY) {
            return failWith(error, source.bigramsFile, bigram.line, "invalid bigram entry");
        }
    }
    // A target need not be a listed word, so its text is checked here in full. The word it belongs
    // to is not.
    for (const ShortcutEntry &shortcut : source.shortcuts) {
        if (!isStorable(shortcut.target, 1, WORD_CODE_POINT_LIMIT) || shortcut.probability < 0 ||
            shortcut.probability > MAX_LIST_PROBABILITY) {
            return failWith(error, source.shortcutsFile, shortcut.line, "invalid shortcut entry");
        }
    }
    return true;
}

}  // namespace vocabrix::dictc
