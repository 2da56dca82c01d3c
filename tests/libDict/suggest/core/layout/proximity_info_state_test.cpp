/*
 * Checks how ProximityInfoState handles typed input: the list of likely code points it builds for
 * each point, how it classifies a code point against that list, and the distances from points to
 * keys. Touch and Request turn a readable list of key presses into the parallel arrays that
 * initInputParams takes; the getters are then compared with expected values. One state may serve
 * several requests in a row, so a number of tests look for remains of the request before. The test
 * on continuing a request goes further and compares the reused state with a new one, value by
 * value.
 */
#include "libDict/suggest/core/layout/proximity_info_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libDict/suggest/core/layout/proximity_info.h"
#include "libDict/utils/char_utils.h"
#include "tests/libDict/suggest/core/layout/layout_test_support.h"

namespace vocabrix {
namespace {

using layout_test::TestKey;
using layout_test::TestKeyboard;

// One typed point of a request.
struct Touch {
    // The code point reported for the touch. It need not be the key under x and y, and several
    // cases below make the two disagree on purpose.
    int code;
    int x;
    int y;
    int time = -1;
};

// Splits the touches into the parallel arrays that the state takes. The vectors own the data, so
// the pointers handed over are good only as long as the Request lives.
struct Request {
    std::vector<int> codes, xs, ys, times;

    explicit Request(const std::vector<Touch> &touches) {
        for (const Touch &t : touches) {
            codes.push_back(t.code);
            xs.push_back(t.x);
            ys.push_back(t.y);
            times.push_back(t.time);
        }
    }

    // Sends the touches as typing: the final false marks them as not geometric, and no pointer ids
    // are given. Times are left out unless asked for, so a test that does not care about timing
    // need not set any.
    void typeInto(ProximityInfoState *state, const ProximityInfo *info, const bool withTimes = false) const {
        state->initInputParams(0, 1.0f, info, codes.data(), static_cast<int>(codes.size()), xs.data(),
                               ys.data(), withTimes ? times.data() : nullptr, nullptr, false);
    }
};

// Copies the whole list, unused slots included, so that a comparison also covers what follows the
// last entry.
std::vector<int> listOf(const ProximityInfoState &state, const int index) {
    const int *const list = state.getProximityCodePointsAt(index);
    return std::vector<int>(list, list + PROXIMITY_CODE_POINT_LIMIT);
}

// Unused slots of a list that was built hold -1, so the expected values are filled up with it.
// This differs from the zeros of a point that was never typed.
std::vector<int> padded(std::vector<int> values) {
    values.resize(PROXIMITY_CODE_POINT_LIMIT, -1);
    return values;
}

TEST(ProximityInfoStateTest, BuildsProximityListsOfTypedPoints) {
    struct Case {
        const char *name;
        const char *locale;
        Touch touch;
        std::vector<int> expected;
    };
    // The typed code point always comes first, then the neighbours closer than 100 units to the
    // touch, measured to the key's edge: from (50, 50) 'e' is 50 away and 'd' is 150. A 2
    // separates them from the extra vowels of the locale. Touches outside the keyboard, which is
    // 400 by 100, keep just the typed code point. In the last case 14 entries and the 2 leave room
    // for one vowel out of the sixteen slots.
    const Case cases[] = {
            {"a neighbour closer than a key width", "", {'a', 50, 50}, {'a', 'e'}},
            {"English vowels less those already listed",
             "en_US",
             {'a', 50, 50},
             {'a', 'e', 2, 'i', 'o', 'u'}},
            {"x of -1", "en_US", {'a', -1, 50}, {'a'}},
            {"y of -1", "en_US", {'a', 50, -1}, {'a'}},
            {"right edge", "en_US", {'a', 400, 50}, {'a'}},
            {"bottom edge", "en_US", {'a', 150, 100}, {'a'}},
            {"more than a cell left of the keyboard", "en_US", {'a', -150, 50}, {'a'}},
            {"typed capital keeps its case; control codes skipped", "", {'E', 150, 50}, {'E', 'e', 'a', 'd'}},
            {"right edge of a key; a key width away excluded; keyless listed",
             "",
             {'d', 200, 50},
             {'d', 'e', '-'}},
            {"a full list cuts the extra vowels",
             "en",
             {'a', 350, 50},
             {'a', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '!', '#', '$', 2, 'e'}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The locale decides whether extra vowels are added, so the keyboard is built anew for
        // each case.
        const auto info = layout_test::rowKeyboard(c.locale).build();
        ProximityInfoState state;
        Request({c.touch}).typeInto(&state, info.get());
        EXPECT_EQ(listOf(state, 0), padded(c.expected));
        EXPECT_EQ(state.getPrimaryCodePointAt(0), c.touch.code);
        EXPECT_EQ(state.size(), 1);
        // The lists of points that were not typed are empty.
        EXPECT_EQ(listOf(state, 1), std::vector<int>(PROXIMITY_CODE_POINT_LIMIT, 0));
    }
}

TEST(ProximityInfoStateTest, ClassifiesCodePointsAgainstTheList) {
    const auto info = layout_test::rowKeyboard("en_US").build();
    ProximityInfoState state;
    // List of point 0: a e 2 i o u; of point 1: A e d; of point 2: e a d 2 i o u.
    Request({{'a', 50, 50}, {'A', 150, 50}, {'e', 150, 50}}).typeInto(&state, info.get());
    // The capital stays in front as typed, and its own key follows in lower case among the
    // neighbours. The positions matter below: 'd' is expected at index 3.
    ASSERT_EQ(listOf(state, 1), padded({'A', 'e', 'a', 'd'}));
    struct Case {
        int index;
        int codePoint;
        // If false, neighbours and extras are not considered, so anything but a match becomes a
        // substitution.
        bool check;
        int type;
        // Position in the list at which the code point was found, or -1 if the call leaves the
        // caller's value alone. In the list of point 0 'e' is at 1, the separator at 2, and 'i'
        // and 'u' at 3 and 5.
        int proximityIndex;
    };
    // The code point asked about is reduced to its base lower-case form and compared with the
    // typed one as it stands. Thus 'A' matches a typed 'a', while 'a' against a typed 'A' counts
    // as proximity without a position. Indices 48 and -1 have no list and give a substitution.
    const Case cases[] = {
            {0, 'a', true, ProximityInfoState::MATCH_CHAR, -1},
            {0, 'A', true, ProximityInfoState::MATCH_CHAR, -1},
            {0, 0xE0, false, ProximityInfoState::MATCH_CHAR, -1},  // à reduces to a
            {0, 'e', true, ProximityInfoState::PROXIMITY_CHAR, 1},
            {0, 'e', false, ProximityInfoState::SUBSTITUTION_CHAR, -1},
            {0, 'i', true, ProximityInfoState::ADDITIONAL_PROXIMITY_CHAR, 3},
            {0, 'U', true, ProximityInfoState::ADDITIONAL_PROXIMITY_CHAR, 5},
            {0, 'd', true, ProximityInfoState::SUBSTITUTION_CHAR, -1},
            {1, 'a', true, ProximityInfoState::PROXIMITY_CHAR, -1},  // the typed key in another case
            {1, 'a', false, ProximityInfoState::SUBSTITUTION_CHAR, -1},
            {1, 'd', true, ProximityInfoState::PROXIMITY_CHAR, 3},
            {1, 'i', true, ProximityInfoState::SUBSTITUTION_CHAR, -1},  // no extras after a capital
            {2, 0xE9, true, ProximityInfoState::MATCH_CHAR, -1},        // é against a typed e
            {48, 'a', true, ProximityInfoState::SUBSTITUTION_CHAR, -1},
            {-1, 'a', true, ProximityInfoState::SUBSTITUTION_CHAR, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.codePoint << " " << c.check);
        // Starts at -1 so that a call which reports no position can be told from one that does.
        int proximityIndex = -1;
        EXPECT_EQ(state.getProximityType(c.index, c.codePoint, c.check, &proximityIndex), c.type);
        EXPECT_EQ(proximityIndex, c.proximityIndex);
        // Asks again without the position argument: the type must not depend on whether the caller
        // wants the index.
        EXPECT_EQ(state.getProximityType(c.index, c.codePoint, c.check), c.type);
    }
}

// Answers are kept per list for the search's repeated questions; a new request rebuilds the lists,
// and no answer of the one before may survive it.
TEST(ProximityInfoStateTest, KeptAnswersFollowTheListsOfEachRequest) {
    const auto info = layout_test::rowKeyboard("en_US").build();
    ProximityInfoState state;
    // The typed key goes from 'a' to 'e' and back, so the right answers for both code points swap
    // with each request. An answer kept from the request before would be wrong each time.
    const struct {
        int typed;
        int typeOfA;
        int typeOfE;
    } requests[] = {
            {'a', ProximityInfoState::MATCH_CHAR, ProximityInfoState::PROXIMITY_CHAR},
            {'e', ProximityInfoState::PROXIMITY_CHAR, ProximityInfoState::MATCH_CHAR},
            {'a', ProximityInfoState::MATCH_CHAR, ProximityInfoState::PROXIMITY_CHAR},
    };
    for (const auto &request : requests) {
        SCOPED_TRACE(request.typed);
        Request({{request.typed, request.typed == 'a' ? 50 : 150, 50}}).typeInto(&state, info.get());
        // The first round may have to work the answer out and the second may get the kept one;
        // both must agree.
        for (int asked = 0; asked < 2; ++asked) {
            EXPECT_EQ(state.getProximityType(0, 'a', true), request.typeOfA);
            EXPECT_EQ(state.getProximityType(0, 'e', true), request.typeOfE);
        }
    }
}

TEST(ProximityInfoStateTest, PointToKeyLengths) {
    const auto info = layout_test::rowKeyboard("").build();
    ProximityInfoState state;
    Request({{'a', 60, 50}, {'e', 150, 50}}).typeInto(&state, info.get());
    struct Case {
        int index;
        int codePoint;
        float length;
    };
    // Lengths are squared distances in units of the key width, so that 10 units off a key of 100
    // gives 0.1 squared, or 0.01. A key too far away is capped at 1, whereas a code point without
    // a key or a point that does not exist gets the huge 10000000, which no real distance can be
    // mistaken for.
    const Case cases[] = {
            {0, 'a', 0.01f},                                // (50 - 60)² / 100²
            {0, 'A', 0.01f},                                // looked up by its lower case
            {0, 'e', 0.81f},                                // (150 - 60)² / 100²
            {0, 'd', 1.0f},                                 // 3.61, capped at the maximum length
            {0, '\'', 0.0f},                                // no key: apostrophes and hyphens cost nothing
            {0, '-', 0.0f},         {0, 'z', 10000000.0f},  // no key
            {1, 'e', 0.0f},         {2, 'e', 10000000.0f},  // no such point
            {-1, 'e', 10000000.0f},
    };
    for (const Case &c : cases) {
        EXPECT_FLOAT_EQ(state.getPointToKeyLength(c.index, c.codePoint), c.length)
                << c.index << " " << c.codePoint;
    }
    // The same value as for 'e' above, this time asked by key index. The keys are numbered 0 to 2,
    // so -1 and 3 name none.
    EXPECT_FLOAT_EQ(state.getPointToKeyByIdLength(0, 1), 0.81f);
    EXPECT_FLOAT_EQ(state.getPointToKeyByIdLength(0, -1), 10000000.0f);
    EXPECT_FLOAT_EQ(state.getPointToKeyByIdLength(0, 3), 10000000.0f);
}

TEST(ProximityInfoStateTest, TypedWordAndSampledPoints) {
    TestKeyboard keyboard = layout_test::rowKeyboard("");
    // Separates the two kinds of getter: the code point as typed is 'a', while the original one is
    // read from the keyboard and must come back as 'A'.
    keyboard.keys[0].code = 'A';  // the key is given in capitals
    const auto info = keyboard.build();
    ProximityInfoState state;
    Request({{'a', 50, 50}, {'e', 150, 40}, {'d', 250, 30}}).typeInto(&state, info.get());
    EXPECT_TRUE(state.isUsed());
    EXPECT_EQ(state.size(), 3);
    const int typed[] = {'a', 'e', 'd'};
    const int other[] = {'a', 'e', 'x'};
    EXPECT_TRUE(state.sameAsTyped(typed, 3));
    // The first two code points agree, but a prefix is not enough: the lengths must be equal too.
    EXPECT_FALSE(state.sameAsTyped(typed, 2));  // a length other than the input's
    EXPECT_FALSE(state.sameAsTyped(other, 3));
    EXPECT_FALSE(state.sameAsTyped(nullptr, 3));
    EXPECT_EQ(state.getPrimaryOriginalCodePointAt(0), 'A');
    EXPECT_EQ(state.getPrimaryOriginalCodePointAt(1), 'e');
    EXPECT_EQ(state.getPrimaryOriginalCodePointAt(3), -1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(state.getInputIndexOfSampledPoint(i), i);
        // Typed points are sampled one for one with their own coordinates: x runs 50, 150, 250 and
        // y runs 50, 40, 30.
        EXPECT_EQ(state.getInputX(i), 50 + 100 * i);
        EXPECT_EQ(state.getInputY(i), 50 - 10 * i);
    }
    // An index outside the sampled points gives -1, both past the end here and before the start
    // below.
    EXPECT_EQ(state.getInputIndexOfSampledPoint(3), -1);
    EXPECT_EQ(state.getInputX(-1), -1);
    EXPECT_FALSE(state.touchPositionCorrectionEnabled());  // no sweet spots
    EXPECT_FALSE(state.hasSpaceProximity(0));
}

// The base lower-case form of each typed code point is kept per list; it must follow the lists of
// every request, a shorter one after a longer one included, and be -1 outside them.
TEST(ProximityInfoStateTest, KeepsTheBaseLowerCaseFormOfEachTypedCodePoint) {
    const auto info = layout_test::rowKeyboard("").build();
    ProximityInfoState state;
    // Four points followed by one. Slots 1 to 3 are in use first and not afterwards, so a form
    // left over from the longer request would show in the comparison.
    const std::vector<std::vector<Touch>> requests = {
            {{'E', 50, 50}, {0xC9, 150, 50}, {0x627, 250, 50}, {'d', 250, 30}},
            {{'a', 50, 50}},
    };
    for (const std::vector<Touch> &touches : requests) {
        Request(touches).typeInto(&state, info.get());
        // Runs one step beyond the valid indices at both ends, so that the answers outside the
        // lists are compared as well.
        for (int i = -1; i <= WORD_CODE_POINT_LIMIT; ++i) {
            EXPECT_EQ(state.getPrimaryBaseLowerCodePointAt(i),
                      CharUtils::toBaseLowerCase(state.getPrimaryCodePointAt(i)))
                    << i;
        }
    }
    // The longer request once more, now against literal values, so that the test does not rest on
    // toBaseLowerCase alone.
    Request(requests[0]).typeInto(&state, info.get());
    EXPECT_EQ(state.getPrimaryBaseLowerCodePointAt(0), 'e');
    // 0xC9 is a capital E with an acute accent and loses both its case and its accent; 0x627 is an
    // Arabic letter, which has no case and stays as it is.
    EXPECT_EQ(state.getPrimaryBaseLowerCodePointAt(1), 'e');
    EXPECT_EQ(state.getPrimaryBaseLowerCodePointAt(2), 0x627);
    EXPECT_EQ(state.getPrimaryBaseLowerCodePointAt(-1), -1);
    EXPECT_EQ(state.getPrimaryBaseLowerCodePointAt(WORD_CODE_POINT_LIMIT), -1);
}

// Without a touch position, typed points sit at their keys; a key-less code point stays at -1.
TEST(ProximityInfoStateTest, PointsWithoutCoordinatesSitAtTheirKeys) {
    const auto info = layout_test::letterKeyboard().build();
    ProximityInfoState state;
    Request({{'g', -1, -1}, {'o', 999, 5}, {'\'', 3, 3}, {' ', -1, -1}}).typeInto(&state, info.get());
    ASSERT_EQ(state.size(), 4);
    struct Expected {
        int x;
        int y;
    };
    // In this request even 'o', given as (999, 5), is moved to the centre of its key at (850, 50).
    // The apostrophe has no key to sit at and gets -1 rather than its given (3, 3).
    const Expected expected[] = {{500, 150}, {850, 50}, {-1, -1}, {500, 350}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(state.getInputX(i), expected[i].x) << i;
        EXPECT_EQ(state.getInputY(i), expected[i].y) << i;
    }
    // Space proximity is judged from the sampled position, which for the space is now its key
    // centre; the apostrophe at -1 is near nothing.
    EXPECT_TRUE(state.hasSpaceProximity(3));
    EXPECT_FALSE(state.hasSpaceProximity(2));
    // Lists are built from the caller's coordinates: -1 gives only the typed code point.
    EXPECT_EQ(listOf(state, 0), padded({'g'}));
}

TEST(ProximityInfoStateTest, RequestsWithoutUsableInput) {
    const auto info = layout_test::rowKeyboard("en").build();
    // A geometry with no size, no grid and no keys. It exists as an object, so a check for null
    // alone would not turn it down.
    const ProximityInfo invalid("en", 0, 0, 0, 0, 0, 0, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr);
    const int codes[] = {'a', 'e', 'd'};
    const int xs[] = {50, 150, 250};
    const int ys[] = {50, 50, 50};
    struct Case {
        const char *name;
        const ProximityInfo *info;
        const int *codes;
        const int *xs;
        const int *ys;
        int inputSize;
    };
    // Each case spoils one argument and leaves the rest usable, so a failure points at the check
    // that is missing. The negative size is paired with valid arrays for the same reason.
    const Case cases[] = {
            {"no coordinates", info.get(), codes, nullptr, nullptr, 3},
            {"no y coordinates", info.get(), codes, xs, nullptr, 3},
            {"no geometry", nullptr, codes, xs, ys, 3},
            {"unusable geometry", &invalid, codes, xs, ys, 3},
            {"no code points", info.get(), nullptr, xs, ys, 3},
            {"negative size", info.get(), codes, xs, ys, -3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProximityInfoState state;
        // A previous request with the same points, so that nothing of it may survive.
        Request({{'a', 50, 50}, {'e', 150, 50}, {'d', 250, 50}}).typeInto(&state, info.get());
        // Runs on the state that has just been filled, so the getters below must have been reset,
        // not merely left at their initial values.
        state.initInputParams(0, 1.0f, c.info, c.codes, c.inputSize, c.xs, c.ys, nullptr, nullptr, false);
        EXPECT_EQ(state.size(), 0);
        EXPECT_FALSE(state.isUsed());
        EXPECT_FALSE(state.touchPositionCorrectionEnabled());
        EXPECT_FALSE(state.isContinuousSuggestionPossible());
        // The previous request had a point exactly on 'a', which would answer 0 here. The huge
        // length shows that its distances are gone.
        EXPECT_FLOAT_EQ(state.getPointToKeyLength(0, 'a'), 10000000.0f);
        EXPECT_FALSE(state.hasSpaceProximity(0));
        EXPECT_EQ(state.getInputIndexOfSampledPoint(0), -1);
    }
    // Without coordinates the typed code points still make the lists.
    ProximityInfoState state;
    state.initInputParams(0, 1.0f, info.get(), codes, 3, nullptr, nullptr, nullptr, nullptr, false);
    // The lists and the sampled points are separate results: no point is sampled without
    // coordinates, yet each typed code point still heads its own list, without neighbours.
    EXPECT_EQ(listOf(state, 1), padded({'e'}));
}

TEST(ProximityInfoStateTest, TypingInputIsCutToTheWordLimit) {
    const auto info = layout_test::rowKeyboard("").build();
    std::vector<Touch> touches;
    // Sixty points are more than the limit. Even indices type 'a' and odd ones 'e', each at its
    // own key, so the last point that is kept can be recognised by its code point.
    for (int i = 0; i < 60; ++i) {
        touches.push_back({i % 2 == 0 ? 'a' : 'e', 50 + 100 * (i % 2), 50});
    }
    ProximityInfoState state;
    Request(touches).typeInto(&state, info.get());
    EXPECT_EQ(state.size(), WORD_CODE_POINT_LIMIT);
    EXPECT_EQ(state.getPrimaryCodePointAt(WORD_CODE_POINT_LIMIT - 1), 'e');
    EXPECT_EQ(state.getPrimaryCodePointAt(WORD_CODE_POINT_LIMIT), -1);
    // An index at the limit has no list of its own and gives one full of -1, unlike an unused
    // index below the limit, whose list holds zeros.
    EXPECT_EQ(listOf(state, WORD_CODE_POINT_LIMIT), padded({}));
    EXPECT_EQ(state.getInputIndexOfSampledPoint(WORD_CODE_POINT_LIMIT - 1), WORD_CODE_POINT_LIMIT - 1);
}

TEST(ProximityInfoStateTest, TouchPositionCorrection) {
    TestKeyboard keyboard = layout_test::rowKeyboard("");
    keyboard.withSweetSpots = true;
    // Each sweet spot is set in the middle of its key horizontally but at y = 60, 10 units below
    // the centre, so a distance taken from the key centre would come out as 0 and not as 0.01.
    for (TestKey &key : keyboard.keys) {
        key.sweetSpotX = static_cast<float>(key.x + 50);
        key.sweetSpotY = 60.0f;
        key.sweetSpotRadius = 40.0f;
    }
    const auto info = keyboard.build();
    ProximityInfoState state;
    Request({{'a', 50, 50}, {'e', 150, 50}}).typeInto(&state, info.get());
    EXPECT_TRUE(state.touchPositionCorrectionEnabled());
    // Typing measures from the given sweet spot: (50, 60) to (50, 50).
    EXPECT_FLOAT_EQ(state.getPointToKeyLength(0, 'a'), 0.01f);
}

// A request that repeats the previous one's points keeps all but the last two sampled points;
// whatever it keeps, it answers exactly as a fresh state does.
TEST(ProximityInfoStateTest, ContinuesThePreviousRequest) {
    const auto info = layout_test::letterKeyboard().build();
    // Built exactly like the first keyboard but a separate object. Equal contents are not enough
    // to continue a request; it has to be the same geometry object.
    const auto other = layout_test::letterKeyboard().build();
    const std::vector<Touch> first = {{'h', 560, 150, 0},
                                      {'e', 240, 40, 90},
                                      {'l', 860, 160, 200},
                                      {'l', 870, 140, 310},
                                      {'o', 850, 60, 400}};
    struct Case {
        const char *name;
        std::vector<Touch> second;
        bool withTimes;
        bool isGeometric;
        const ProximityInfo *info;
        // Whether the state should recognise the second request as a continuation of the first. It
        // says nothing about the results, which have to be correct either way.
        bool continuous;
    };
    // The variants below derive from this one, so they have one more point than the first request
    // and differ from it in a single value. That value alone decides whether the request may
    // continue.
    std::vector<Touch> longer = first;
    longer.push_back({'s', 150, 150, 520});
    std::vector<Touch> movedEarly = longer;
    movedEarly[1].x += 1;
    std::vector<Touch> retimed = longer;
    retimed[2].time += 1;
    std::vector<Touch> movedLast = longer;
    movedLast[4].y += 5;
    // Points may be added or left as they were, but not moved or removed. A time counts only if
    // the second request passes times: the same changed time breaks the continuation in one case
    // and is ignored in the other. Turning from typing to a gesture breaks it even though the
    // points agree.
    const Case cases[] = {
            {"one more point", longer, true, false, info.get(), true},
            {"same points", first, true, false, info.get(), true},
            {"an early point moved", movedEarly, true, false, info.get(), false},
            {"a changed time", retimed, true, false, info.get(), false},
            {"a changed time is ignored without times", retimed, false, false, info.get(), true},
            {"the last point moved", movedLast, true, false, info.get(), false},
            {"a shorter input", {first.begin(), first.end() - 1}, true, false, info.get(), false},
            {"another geometry", longer, true, false, other.get(), false},
            {"gesture after typing", longer, true, true, info.get(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProximityInfoState continued;
        // Always typed with times, also for the case whose second request has none.
        Request(first).typeInto(&continued, info.get(), true);
        const Request second(c.second);
        const int size = static_cast<int>(c.second.size());
        continued.initInputParams(0, 1.0f, c.info, second.codes.data(), size, second.xs.data(),
                                  second.ys.data(), c.withTimes ? second.times.data() : nullptr, nullptr,
                                  c.isGeometric);
        EXPECT_EQ(continued.isContinuousSuggestionPossible(), c.continuous);

        // The reference: a state with no past gets exactly the same arguments as the continued
        // one, so any difference below comes from what was kept.
        ProximityInfoState fresh;
        fresh.initInputParams(0, 1.0f, c.info, second.codes.data(), size, second.xs.data(), second.ys.data(),
                              c.withTimes ? second.times.data() : nullptr, nullptr, c.isGeometric);
        // Stops on unequal sizes, since the loop would otherwise ask one of the states for points
        // it does not have.
        ASSERT_EQ(continued.size(), fresh.size());
        for (int i = 0; i < fresh.size(); ++i) {
            EXPECT_EQ(continued.getInputX(i), fresh.getInputX(i)) << i;
            EXPECT_EQ(continued.getInputY(i), fresh.getInputY(i)) << i;
            EXPECT_EQ(continued.getInputIndexOfSampledPoint(i), fresh.getInputIndexOfSampledPoint(i)) << i;
            for (int key = 0; key < c.info->getKeyCount(); ++key) {
                EXPECT_EQ(continued.getPointToKeyByIdLength(i, key), fresh.getPointToKeyByIdLength(i, key))
                        << i;
            }
        }
    }
}

TEST(ProximityInfoStateTest, TypesOnlyThePrimaryPointersLists) {
    const auto info = layout_test::rowKeyboard("").build();
    const int codes[] = {'a', 'e', 'd'};
    const int xs[] = {50, 150, 250};
    const int ys[] = {50, 50, 50};
    // The middle point belongs to pointer 1, so pointer 0 owns raw points 0 and 2. The sampled
    // points are numbered without gaps, and getInputIndexOfSampledPoint leads back to the raw
    // index: sampled point 1 is raw point 2.
    const int pointerIds[] = {0, 1, 0};
    ProximityInfoState state;
    state.initInputParams(0, 1.0f, info.get(), codes, 3, xs, ys, nullptr, pointerIds, false);
    // The point of pointer 1 is not sampled.
    ASSERT_EQ(state.size(), 2);
    EXPECT_EQ(state.getInputIndexOfSampledPoint(0), 0);
    EXPECT_EQ(state.getInputIndexOfSampledPoint(1), 2);
    ProximityInfoState second;
    // The same arrays seen by pointer 1: its one point is sampled, but the proximity lists are
    // built for pointer 0 only, so here they stay at their initial zeros.
    second.initInputParams(1, 1.0f, info.get(), codes, 3, xs, ys, nullptr, pointerIds, false);
    EXPECT_EQ(second.size(), 1);
    EXPECT_EQ(listOf(second, 0), std::vector<int>(PROXIMITY_CODE_POINT_LIMIT, 0));
}

}  // namespace
}  // namespace vocabrix
