// The gate of the suggestion bar's answers on its own: which refresh, which waiting request, which engine
// and which pending correction still count after each transition.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "Keyboard/View/AnswerGate.h"

namespace nuvaro_test {
namespace {

using nuvaro::AnswerGate;

// Beginning a refresh outdates the one before it, so an answer that arrives late for the first is
// refused while the second still counts.
TEST(AnswerGateTest, OnlyTheRefreshBegunLastCounts) {
    AnswerGate gate;
    const std::uint64_t first = gate.beginRefresh();
    EXPECT_TRUE(gate.refreshCounts(first));
    const std::uint64_t second = gate.beginRefresh();
    EXPECT_FALSE(gate.refreshCounts(first));
    EXPECT_TRUE(gate.refreshCounts(second));
    EXPECT_EQ(gate.latestRefresh(), second);
}

// A ticket is tied to the cancels made before it was taken: the earlier one is refused and the
// later one runs, without any reset in between.
TEST(AnswerGateTest, ACancelStopsTheRequestsQueuedBeforeItAndNoneAfter) {
    AnswerGate gate;
    const std::uint64_t before = gate.requestTicket();
    gate.cancelWaitingRequests();
    const std::uint64_t after = gate.requestTicket();
    EXPECT_FALSE(gate.requestRuns(before));
    EXPECT_TRUE(gate.requestRuns(after));
}

TEST(AnswerGateTest, TheEngineIsAskedForOnceUntilItIsDropped) {
    AnswerGate gate;
    const std::optional<std::uint64_t> first = gate.askForEngine();
    ASSERT_TRUE(first);
    EXPECT_TRUE(gate.engineCounts(*first));
    // The refused ask must also leave the first ticket valid, which the next line checks.
    EXPECT_FALSE(gate.askForEngine()) << "a second ask while the first creation stands";
    EXPECT_TRUE(gate.engineCounts(*first));

    gate.dropEngine();
    EXPECT_FALSE(gate.engineCounts(*first));
    const std::optional<std::uint64_t> second = gate.askForEngine();
    ASSERT_TRUE(second);
    EXPECT_TRUE(gate.engineCounts(*second));
    // The new ask must hand out a different ticket, otherwise an engine from the dropped creation
    // would be accepted as the current one.
    EXPECT_FALSE(gate.engineCounts(*first));
}

TEST(AnswerGateTest, ACorrectionFitsOnlyTheWordItWasFoundFor) {
    AnswerGate gate;
    gate.holdCorrectionFor("teh");
    EXPECT_TRUE(gate.correctionFits("teh"));
    // The match is exact: a shorter word, a longer one and a different capital all fail.
    for (const char *typed : {"te", "tehh", "Teh", ""}) {
        EXPECT_FALSE(gate.correctionFits(typed)) << typed;
    }
    gate.endCorrection();
    EXPECT_EQ(gate.correctionWord(), "");
    // With none held, not even an empty word fits.
    EXPECT_FALSE(gate.correctionFits("teh"));
    EXPECT_FALSE(gate.correctionFits(""));
}

}  // namespace
}  // namespace nuvaro_test
