// The format-2 structure over hand-built files: lookups, rebuilding, child expansion, probabilities,
// n-grams, shortcuts, properties and enumeration, then the reader's edge cases and damaged files.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <utility>
#include <vector>

#include "libDict/defines.h"
#include "libDict/suggest/core/dicnode/dic_node.h"
#include "libDict/suggest/core/dicnode/dic_node_vector.h"
#include "libDict/suggest/core/policy/dictionary_shortcuts_structure_policy.h"
#include "tests/libDict/suggest/policyimpl/dictionary/structure/v2/format2_test_support.h"
#include "tests/support/temp_dir.h"

namespace vocabrix {
namespace {

using format2_test::OpenedDictionary;
using format2_test::TrieBytes;
using Word = std::vector<int>;

// Each char becomes one int code point, so this works only for plain ASCII text: a char is not
// decoded as UTF-8, and one above 127 could come out negative.
Word word(const std::string &text) {
    return Word(text.begin(), text.end());
}

using nuvaro_test::TempDir;

// Root: "ab" (prefix only), "x" (100, shortcuts xylo/whitelist and xx/14, bigrams to abc/7 and
// y/15), the beginning-of-sentence marker (not a word), "y" (200), "z" (30, blacklisted).
// Under "ab": "c" (50), "d" (prefix only). Under "abd": "ef" (60, bigram back to x/3). The last
// array ends exactly at the end of the file.
struct Fixture {
    // All positions count from the start of the trie area, not of the file, so the root array is
    // at 0. They are recorded while the bytes are written, so a change to the layout moves them
    // along with it.
    std::vector<uint8_t> trie;
    int ab, x, bos, y, z, abc, abd, abdef, xShortcuts;
};

Fixture buildFixture() {
    Fixture f;
    TrieBytes t;
    // The array starts with its node count. It must match the five nodes written below (ab, x, the
    // marker, y and z), since a reader finds the end of the array by counting.
    t.u8(5);
    f.ab = t.pos();
    // The flags byte decides which fields follow. Here 0x20 goes with several characters, 0x10
    // with a probability byte, 0x08 with shortcuts, 0x04 with bigrams and 0x40 with a one-byte
    // children offset. So 0x1C for "x" is 0x10 + 0x08 + 0x04, and 0x34 for "ef" is 0x20 + 0x10 +
    // 0x04. A flag without its field, or the reverse, would shift everything read after it.
    t.u8(0x60).string(word("ab"));
    // The child array is written after the whole root array, so its offset is filled in later. The
    // field is one byte wide: nodes added to the root must not push that array out of its reach.
    const int abChildren = t.placeholder(1);
    f.x = t.pos();
    t.u8(0x1C).codePoint('x').u8(100);
    f.xShortcuts = t.pos();
    // The list's size stands in front of it and is known only once the entries are written. It
    // counts its own two bytes, since it is measured from the start of the field, which lets a
    // reader jump from here straight to the bigrams.
    const int sizeField = t.placeholder(2);
    // In an entry's first byte 0x80 says that another entry follows, and the low four bits are the
    // probability. 0x8F is thus 15 with a successor, and 0x0E is 14 and the last one.
    t.u8(0x8F).string(word("xylo")).u8(0x0E).string(word("xx"));
    t.patch(sizeField, 2, static_cast<uint32_t>(t.pos() - sizeField));
    // The position kept is that of the entry's flags byte, not of the offset behind it, and
    // patchBigram is given this one. The order of the entries matters: only the first has 0x80, so
    // swapping the two would end the list early.
    const int toAbc = t.pos();
    t.u8(0x80 | 0x10 | 7).placeholder(1);
    const int toY = t.pos();
    t.u8(0x10 | 15).placeholder(1);
    f.bos = t.pos();
    // 0x12 is a terminal node with the extra bit 0x02, which marks it as not a word. Its
    // probability is 0, a real value distinct from having none, so the marker can still be looked
    // up and rebuilt.
    t.u8(0x12).codePoint(BEGINNING_OF_SENTENCE_CODE_POINT).u8(0);
    f.y = t.pos();
    t.u8(0x10).codePoint('y').u8(200);
    f.z = t.pos();
    // 0x01 on top of the terminal bit marks the word as blacklisted. It keeps its stored 30, which
    // some calls report and others hide.
    t.u8(0x11).codePoint('z').u8(30);
    t.patchChildren(abChildren, 1, t.pos());
    t.u8(2);
    f.abc = t.pos();
    t.u8(0x10).codePoint('c').u8(50);
    f.abd = t.pos();
    // Without 0x10 there is no probability byte, so the children field comes directly after the
    // character.
    t.u8(0x40).codePoint('d');
    const int abdChildren = t.placeholder(1);
    t.patchChildren(abdChildren, 1, t.pos());
    t.u8(1);
    f.abdef = t.pos();
    t.u8(0x34).string(word("ef")).u8(60);
    const int toX = t.pos();
    t.u8(0x10 | 3).placeholder(1);
    // Bigram offsets can be set only now that every target has a position. The first two targets
    // lie behind their entries, while the one for "x" lies in front of its entry, so both
    // directions are covered.
    t.patchBigram(toAbc, 1, f.abc);
    t.patchBigram(toY, 1, f.y);
    t.patchBigram(toX, 1, f.x);
    f.trie = t.bytes();
    return f;
}

class PatriciaTriePolicyTest : public testing::Test {
  protected:
    // Every test builds its own file and opens it anew, so nothing one test does to a policy
    // reaches the next. A fatal failure here keeps the test body from running, so the tests can
    // use policy() without checking it.
    void SetUp() override {
        mFixture = buildFixture();
        mDictionary = std::make_unique<OpenedDictionary>(
                mTempDir.file("main.dict"),
                format2_test::makeFormat2File(mFixture.trie, true /* pageAligned */));
        ASSERT_NE(nullptr, mDictionary->policy());
    }
    PatriciaTriePolicy *policy() { return mDictionary->policy(); }

    // Members are destroyed in reverse order, so the dictionary goes away before the directory
    // that holds its file. Keep mDictionary declared after mTempDir.
    TempDir mTempDir;
    Fixture mFixture;
    std::unique_ptr<OpenedDictionary> mDictionary;
};

TEST_F(PatriciaTriePolicyTest, WordLookup) {
    const Fixture &f = mFixture;
    struct Case {
        Word word;
        bool forceLowerCase;
        int expected;
    };
    // The misses each stop at a different place: "ab" and "abd" end on nodes that are not
    // terminal, "abdeg" differs inside the characters of "ef", "abdefg" goes on below a node
    // without children, and "q" runs through the whole root array. The upper-case query matches
    // only when lower case is forced, because the trie holds "abc".
    const Case cases[] = {
            {word("abc"), false, f.abc},
            {word("ABC"), true, f.abc},
            {word("ABC"), false, NO_DICT_POSITION},
            {word("abdef"), false, f.abdef},
            {word("x"), false, f.x},
            {word("y"), false, f.y},
            {word("z"), false, f.z},
            {{BEGINNING_OF_SENTENCE_CODE_POINT}, false, f.bos},
            {word("ab"), false, NO_DICT_POSITION},
            {word("abd"), false, NO_DICT_POSITION},
            {word("abdeg"), false, NO_DICT_POSITION},
            {word("abdefg"), false, NO_DICT_POSITION},
            {word("q"), false, NO_DICT_POSITION},
            {Word(), false, NO_DICT_POSITION},
            {Word(WORD_CODE_POINT_LIMIT + 1, 'a'), false, NO_DICT_POSITION},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.expected, policy()->getTerminalPtNodePositionOfWord(
                                      c.word.data(), static_cast<int>(c.word.size()), c.forceLowerCase))
                << testing::PrintToString(c.word);
    }
    // A length no buffer may be sized by.
    EXPECT_EQ(NO_DICT_POSITION,
              policy()->getTerminalPtNodePositionOfWord(cases[0].word.data(), 1 << 30, false));
    // Walking off the last array, which ends at the end of the file, is no corruption.
    EXPECT_FALSE(policy()->isCorrupted());
}

TEST_F(PatriciaTriePolicyTest, WordRebuilding) {
    const Fixture &f = mFixture;
    // A value that no call would produce, which tells a probability that was not written from one
    // set to NO_PROBABILITY_VALUE. With no room for output (count 0) the call returns before it
    // touches the probability; with too little room (4 for the five of "abdef") it does set it.
    constexpr int UNTOUCHED = 1234;
    struct Case {
        int pos;
        int maxCodePointCount;
        Word expected;
        int probability;
    };
    const Case cases[] = {
            {f.abc, WORD_CODE_POINT_LIMIT, word("abc"), 50},
            {f.abdef, WORD_CODE_POINT_LIMIT, word("abdef"), 60},
            {f.abdef, 5, word("abdef"), 60},
            {f.x, WORD_CODE_POINT_LIMIT, word("x"), 100},
            {f.z, WORD_CODE_POINT_LIMIT, word("z"), 30},
            {f.bos, WORD_CODE_POINT_LIMIT, {BEGINNING_OF_SENTENCE_CODE_POINT}, 0},
            {f.abdef, 4, {}, NO_PROBABILITY_VALUE},  // longer than the output allows
            {f.abdef, 0, {}, UNTOUCHED},
            {f.ab, WORD_CODE_POINT_LIMIT, {}, NO_PROBABILITY_VALUE},      // not terminal
            {f.abd, WORD_CODE_POINT_LIMIT, {}, NO_PROBABILITY_VALUE},     // not terminal
            {f.ab + 1, WORD_CODE_POINT_LIMIT, {}, NO_PROBABILITY_VALUE},  // inside a node
            {f.abdef + 2, WORD_CODE_POINT_LIMIT, {}, NO_PROBABILITY_VALUE},
            {NO_DICT_POSITION, WORD_CODE_POINT_LIMIT, {}, NO_PROBABILITY_VALUE},
            {static_cast<int>(f.trie.size()) + 5, WORD_CODE_POINT_LIMIT, {}, NO_PROBABILITY_VALUE},
    };
    for (const Case &c : cases) {
        // The output holds exactly the allowed count: the sanitizer catches a store past it.
        std::vector<int> out(static_cast<size_t>(c.maxCodePointCount));
        int probability = UNTOUCHED;
        const int count = policy()->getCodePointsAndProbabilityAndReturnCodePointCount(
                c.pos, c.maxCodePointCount, out.data(), &probability);
        EXPECT_EQ(c.expected, Word(out.begin(), out.begin() + count)) << c.pos;
        EXPECT_EQ(c.probability, probability) << c.pos;
    }
    // Asking for a position that is not a terminal node, even one inside a node or past the end,
    // is a caller's miss and must leave the corruption flag alone.
    EXPECT_FALSE(policy()->isCorrupted());
}

TEST_F(PatriciaTriePolicyTest, ChildExpansion) {
    const Fixture &f = mFixture;
    DicNode root;
    root.initAsRoot(policy()->getRootPosition(), nullptr);
    DicNodeVector children;
    policy()->createAndGetAllChildDicNodes(&root, &children);
    struct Expected {
        int pos;
        int probability;
        bool terminal;
        bool blacklistedOrNotAWord;
        bool hasChildren;
    };
    // The beginning-of-sentence node is hidden; "y" and "z" behind it are still reached.
    const std::vector<Expected> expected = {
            {f.ab, NO_PROBABILITY_VALUE, false, false, true},
            {f.x, 100, true, false, false},
            {f.y, 200, true, false, false},
            {f.z, 30, true, true, false},
    };
    // The root array holds five nodes but four children are expected. This must be a fatal check,
    // since the loop indexes children by the expected count.
    ASSERT_EQ(static_cast<int>(expected.size()), children.getSizeAndLock());
    for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
        const DicNode *const child = children[i];
        EXPECT_EQ(expected[i].pos, child->getPtNodePos()) << i;
        EXPECT_EQ(expected[i].probability, child->getProbability()) << i;
        EXPECT_EQ(expected[i].terminal, child->isTerminal()) << i;
        EXPECT_EQ(expected[i].blacklistedOrNotAWord, child->isBlacklistedOrNotAWord()) << i;
        EXPECT_EQ(expected[i].hasChildren, child->getChildrenPtNodeArrayPos() != NO_DICT_POSITION) << i;
    }
    DicNodeVector grandChildren;
    // The copy is needed because pushing a passing child works from a node the test can hand over
    // by pointer, while children[0] is const. The result, passing[0], has both characters of "ab"
    // consumed, and only from there does expansion go down to "c" and "d".
    DicNode ab(*children[0]);
    // "ab" holds two code points: it becomes a leaving node once its second one is consumed.
    DicNodeVector passing;
    passing.pushPassingChild(&ab);
    policy()->createAndGetAllChildDicNodes(passing[0], &grandChildren);
    ASSERT_EQ(2, grandChildren.getSizeAndLock());
    EXPECT_EQ(f.abc, grandChildren[0]->getPtNodePos());
    EXPECT_EQ(f.abd, grandChildren[1]->getPtNodePos());
    EXPECT_FALSE(policy()->isCorrupted());
}

TEST_F(PatriciaTriePolicyTest, Probabilities) {
    const Fixture &f = mFixture;
    struct Combination {
        int unigram;
        int bigram;
        int expected;
    };
    // The results agree with unigram + (bigram + 1) * (255 - unigram) / 16.5, rounded down. For
    // 100 and 15 that is 100 + 16 * 155 / 16.5 = 250.3, so 250; for 200 and 7 it is 200 + 8 * 55 /
    // 16.5 = 226.7, so 226. A missing bigram leaves the unigram as it is, and a missing unigram
    // gives no probability whatever the bigram.
    for (const Combination &c :
         {Combination{100, 15, 250}, Combination{0, 0, 15}, Combination{0, 15, 247}, Combination{200, 7, 226},
          Combination{255, 15, 255}, Combination{10, NO_PROBABILITY_VALUE, 10},
          Combination{NO_PROBABILITY_VALUE, 5, NO_PROBABILITY_VALUE}}) {
        EXPECT_EQ(c.expected, policy()->getProbability(c.unigram, c.bigram)) << c.unigram << " " << c.bigram;
    }
    const int none = NO_DICT_POSITION;
    struct Case {
        const int *prevWord;  // null: no previous word
        int pos;
        int expected;
    };
    // A null previous word asks for the plain unigram value, while a pointer to NO_DICT_POSITION
    // is a previous word that was not found and gives nothing. With a previous word there is no
    // falling back to the unigram when the pair has no entry. "z" and the marker have stored
    // values but are reported as having none.
    const Case cases[] = {
            {nullptr, f.abc, 50},
            {nullptr, f.x, 100},
            {nullptr, f.ab, NO_PROBABILITY_VALUE},
            {nullptr, f.z, NO_PROBABILITY_VALUE},
            {nullptr, f.bos, NO_PROBABILITY_VALUE},
            {nullptr, NO_DICT_POSITION, NO_PROBABILITY_VALUE},
            {&f.x, f.abc, policy()->getProbability(50, 7)},
            {&f.x, f.y, policy()->getProbability(200, 15)},
            {&f.x, f.z, NO_PROBABILITY_VALUE},      // blacklisted
            {&f.x, f.abdef, NO_PROBABILITY_VALUE},  // no entry
            {&f.abdef, f.x, policy()->getProbability(100, 3)},
            {&f.y, f.x, NO_PROBABILITY_VALUE},  // no list
            {&none, f.x, NO_PROBABILITY_VALUE},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.expected, policy()->getProbabilityOfPtNode(c.prevWord, c.pos)) << c.pos;
    }
}

// Keeps entries in the order of the visits, so the comparison also checks the list order. The
// probabilities are the raw four-bit ones, such as 7, not yet combined with the target's unigram.
class RecordingNgramListener : public NgramListener {
  public:
    void onVisitEntry(const int probability, const int target) override {
        entries.emplace_back(probability, target);
    }
    std::vector<std::pair<int, int>> entries;
};

TEST_F(PatriciaTriePolicyTest, NgramEntriesAndShortcuts) {
    const Fixture &f = mFixture;
    using Entries = std::vector<std::pair<int, int>>;
    struct Case {
        const int *prevWord;
        Entries entries;
    };
    for (const Case &c : {Case{nullptr, {}}, Case{&f.x, {{7, f.abc}, {15, f.y}}}, Case{&f.abdef, {{3, f.x}}},
                          Case{&f.y, {}}}) {
        RecordingNgramListener listener;
        policy()->iterateNgramEntries(c.prevWord, &listener);
        EXPECT_EQ(c.entries, listener.entries);
    }

    EXPECT_EQ(NO_DICT_POSITION, policy()->getShortcutPositionOfPtNode(NO_DICT_POSITION));
    EXPECT_EQ(NO_DICT_POSITION, policy()->getShortcutPositionOfPtNode(f.abc));
    EXPECT_EQ(NO_DICT_POSITION, policy()->getBigramsPositionOfPtNode(f.abc));
    const DictionaryShortcutsStructurePolicy *const shortcuts = policy()->getShortcutsStructurePolicy();
    int pos = shortcuts->getStartPos(policy()->getShortcutPositionOfPtNode(f.x));
    struct Shortcut {
        Word target;
        bool whitelist;
        bool hasNext;
    };
    for (const Shortcut &expected :
         {Shortcut{word("xylo"), true, true}, Shortcut{word("xx"), false, false}}) {
        int target[WORD_CODE_POINT_LIMIT];
        int length = 0;
        // Both flags start as the opposite of what is expected, so a call that forgets to set one
        // fails the test.
        bool whitelist = !expected.whitelist;
        bool hasNext = !expected.hasNext;
        // Each call moves pos on to the next entry, so the entries must be read in order, and
        // hasNext alone tells when to stop.
        shortcuts->getNextShortcut(WORD_CODE_POINT_LIMIT, target, &length, &whitelist, &hasNext, &pos);
        EXPECT_EQ(expected.target, Word(target, target + length));
        EXPECT_EQ(expected.whitelist, whitelist);
        EXPECT_EQ(expected.hasNext, hasNext);
    }
}

TEST_F(PatriciaTriePolicyTest, WordProperties) {
    // The whole word comes back, not only the characters of its last node.
    const WordProperty abc = policy()->getWordProperty(word("abc").data(), 3);
    EXPECT_EQ(word("abc"), abc.getCodePoints());
    EXPECT_EQ(50, abc.getUnigramProperty().getProbability());
    EXPECT_TRUE(abc.getBigramProperties().empty());
    EXPECT_TRUE(abc.getUnigramProperty().getShortcuts().empty());

    // The bigrams come back as whole target words with combined probabilities, unlike the raw
    // values the listener sees: for "abc" the stored 7 is combined with the target's own 50.
    const WordProperty x = policy()->getWordProperty(word("x").data(), 1);
    EXPECT_EQ(word("x"), x.getCodePoints());
    ASSERT_EQ(2u, x.getBigramProperties().size());
    EXPECT_EQ(word("abc"), x.getBigramProperties()[0].getTargetCodePoints());
    EXPECT_EQ(policy()->getProbability(50, 7), x.getBigramProperties()[0].getProbability());
    // A bigram entry in this format is only a flags byte and an offset, so there is no time to
    // report.
    EXPECT_EQ(NO_TIMESTAMP, x.getBigramProperties()[0].getTimestamp());
    EXPECT_EQ(word("y"), x.getBigramProperties()[1].getTargetCodePoints());
    EXPECT_EQ(policy()->getProbability(200, 15), x.getBigramProperties()[1].getProbability());
    const auto &shortcuts = x.getUnigramProperty().getShortcuts();
    ASSERT_EQ(2u, shortcuts.size());
    EXPECT_EQ(word("xylo"), shortcuts[0].getTargetCodePoints());
    // Probability 15 is what makes a shortcut a whitelist entry; the same entry came back with the
    // whitelist flag set when read through the shortcuts policy, and the one with 14 did not.
    EXPECT_EQ(15, shortcuts[0].getProbability());
    EXPECT_EQ(word("xx"), shortcuts[1].getTargetCodePoints());
    EXPECT_EQ(14, shortcuts[1].getProbability());

    const WordProperty z = policy()->getWordProperty(word("z").data(), 1);
    EXPECT_TRUE(z.getUnigramProperty().isBlacklisted());
    EXPECT_FALSE(z.getUnigramProperty().representsBeginningOfSentence());

    const int marker = BEGINNING_OF_SENTENCE_CODE_POINT;
    const WordProperty bos = policy()->getWordProperty(&marker, 1);
    EXPECT_TRUE(bos.getUnigramProperty().representsBeginningOfSentence());
    EXPECT_TRUE(bos.getUnigramProperty().isNotAWord());

    // A prefix that is not a word, an unknown word and an empty one all give the same empty
    // property, so callers can tell absence by the missing code points or the missing probability.
    for (const Word &absent : {word("ab"), word("q"), Word()}) {
        const WordProperty property =
                policy()->getWordProperty(absent.data(), static_cast<int>(absent.size()));
        EXPECT_TRUE(property.getCodePoints().empty());
        EXPECT_EQ(NO_PROBABILITY_VALUE, property.getUnigramProperty().getProbability());
    }
}

TEST_F(PatriciaTriePolicyTest, Enumeration) {
    std::vector<Word> words;
    int codePoints[WORD_CODE_POINT_LIMIT];
    int count = 0;
    int token = 0;
    // Token 0 both starts the enumeration and reports its end, hence the do-while. The limit of
    // 100 words keeps a token that never returns to 0 from hanging the test.
    do {
        token = policy()->getNextWordAndNextToken(token, codePoints, &count);
        words.emplace_back(codePoints, codePoints + count);
    } while (token != 0 && words.size() < 100);
    // The order is depth first: the words below "ab" come before its sibling "x". The marker is
    // listed here although child expansion hides it, and "z" is listed although it is blacklisted.
    const std::vector<Word> expected = {
            word("abc"), word("abdef"), word("x"), {BEGINNING_OF_SENTENCE_CODE_POINT}, word("y"), word("z")};
    EXPECT_EQ(expected, words);
    // The run above is over, so token 5 no longer leads to a word. The count must then be set to 0
    // rather than left at its old value, since callers read the buffer by it.
    count = -7;
    EXPECT_EQ(0, policy()->getNextWordAndNextToken(5, codePoints, &count));
    EXPECT_EQ(0, count);
    EXPECT_FALSE(policy()->isCorrupted());
}

TEST_F(PatriciaTriePolicyTest, ReadOnly) {
    const Word w = word("new");
    EXPECT_FALSE(policy()->addUnigramEntry(w.data(), 3, nullptr));
    EXPECT_FALSE(policy()->removeUnigramEntry(word("abc").data(), 3));
    EXPECT_FALSE(policy()->addNgramEntry(nullptr, nullptr));
    EXPECT_FALSE(policy()->removeNgramEntry(nullptr, w.data(), 3));
    EXPECT_FALSE(policy()->flush(mTempDir.file("out.dict").c_str()));
    EXPECT_FALSE(policy()->flushWithGC(mTempDir.file("out2.dict").c_str()));
    EXPECT_FALSE(policy()->needsToRunGC(true));
    char result[4] = {'a', 'b', 'c', 'd'};
    // With a length of 0 the buffer must not be written at all, not even with a terminator; with
    // room for one, an unknown query gives an empty string.
    policy()->getProperty("q", 1, result, 0);
    EXPECT_EQ('a', result[0]);
    policy()->getProperty("q", 1, result, 4);
    EXPECT_EQ('\0', result[0]);
    EXPECT_EQ(mFixture.abc, policy()->getTerminalPtNodePositionOfWord(word("abc").data(), 3, false));
    EXPECT_EQ(2, policy()->getHeaderStructurePolicy()->getFormatVersionNumber());
}

// Files whose shape exercises one corner of the reader each.
struct EdgeFile {
    // words and positions run in parallel: positions[i] is the node where words[i] ends.
    std::vector<uint8_t> trie;
    std::vector<Word> words;  // every word, in enumeration order
    std::vector<int> positions;
};

// Root "a", "b", "c" with children offsets of one, two and three bytes; each child array holds "x".
EdgeFile childrenOffsetWidths() {
    EdgeFile e;
    TrieBytes t;
    t.u8(3);
    int fields[3];
    const int widths[3] = {1, 2, 3};
    for (int i = 0; i < 3; ++i) {
        // The two top bits give the width of the children offset: 0x40, 0x80 and 0xC0 for one, two
        // and three bytes. The terminal bit is not set, so "a", "b" and "c" are not words
        // themselves.
        t.u8(0x40 * widths[i]).codePoint('a' + i);
        fields[i] = t.placeholder(widths[i]);
    }
    // The gaps make each offset need its width. The fields are at 3, 6 and 10 and the arrays at
    // 13, 317 and 70321, so the offsets are 10, 311 (more than 255) and 70311 (more than 65535).
    const int gaps[3] = {0, 300, 70000};
    for (int i = 0; i < 3; ++i) {
        t.padding(gaps[i], 0xEE);
        t.patchChildren(fields[i], widths[i], t.pos());
        t.u8(1);
        e.positions.push_back(t.pos());
        t.u8(0x10).codePoint('x').u8(10 + i);
        e.words.push_back({'a' + i, 'x'});
    }
    e.trie = t.bytes();
    return e;
}

// A root array of `count` one-code-point words, with the count field written as given.
EdgeFile arrayOfSize(const std::vector<int> &countField, const int count) {
    // Nothing checks that countField encodes count, so the caller must pass a matching pair. A
    // first byte with the high bit set starts a two-byte count whose other 15 bits are the number:
    // 80 05 is 5 and FF FF is 32767.
    EdgeFile e;
    TrieBytes t;
    for (const int b : countField) {
        t.u8(b);
    }
    for (int i = 0; i < count; ++i) {
        e.positions.push_back(t.pos());
        // Each word has its own code point, from 0x100 up, while the probability must fit a byte
        // and so starts again at 0 after 256 words.
        t.u8(0x10).codePoint(0x100 + i).u8(i & 0xFF);
        e.words.push_back({0x100 + i});
    }
    e.trie = t.bytes();
    return e;
}

TEST(PatriciaTriePolicyEdgeTest, ReaderCorners) {
    struct Case {
        const char *name;
        EdgeFile file;
        bool enumerate;
        int rootChildren;
    };
    // Enumerating a flat array rebuilds each word by walking the array: quadratic, so the largest
    // array is only counted through child expansion.
    const Case cases[] = {
            {"one-byte empty trie", EdgeFile{{0x00}, {}, {}}, true, 0},
            {"children offsets of each width", childrenOffsetWidths(), true, 3},
            {"count 7F", arrayOfSize({0x7F}, 127), true, 127},
            {"count 80 05", arrayOfSize({0x80, 0x05}, 5), true, 5},
            {"count FF FF", arrayOfSize({0xFF, 0xFF}, 32767), false, 32767},
    };
    TempDir dir;
    for (const Case &c : cases) {
        OpenedDictionary dictionary(dir.file(std::string(c.name) + ".dict"),
                                    format2_test::makeFormat2File(c.file.trie, true));
        PatriciaTriePolicy *const policy = dictionary.policy();
        ASSERT_NE(nullptr, policy) << c.name;
        int codePoints[WORD_CODE_POINT_LIMIT];
        if (c.enumerate) {
            std::vector<Word> enumerated;
            int count = 0;
            int token = 0;
            do {
                token = policy->getNextWordAndNextToken(token, codePoints, &count);
                // An empty trie still takes one pass through the loop and returns token 0 with
                // count 0; that is no word and must not be recorded.
                if (count > 0) {
                    enumerated.emplace_back(codePoints, codePoints + count);
                }
            } while (token != 0);
            EXPECT_EQ(c.file.words, enumerated) << c.name;
        }
        // Lookups and rebuilding of the first and the last words (all of them when few).
        for (size_t i = 0; i < c.file.words.size(); ++i) {
            // Keeps the first three and the last two: for 127 words these are 0, 1, 2, 125 and
            // 126. The last ones matter most, as they are reached only if every node before them
            // was stepped over correctly.
            if (i > 2 && i + 2 < c.file.words.size()) {
                continue;
            }
            const Word &w = c.file.words[i];
            EXPECT_EQ(c.file.positions[i],
                      policy->getTerminalPtNodePositionOfWord(w.data(), static_cast<int>(w.size()), false))
                    << c.name << " " << i;
            int probability = -7;
            EXPECT_EQ(static_cast<int>(w.size()),
                      policy->getCodePointsAndProbabilityAndReturnCodePointCount(
                              c.file.positions[i], WORD_CODE_POINT_LIMIT, codePoints, &probability))
                    << c.name << " " << i;
            EXPECT_EQ(w, Word(codePoints, codePoints + w.size())) << c.name;
        }
        // No file here has a node starting with "z", so the search passes the whole root array and
        // must stop at its count, without marking the structure as corrupted.
        const Word absent = word("zz");
        EXPECT_EQ(NO_DICT_POSITION, policy->getTerminalPtNodePositionOfWord(absent.data(), 2, false))
                << c.name;
        DicNode root;
        root.initAsRoot(0, nullptr);
        DicNodeVector children;
        policy->createAndGetAllChildDicNodes(&root, &children);
        EXPECT_EQ(c.rootChildren, children.getSizeAndLock()) << c.name;
        EXPECT_FALSE(policy->isCorrupted()) << c.name;
    }
}

// Root "a" (terminal) whose children position is exactly the size of the trie area.
TEST(PatriciaTriePolicyEdgeTest, ChildrenPositionAtTheEndOfTheTrie) {
    // The offset counts from its own field: the field is at 4 and holds 1, so the children are at
    // 5, the size of the trie. Reading "a" is fine with that; only following the position, where
    // no count byte is left, finds the damage and sets the flag.
    const std::vector<uint8_t> trie = {0x01, 0x50, 'a', 0x07, 0x01};
    TempDir dir;
    OpenedDictionary dictionary(dir.file("end.dict"), format2_test::makeFormat2File(trie, true));
    PatriciaTriePolicy *const policy = dictionary.policy();
    ASSERT_NE(nullptr, policy);
    DicNode root;
    root.initAsRoot(0, nullptr);
    DicNodeVector children;
    policy->createAndGetAllChildDicNodes(&root, &children);
    ASSERT_EQ(1, children.getSizeAndLock());
    EXPECT_EQ(static_cast<int>(trie.size()), children[0]->getChildrenPtNodeArrayPos());
    EXPECT_FALSE(policy->isCorrupted());
    DicNodeVector grandChildren;
    policy->createAndGetAllChildDicNodes(children[0], &grandChildren);
    EXPECT_EQ(0, grandChildren.getSizeAndLock());
    EXPECT_TRUE(policy->isCorrupted());
}

// Every damaged form of the fixture (cut at every length, every byte inverted) is read without a
// read outside the file; a file that is not format 2 at all gives an empty, corrupted structure.
TEST(PatriciaTriePolicyEdgeTest, DamagedFiles) {
    const Fixture f = buildFixture();
    std::vector<std::vector<uint8_t>> tries;
    for (size_t cut = 0; cut < f.trie.size(); ++cut) {
        tries.emplace_back(f.trie.begin(), f.trie.begin() + static_cast<long>(cut));
    }
    for (size_t i = 0; i < f.trie.size(); ++i) {
        tries.push_back(f.trie);
        // Inverting a byte can change how the rest is read. The root count 05 becomes FA, which
        // starts a two-byte count, and with the 60 behind it claims 0x7A60 = 31328 nodes.
        tries.back()[i] ^= 0xFF;
    }
    const std::vector<Word> extraWords = {word("abc"), word("x"), word("abdef")};
    TempDir dir;
    int guarded = 0;
    for (size_t i = 0; i < tries.size(); ++i) {
        OpenedDictionary dictionary(dir.file("damaged" + std::to_string(i) + ".dict"),
                                    format2_test::makeFormat2File(tries[i], true));
        ASSERT_NE(nullptr, dictionary.policy());
        guarded += dictionary.isGuarded() ? 1 : 0;
        // No result is compared, because a damaged trie may still read as a valid one with other
        // words. What is tested is that every call returns and stays inside the file.
        format2_test::exerciseDictionary(dictionary.policy(), extraWords);
    }
    // The guard page is a best effort of the address space; most files must have had it.
    EXPECT_GT(guarded, static_cast<int>(tries.size()) / 2);

    const std::vector<std::vector<uint8_t>> notFormat2 = {
            {},
            {0x9B, 0xC1, 0x3A, 0xFE, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00},
            {0x9B, 0xC1, 0x3A, 0xFE, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00},
            {0x9B, 0xC1, 0x3A, 0xFE, 0x01, 0x93, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x00},
    };
    for (size_t i = 0; i < notFormat2.size(); ++i) {
        OpenedDictionary dictionary(dir.file("other" + std::to_string(i) + ".dict"), notFormat2[i]);
        // Even with nothing usable to open there is a policy object, so callers need no null
        // check, but it reports corruption at once, before the first lookup.
        ASSERT_NE(nullptr, dictionary.policy()) << i;
        EXPECT_TRUE(dictionary.policy()->isCorrupted()) << i;
        EXPECT_TRUE(format2_test::exerciseDictionary(dictionary.policy(), extraWords).size() <= 1) << i;
    }
}

}  // namespace
}  // namespace vocabrix
