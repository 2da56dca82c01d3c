// The typing search across requests: resuming from the nodes the previous key's request saved, and
// the children arrays the session keeps from one request to the next.
#include "libDict/suggest/core/suggest/suggest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libDict/suggest/core/dictionary/property/unigram_property.h"
#include "tests/libDict/suggest/facade/suggest_test_support.h"

namespace vocabrix {
namespace {

using namespace testing_support;

DictionaryContents contents() {
    DictionaryContents contents;
    contents.words = {{"hello", 180}, {"help", 120}, {"held", 100}, {"hell", 90},    {"helmet", 60},
                      {"world", 120}, {"word", 130}, {"work", 110}, {"worker", 90},  {"the", 200},
                      {"they", 150},  {"then", 140}, {"a", 180},    {"helpful", 70}, {"wonder", 50}};
    return contents;
}

int expandedCount(Engine *engine) {
    return engine->session().getDicTraverseCache()->getExpandedDicNodeCount();
}

class SuggestAcrossRequestsTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(compileDictionary(contents(), mDir.file("en.dict"), &error)) << error;
    }

    std::unique_ptr<Engine> newEngine() { return std::make_unique<Engine>(mDir.file("en.dict")); }

    TempDir mDir;
};

TEST_F(SuggestAcrossRequestsTest, ARequestThatAddsAKeyResumesFromTheSavedNodes) {
    // The number of nodes a request expands, after the requests that typed the keys before it, next
    // to the same request in a session that has served nothing: a resumed search expands fewer.
    struct Case {
        const char *name;
        std::vector<std::string> before;
        std::string typed;
        bool resumes;
    };
    const std::vector<Case> cases = {
            {"five keys after four", {"h", "he", "hel", "hell"}, "hello", true},
            {"six keys after five", {"w", "wo", "wor", "work", "worke"}, "worker", true},
            // Nodes are saved three keys before the end of the input, so three keys always start at
            // the root, and four keys find nothing saved by a request of three.
            {"three keys after two", {"h", "he"}, "hel", false},
            {"four keys after three", {"h", "he", "hel"}, "hell", false},
            {"keys that do not extend the previous ones", {"w", "wo", "wor", "worl"}, "hello", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Engine> typing = newEngine();
        for (const std::string &typed : c.before) typing->suggest(typed);
        const std::vector<Result> afterTyping = typing->suggest(c.typed);
        std::unique_ptr<Engine> cold = newEngine();
        const std::vector<Result> fresh = cold->suggest(c.typed);
        ASSERT_FALSE(afterTyping.empty());
        if (c.resumes) {
            EXPECT_LT(expandedCount(typing.get()), expandedCount(cold.get()));
            EXPECT_EQ(afterTyping.front().word, fresh.front().word);
        } else {
            EXPECT_EQ(expandedCount(typing.get()), expandedCount(cold.get()));
            EXPECT_EQ(wordsOf(afterTyping), wordsOf(fresh));
        }
    }
}

TEST_F(SuggestAcrossRequestsTest, ArraysReadFromAReadOnlyDictionaryServeTheNextRequests) {
    std::unique_ptr<Engine> engine = newEngine();
    engine->suggest("hel");
    const int afterFirst = engine->session().getPtNodeArrayCache()->getArrayCount();
    EXPECT_GT(afterFirst, 0);
    engine->suggest("help");
    EXPECT_GE(engine->session().getPtNodeArrayCache()->getArrayCount(), afterFirst);

    // A session that served another dictionary keeps nothing of it.
    DictionaryContents others;
    others.words = {{"zebra", 100}, {"zone", 90}};
    ASSERT_TRUE(compileDictionary(others, mDir.file("other.dict")));
    Engine other(mDir.file("other.dict"));
    const std::vector<Result> throughUsedSession = other.suggestInSession(&engine->session(), "zo");
    const std::vector<Result> throughOwnSession = other.suggest("zo");
    EXPECT_EQ(wordsOf(throughUsedSession), wordsOf(throughOwnSession));
    EXPECT_EQ(engine->session().getPtNodeArrayCache()->getArrayCount(),
              other.session().getPtNodeArrayCache()->getArrayCount());
}

TEST(SuggestUpdatableDictionaryTest, AWordAddedBetweenRequestsIsFound) {
    // An updatable dictionary may change between requests: what the session read of it for one
    // request must not stand for it in the next.
    Engine engine(
            DictionaryStructureWithBufferPolicyFactory::newPolicyForOnMemoryDict(403, {'e', 'n'}, nullptr));
    ASSERT_TRUE(engine.hasStructure());
    const auto add = [&engine](const std::string &word, const int probability) {
        const std::vector<int> codePoints = toCodePoints(word);
        const UnigramProperty property(false, false, false, probability, NO_TIMESTAMP, 0, 0, nullptr);
        return engine.dictionary().addUnigramEntry(codePoints.data(), static_cast<int>(codePoints.size()),
                                                   &property);
    };
    ASSERT_TRUE(add("hello", 150));
    ASSERT_TRUE(add("help", 120));
    EXPECT_EQ(rankOf(engine.suggest("hel"), "held"), -1);
    ASSERT_TRUE(add("held", 200));
    EXPECT_NE(rankOf(engine.suggest("hel"), "held"), -1);
}

}  // namespace
}  // namespace vocabrix
