/*
 * Turns a parsed word list with its bigrams and shortcuts into a dictionary directory on disk.
 * Validation runs first, because it also fills the word index and the shortcut lists that building
 * reads. Building then drives the engine inside a staging directory beside the destination while
 * the engine's clock is pinned. Last, the file modes are set and the finished directory is renamed
 * into place. Each step returns false to stop the chain, and the staging directory's destructor
 * clears up on every way out.
 */
#include "tools/dictc/version4_writer.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

#include "libDict/defines.h"
#include "libDict/suggest/core/dictionary/property/bigram_property.h"
#include "libDict/suggest/core/dictionary/property/unigram_property.h"
#include "libDict/suggest/core/session/prev_words_info.h"
#include "libDict/suggest/policyimpl/dictionary/header/header_policy.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_dict_buffers.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_dict_constants.h"
#include "libDict/suggest/policyimpl/dictionary/structure/v4/ver4_patricia_trie_policy.h"
#include "libDict/suggest/policyimpl/dictionary/utils/dict_file_writing_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/format_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/mmapped_buffer.h"
#include "libDict/utils/time_keeper.h"
#include "tools/dictc/code_point_text.h"
#include "tools/dictc/file_io.h"

namespace vocabrix::dictc {

namespace {

// The execute bits let other users enter the directory and open the files by name; the files
// themselves need only read permission.
constexpr mode_t PUBLISHED_DIR_MODE = 0755;
constexpr mode_t PUBLISHED_FILE_MODE = 0644;

// The engine's clock reads `date` while the object lives; afterwards it follows the system clock again.
class PinnedClock {
  public:
    // The pinned time is state of the whole process, so two of these must not overlap: the first
    // to be destroyed would release the clock for both.
    explicit PinnedClock(int date) { TimeKeeper::startTestModeWithForceCurrentTime(date); }
    ~PinnedClock() {
        TimeKeeper::stopTestMode();
        TimeKeeper::setCurrentTime();
    }
    // A copy's destructor would release the clock while the original still relies on it.
    PinnedClock(const PinnedClock &) = delete;
    PinnedClock &operator=(const PinnedClock &) = delete;
};

// A directory made by mkdtemp, removed with everything in it unless released.
class StagingDir {
  public:
    // mkdtemp replaces the six X's in place, so `pattern` holds the real path afterwards: parent
    // "out" and name "en" give "out/.en.dictc-" plus six characters. Staging under the
    // destination's own parent keeps the later renames within one directory tree. On failure the
    // path stays empty, which the caller must check.
    StagingDir(const std::string &parent, const std::string &name) {
        std::string pattern = parent + "/." + name + ".dictc-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) mPath = pattern;
    }
    // The error_code overload reports failure without throwing, as a destructor must. An empty
    // path means that creation failed or release() was called, and nothing is removed.
    ~StagingDir() {
        if (!mPath.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(mPath, ignored);
        }
    }
    // Two owners of one path would delete the directory while the other still uses it.
    StagingDir(const StagingDir &) = delete;
    StagingDir &operator=(const StagingDir &) = delete;

    const std::string &path() const { return mPath; }
    // Keeps the directory: it holds something that must not be deleted.
    void release() { mPath.clear(); }

  private:
    std::string mPath;
};

// Whether `path` is a directory (not a link) holding nothing but the two files of the dictionary
// `name`: the only kind of existing output this writer may replace.
bool isReplaceableDictionaryDir(const std::string &path, const std::string &name) {
    // lstat does not follow links, so a link to a directory is not taken for a directory and is
    // refused.
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
    DIR *const dir = ::opendir(path.c_str());
    if (dir == nullptr) return false;
    const std::string header = name + Ver4DictConstants::HEADER_FILE_EXTENSION;
    const std::string body = name + Ver4DictConstants::BODY_FILE_EXTENSION;
    // The loop looks only for entries that do not belong, so an empty directory or one with just
    // one of the two files passes too.
    bool onlyOwnFiles = true;
    while (const struct dirent *const entry = ::readdir(dir)) {
        const std::string entryName = entry->d_name;
        if (entryName == "." || entryName == "..") continue;
        struct stat entryStatus {};
        // The name is tested first, so lstat runs only for the two expected names. A subdirectory
        // or link bearing one of those names is refused as well.
        if ((entryName != header && entryName != body) ||
            ::lstat((path + "/" + entryName).c_str(), &entryStatus) != 0 || !S_ISREG(entryStatus.st_mode)) {
            // Leaves the loop instead of returning, so that the directory handle is still closed.
            onlyOwnFiles = false;
            break;
        }
    }
    ::closedir(dir);
    return onlyOwnFiles;
}

// Good for one compile() call: the index and shortcut lists are filled by validate() and not
// cleared, so a second run would report listed words as repeated. It keeps a reference to the
// source and a pointer to the error, and both must outlive it.
class Version4Compiler {
  public:
    Version4Compiler(const DictionarySource &source, CompileError *error) : mSource(source), mError(error) {}

    bool compile(const std::string &outputDir) {
        if (!validate()) return false;
        // Without its trailing slashes "out/en/" yields the name "en". A lone "/" is kept, yields
        // an empty name and is refused below.
        std::string output = outputDir;
        while (output.size() > 1 && output.back() == '/') output.pop_back();
        const std::size_t slash = output.rfind('/');
        const std::string name = slash == std::string::npos ? output : output.substr(slash + 1);
        // "en" gives the parent ".", "/en" gives "/", and "a/b/en" gives "a/b".
        const std::string parent = slash == std::string::npos
                                           ? std::string(".")
                                           : (slash == 0 ? std::string("/") : output.substr(0, slash));
        if (name.empty() || name == "." || name == ".." || name == "/") {
            return fail("", 0, "the output " + outputDir + " does not name a directory to create");
        }
        // Lives until compile() returns, so each return below removes whatever is still inside,
        // including an old dictionary that install() moved there.
        StagingDir staging(parent, name);
        if (staging.path().empty()) {
            return fail("", 0, describeErrno("cannot create a temporary directory for", outputDir));
        }
        // The inner directory already bears the final name because the two files are named after
        // their directory; a rename to another name would leave them mismatched.
        const std::string dictDir = staging.path() + "/" + name;
        {
            // The block ends the pinning as soon as the dictionary is written; setting modes and
            // renaming need no engine time.
            const PinnedClock clock(mSource.date);
            if (!build(dictDir)) return false;
        }
        if (!publish(dictDir, name)) return false;
        return install(dictDir, output, name, &staging);
    }

  private:
    bool fail(const std::string &file, int line, std::string message) {
        mError->file = file;
        mError->line = line;
        mError->message = std::move(message);
        return false;
    }

    // Beyond checking, this prepares what build() depends on: unique words, an index entry for
    // both words of each bigram, and shortcuts grouped by word.
    bool validate() {
        if (!checkDictionarySource(mSource, mError)) return false;
        // In file order, so the first repetition reported is the earliest one.
        for (std::size_t i = 0; i < mSource.words.size(); ++i) {
            const WordEntry &word = mSource.words[i];
            const auto [it, inserted] = mWordIndex.emplace(word.codePoints, i);
            if (!inserted) {
                return fail(mSource.wordsFile, word.line,
                            "the word \"" + encodeUtf8(word.codePoints) + "\" is already listed on line " +
                                    std::to_string(mSource.words[it->second].line));
            }
        }
        // Keyed by the two word indices in order: "a b" and "b a" are different pairs, while the
        // same pair with another probability is still a repetition.
        std::map<std::pair<std::size_t, std::size_t>, int> bigramLines;
        for (const BigramEntry &bigram : mSource.bigrams) {
            std::size_t word = 0;
            std::size_t next = 0;
            // The || stops at the first word not found, so a missing second word cannot overwrite
            // the message about the first.
            if (!requireListedWord(bigram.word, mSource.bigramsFile, bigram.line, &word) ||
                !requireListedWord(bigram.nextWord, mSource.bigramsFile, bigram.line, &next)) {
                return false;
            }
            const auto [it, inserted] = bigramLines.emplace(std::make_pair(word, next), bigram.line);
            if (!inserted) {
                return fail(mSource.bigramsFile, bigram.line,
                            "the bigram \"" + encodeUtf8(bigram.word) + "\" \"" +
                                    encodeUtf8(bigram.nextWord) + "\" is already listed on line " +
                                    std::to_string(it->second));
            }
        }
        // Only the word that owns the shortcut is looked up here; this loop does not require the
        // target to be in the word list.
        std::map<std::pair<std::size_t, std::vector<int>>, int> shortcutLines;
        for (const ShortcutEntry &shortcut : mSource.shortcuts) {
            std::size_t word = 0;
            if (!requireListedWord(shortcut.word, mSource.shortcutsFile, shortcut.line, &word)) return false;
            const auto [it, inserted] =
                    shortcutLines.emplace(std::make_pair(word, shortcut.target), shortcut.line);
            if (!inserted) {
                return fail(mSource.shortcutsFile, shortcut.line,
                            "the shortcut \"" + encodeUtf8(shortcut.word) + "\" \"" +
                                    encodeUtf8(shortcut.target) + "\" is already listed on line " +
                                    std::to_string(it->second));
            }
            // The list comes into being with a word's first shortcut, so words without shortcuts
            // have no entry in the map.
            mShortcuts[word].emplace_back(&shortcut.target, shortcut.probability);
        }
        // The engine puts each new shortcut target first in its word's list: added last to first,
        // the targets end up in file order.
        for (auto &[word, targets] : mShortcuts) std::reverse(targets.begin(), targets.end());
        return true;
    }

    // Sets *out only on success; on failure the error names the input line that used the word.
    bool requireListedWord(const std::vector<int> &word, const std::string &file, int line,
                           std::size_t *out) {
        const auto it = mWordIndex.find(word);
        if (it == mWordIndex.end()) {
            return fail(file, line,
                        "the word \"" + encodeUtf8(word) + "\" is not in the word list " + mSource.wordsFile);
        }
        *out = it->second;
        return true;
    }

    // Opens the dictionary directory `dictDir` for updating, as the engine's factory opens one.
    static std::unique_ptr<Ver4PatriciaTriePolicy> open(const std::string &dictDir) {
        // Both files repeat the directory's name: for "x/en" the prefix is "x/en/en", to which
        // each extension is added.
        const std::string name = dictDir.substr(dictDir.rfind('/') + 1);
        const std::string prefix = dictDir + "/" + name;
        std::unique_ptr<const MmappedBuffer> header =
                MmappedBuffer::openBuffer((prefix + Ver4DictConstants::HEADER_FILE_EXTENSION).c_str(), true);
        if (!header) return nullptr;
        // The view looks into the mapped header, so the version is read from it before the header
        // is moved into the buffers.
        const ReadOnlyByteArrayView bytes = header->getReadOnlyByteArrayView();
        const FormatUtils::FORMAT_VERSION version =
                FormatUtils::detectFormatVersion(bytes.data(), static_cast<int>(bytes.size()));
        // build() creates exactly this format; any other version gives null, which the callers
        // report as a failure to open.
        if (version != FormatUtils::VERSION_403) return nullptr;
        Ver4DictBuffers::Ver4DictBuffersPtr buffers =
                Ver4DictBuffers::openVer4DictBuffers(prefix.c_str(), std::move(header), version);
        if (!buffers || !buffers->isValid()) return nullptr;
        return std::make_unique<Ver4PatriciaTriePolicy>(std::move(buffers));
    }

    // An opened dictionary grows in bounded extension buffers; a large word list is compacted into a
    // fresh file (and reopened) whenever the engine asks for a garbage collection.
    bool compactIfNeeded(const std::string &dictDir) {
        // Runs before each word and each bigram is added, so the engine's request is met before
        // the next update, not after one has failed.
        if (!mDictionary->needsToRunGC(true /* mindsBlockByGC */)) return true;
        if (!mDictionary->flushWithGC(dictDir.c_str())) {
            return fail("", 0, "cannot write the dictionary " + dictDir);
        }
        // Closes the old dictionary before the rewritten files are opened. Assigning open()'s
        // result directly would keep the old one alive during the reopening.
        mDictionary.reset();
        mDictionary = open(dictDir);
        return mDictionary ? true : fail("", 0, "cannot reopen the dictionary " + dictDir);
    }

    // Relies on validate() having succeeded. On success the dictionary is written and closed again
    // when this returns.
    bool build(const std::string &dictDir) {
        HeaderPolicy::AttributeMap attributes = headerAttributes(mSource);
        if (!DictFileWritingUtils::createEmptyDictFile(dictDir.c_str(), VERSION4_FORMAT_VERSION,
                                                       mSource.locale, &attributes)) {
            return fail("", 0, "cannot create an empty dictionary in " + dictDir);
        }
        mDictionary = open(dictDir);
        if (!mDictionary) return fail("", 0, "cannot open the new dictionary " + dictDir);

        // Sorts indices, not words, because the source is const and the shortcuts are keyed by
        // original position: "b", "a", "c" are visited as 1, 0, 2. Since validate() excludes equal
        // words there are no ties, and the order is fully determined although std::sort is not
        // stable.
        std::vector<std::size_t> order(mSource.words.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
            return mSource.words[a].codePoints < mSource.words[b].codePoints;
        });
        for (const std::size_t index : order) {
            // This may replace mDictionary with a newly opened one, so no pointer into the old one
            // may be kept from one iteration to the next.
            if (!compactIfNeeded(dictDir)) return false;
            const WordEntry &word = mSource.words[index];
            // Looked up by position in the source, not in the sorted order; a word without
            // shortcuts passes null.
            const auto shortcuts = mShortcuts.find(index);
            const UnigramProperty property(false /* representsBeginningOfSentence */, word.isNotAWord,
                                           word.isBlacklisted, word.probability, NO_TIMESTAMP, 0 /* level */,
                                           0 /* count */,
                                           shortcuts == mShortcuts.end() ? nullptr : &shortcuts->second);
            if (!mDictionary->addUnigramEntry(word.codePoints.data(),
                                              static_cast<int>(word.codePoints.size()), &property)) {
                return fail(mSource.wordsFile, word.line,
                            "the dictionary refused the word \"" + encodeUtf8(word.codePoints) + "\"");
            }
        }
        // Bigrams come after the whole word loop, so both words of a pair have been added,
        // wherever they fall in sorted order.
        for (const BigramEntry &bigram : mSource.bigrams) {
            if (!compactIfNeeded(dictDir)) return false;
            // at() finds its key because validate() has already looked up each bigram's next word.
            const int unigram = mSource.words[mWordIndex.at(bigram.nextWord)].probability;
            const BigramProperty property(&bigram.nextWord, combinedProbability(unigram, bigram.probability),
                                          NO_TIMESTAMP, 0 /* level */, 0 /* count */);
            const PrevWordsInfo prevWord(bigram.word.data(), static_cast<int>(bigram.word.size()),
                                         false /* isBeginningOfSentence */);
            if (!mDictionary->addNgramEntry(&prevWord, &property)) {
                return fail(mSource.bigramsFile, bigram.line,
                            "the dictionary refused the bigram \"" + encodeUtf8(bigram.word) + "\" \"" +
                                    encodeUtf8(bigram.nextWord) + "\"");
            }
        }
        // The corruption test comes first, so a dictionary the engine reports as damaged is not
        // written out.
        if (mDictionary->isCorrupted() || !mDictionary->flushWithGC(dictDir.c_str())) {
            return fail("", 0, "cannot write the dictionary " + dictDir);
        }
        // Closes the dictionary before its files get new modes and its directory is renamed.
        mDictionary.reset();
        return true;
    }

    // The probability a format-2 reader gives a bigram of 0..15 after the next word's unigram
    // probability: the room above the unigram probability in 16.5 steps.
    static int combinedProbability(int unigram, int bigram) {
        // With 165 of room above the unigram probability the step is 10, so a bigram of 0 adds 10
        // and one of 15 adds 160. The top value takes 16 of the 16.5 steps and stays below the
        // maximum while there is room. The cast rounds down: with 10 of room, 0 adds nothing and
        // 15 adds 9.
        const float step = static_cast<float>(MAX_WORD_PROBABILITY - unigram) / 16.5f;
        return unigram + static_cast<int>(static_cast<float>(bigram + 1) * step);
    }

    // The engine writes a dictionary for its owner only; a compiled one is a resource anyone may read.
    bool publish(const std::string &dictDir, const std::string &name) {
        for (const char *extension :
             {Ver4DictConstants::HEADER_FILE_EXTENSION, Ver4DictConstants::BODY_FILE_EXTENSION}) {
            const std::string file = dictDir + "/" + name + extension;
            // chmod ignores the umask, so the result does not depend on the environment the tool
            // runs in.
            if (::chmod(file.c_str(), PUBLISHED_FILE_MODE) != 0) {
                return fail("", 0, describeErrno("cannot set the mode of", file));
            }
        }
        // mkdtemp gives the enclosing staging directory to its owner alone, so other users cannot
        // reach the dictionary until install() moves it out.
        if (::chmod(dictDir.c_str(), PUBLISHED_DIR_MODE) != 0) {
            return fail("", 0, describeErrno("cannot set the mode of", dictDir));
        }
        return true;
    }

    // With nothing at the destination a single rename is enough. Otherwise the old dictionary is
    // moved aside, the new one moved in, and the old one put back if that fails.
    bool install(const std::string &dictDir, const std::string &output, const std::string &name,
                 StagingDir *staging) {
        struct stat status {};
        // lstat also sees a link whose target is gone, so such a link counts as existing output
        // and is refused below.
        if (::lstat(output.c_str(), &status) != 0) {
            // Only ENOENT shows that the place is free; another error, such as a denied search
            // permission, says nothing about what is there.
            if (errno != ENOENT) return fail("", 0, describeErrno("cannot examine", output));
            if (::rename(dictDir.c_str(), output.c_str()) != 0) {
                return fail("", 0, describeErrno("cannot rename " + dictDir + " to", output));
            }
            return true;
        }
        if (!isReplaceableDictionaryDir(output, name)) {
            return fail("", 0,
                        output + " exists and is not a dictionary directory named " + name +
                                "; it is left as it is");
        }
        // The old dictionary moves aside into the staging directory, which then goes away with it.
        const std::string previous = staging->path() + "/previous";
        // A directory cannot be renamed onto one that has files in it, so the old one must leave
        // first. From here until the next rename succeeds nothing stands at the destination, hence
        // the restoring step below.
        if (::rename(output.c_str(), previous.c_str()) != 0) {
            return fail("", 0, describeErrno("cannot move aside", output));
        }
        if (::rename(dictDir.c_str(), output.c_str()) != 0) {
            // Composed before the restoring rename, which may set errno itself and hide the first
            // cause.
            const std::string message = describeErrno("cannot rename " + dictDir + " to", output);
            if (::rename(previous.c_str(), output.c_str()) != 0) {
                // The old dictionary is still in the staging directory: keep it there.
                staging->release();
                return fail("", 0, message + "; the previous dictionary is in " + previous);
            }
            // The old dictionary is back in place, so the staging directory may be removed as
            // usual.
            return fail("", 0, message);
        }
        return true;
    }

    // Not copied: the indices in the maps below refer to this object's word list, which must stay
    // unchanged during the compilation.
    const DictionarySource &mSource;
    CompileError *mError;
    std::map<std::vector<int>, std::size_t> mWordIndex;  // word -> index in mSource.words
    std::map<std::size_t, std::vector<UnigramProperty::ShortcutProperty>> mShortcuts;  // by word index
    // Opened by build(), replaced by compactIfNeeded(), and null after a failed reopening, when
    // build() must stop at once.
    std::unique_ptr<Ver4PatriciaTriePolicy> mDictionary;
};

}  // namespace

// Uses a fresh compiler for each call, so no index or dictionary carries over from one to the
// next.
bool compileVersion4Dictionary(const DictionarySource &source, const std::string &outputDir,
                               CompileError *error) {
    return Version4Compiler(source, error).compile(outputDir);
}

}  // namespace vocabrix::dictc
