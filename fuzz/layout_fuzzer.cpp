// Builds a keyboard geometry from bounded arbitrary parameters and runs arbitrary touch input
// through the typing path (twice, so that continuation is exercised) and the gesture path, then
// asks every query with indices in and out of range. Arrays are allocated at exactly the size
// their contract names, so that any read past them is caught.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "libDict/defines.h"
#include "libDict/suggest/core/layout/proximity_info.h"
#include "libDict/suggest/core/layout/proximity_info_state.h"
#include "libDict/suggest/core/layout/proximity_info_state_utils.h"

namespace {

using vocabrix::ProximityInfo;
using vocabrix::ProximityInfoState;

// Bounds each grid side, so the proximity array drawn later holds at most 64 * 64 cells' worth of
// entries plus 20.
constexpr int MAX_GRID_SIDE = 64;
constexpr int MAX_INPUT_POINTS = 120;
// Values that a random int would hardly ever hit: letters in both cases, an accented pair (0xC9
// and 0xE9), a code point above 0xFFFF, and the edge values -1 and 0.
constexpr int CODE_POINTS[] = {'a',  'e', 'i',  'o',  'u',     'q', 'A', 'E', ' ',
                               '\'', '-', 0xC9, 0xE9, 0x1F600, 2,   10,  -1,  0};

// Every result is summed into this volatile, so the compiler can't drop the reads whose bounds are
// being tested.
volatile float gSink;

// Half the draws come from the table and half are any int, so negative values and values beyond
// Unicode occur too.
int consumeCodePoint(FuzzedDataProvider &fdp) {
    if (fdp.ConsumeBool()) {
        return fdp.PickValueInArray(CODE_POINTS);
    }
    return fdp.ConsumeIntegral<int>();
}

// The normal range reaches 60 past both edges: a limit of 2000 gives -60 to 2060. The smallest
// limit passed is -2, which still leaves a valid range of -60 to 58. In extreme mode about half
// the values are any int instead.
int consumeCoordinate(FuzzedDataProvider &fdp, const bool extreme, const int limit) {
    if (extreme && fdp.ConsumeBool()) {
        return fdp.ConsumeIntegral<int>();
    }
    return fdp.ConsumeIntegralInRange<int>(-60, limit + 60);
}

// Returns null for an absent array. An empty but present one gets a single zeroed element, so the
// callee sees a real pointer beside a count of zero or less.
std::unique_ptr<int[]> intArray(const std::vector<int> &values, const bool present) {
    if (!present) {
        return nullptr;
    }
    auto array = std::make_unique<int[]>(std::max<std::size_t>(values.size(), 1));
    std::copy(values.begin(), values.end(), array.get());
    return array;
}

// One touch input as parallel vectors. The flags only decide which of them `run` passes as null;
// the vectors stay filled either way, so a copy can be extended later.
struct Input {
    std::vector<int> codes, xs, ys, times, pointerIds;
    bool hasCodes = true, hasXs = true, hasYs = true, hasTimes = true, hasPointerIds = false;

    // Appends and never clears, which lets a second call lengthen an existing input. The time base
    // is drawn afresh on each call, so appended points may be earlier than those before them.
    void consume(FuzzedDataProvider &fdp, const int keyboardWidth, const int keyboardHeight,
                 const bool extreme, const int count) {
        int time = fdp.ConsumeIntegralInRange<int>(-10, 1000);
        for (int i = 0; i < count; ++i) {
            codes.push_back(consumeCodePoint(fdp));
            xs.push_back(fdp.ConsumeBool() ? -1 : consumeCoordinate(fdp, extreme, keyboardWidth));
            ys.push_back(consumeCoordinate(fdp, extreme, keyboardHeight));
            // Normal times mostly rise but can step back by up to 5: from 100, steps of 700 and -5
            // give 800 and 795. In extreme mode each time is unrelated to the one before.
            time = extreme ? fdp.ConsumeIntegral<int>() : time + fdp.ConsumeIntegralInRange<int>(-5, 700);
            times.push_back(time);
            pointerIds.push_back(fdp.ConsumeIntegralInRange<int>(0, 1));
        }
    }

    // The copies are freed on return, so a pointer that the state kept from `initInputParams`
    // would already dangle when `query` runs.
    void run(ProximityInfoState *state, const ProximityInfo *info, const int pointerId, const float maxLength,
             const bool isGeometric) const {
        // Copies of exactly the input's length, for the arrays the caller passes at all.
        const auto c = intArray(codes, hasCodes);
        const auto x = intArray(xs, hasXs);
        const auto y = intArray(ys, hasYs);
        const auto t = intArray(times, hasTimes);
        const auto p = intArray(pointerIds, hasPointerIds);
        // The length comes from `codes` even when null is passed for it. That works because
        // `consume` pushes one entry to each vector per point.
        state->initInputParams(pointerId, maxLength, info, c.get(), static_cast<int>(codes.size()), x.get(),
                               y.get(), t.get(), p.get(), isGeometric);
    }
};

void query(const ProximityInfoState &state, const ProximityInfo &info, FuzzedDataProvider &fdp) {
    float sum = 0.0f;
    // With the loop's start at -2, this asks two indices on either side of the valid ones: a state
    // of size 5 is asked from -2 to 7.
    const int last = std::min(state.size(), vocabrix::WORD_CODE_POINT_LIMIT) + 2;
    for (int i = -2; i <= last; ++i) {
        // The list is read in full without a null check, so even an out-of-range index must yield
        // PROXIMITY_CODE_POINT_LIMIT readable ints.
        const int *const list = state.getProximityCodePointsAt(i);
        for (int j = 0; j < vocabrix::PROXIMITY_CODE_POINT_LIMIT; ++j) {
            sum += static_cast<float>(list[j]);
        }
        const int codePoint = consumeCodePoint(fdp);
        int proximityIndex = -1;
        // A braced list is evaluated left to right, so `proximityIndex` is read after
        // `getProximityType` had its chance to set it. The same rule fixes the order of the fuzzer
        // draws.
        const int values[] = {state.getPrimaryCodePointAt(i),
                              state.getPrimaryOriginalCodePointAt(i),
                              state.getProximityType(i, codePoint, fdp.ConsumeBool(), &proximityIndex),
                              state.getProximityTypeG(i, codePoint),
                              proximityIndex,
                              state.getInputX(i),
                              state.getInputY(i),
                              state.getInputIndexOfSampledPoint(i),
                              state.hasSpaceProximity(i)};
        for (const int value : values) {
            sum += static_cast<float>(value);
        }
        sum += state.getPointToKeyLength(i, codePoint) + state.getDirection(i, i + 1) +
               state.getDirection(i, -1);
        for (int k = -1; k <= info.getKeyCount() + 1; ++k) {
            sum += state.getPointToKeyByIdLength(i, k) + state.getProbability(i, k);
        }
        // Runs past the fixed key limit rather than this keyboard's own key count, so ids with no
        // key behind them are asked as well.
        for (int k = -1; k <= vocabrix::KEY_COUNT_LIMIT + 1; ++k) {
            sum += static_cast<float>(state.isKeyInSerchKeysAfterIndex(i, k));
        }
    }
    int string[vocabrix::ProximityInfoStateUtils::MOST_PROBABLE_STRING_SIZE];
    sum += state.getMostProbableString(string);
    const int typed[] = {'a', 'e'};
    // The null pointer goes with length 0, so the comparison must not read through it.
    sum += static_cast<float>(state.sameAsTyped(typed, 2) + state.sameAsTyped(nullptr, 0) + state.isUsed() +
                              state.isContinuousSuggestionPossible() +
                              state.touchPositionCorrectionEnabled());
    gSink = sum;
}

}  // namespace

// The order of the draws defines what an input means: adding or moving one changes what saved
// inputs reproduce. Once the data runs out, integer draws give their minimum and bools give false,
// so an empty input gets a null locale, a keyboard of -2 by -2 and a key count of -2.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    FuzzedDataProvider fdp(data, size);
    const bool extreme = fdp.ConsumeBool();

    // The locale: terminated, or at least as long as the model reads.
    std::string localeText = fdp.ConsumeBool() ? std::string("en_US") : fdp.ConsumeRandomLengthString(12);
    std::vector<char> locale(localeText.begin(), localeText.end());
    if (fdp.ConsumeBool()) {
        locale.push_back('\0');
    } else if (locale.size() < ProximityInfo::LOCALE_SIZE) {
        locale.resize(ProximityInfo::LOCALE_SIZE, 'x');
    }
    const bool hasLocale = fdp.ConsumeIntegralInRange<int>(0, 7) != 0;

    const int keyboardWidth = fdp.ConsumeIntegralInRange<int>(-2, 2000);
    const int keyboardHeight = fdp.ConsumeIntegralInRange<int>(-2, 1000);
    const int gridWidth = fdp.ConsumeIntegralInRange<int>(-1, MAX_GRID_SIDE);
    const int gridHeight = fdp.ConsumeIntegralInRange<int>(-1, MAX_GRID_SIDE);
    const int keyWidth = extreme ? fdp.ConsumeIntegral<int>() : fdp.ConsumeIntegralInRange<int>(-1, 400);
    const int keyHeight = fdp.ConsumeIntegralInRange<int>(-1, 400);
    const int keyCount = fdp.ConsumeIntegralInRange<int>(-2, vocabrix::KEY_COUNT_LIMIT + 6);
    // The raw `keyCount` still goes to the constructor, while the arrays hold at most
    // KEY_COUNT_LIMIT entries. A count of the limit plus 6 must therefore not be used as a read
    // length, and -2 gives arrays without keys.
    const int keyEntries = std::clamp(keyCount, 0, vocabrix::KEY_COUNT_LIMIT);

    std::vector<int> keyXs, keyYs, keyWidths, keyHeights, keyCodes;
    std::vector<float> sweetXs, sweetYs, radii;
    for (int i = 0; i < keyEntries; ++i) {
        keyXs.push_back(consumeCoordinate(fdp, extreme, keyboardWidth));
        keyYs.push_back(consumeCoordinate(fdp, extreme, keyboardHeight));
        keyWidths.push_back(extreme ? fdp.ConsumeIntegral<int>() : fdp.ConsumeIntegralInRange<int>(-5, 400));
        keyHeights.push_back(extreme ? fdp.ConsumeIntegral<int>() : fdp.ConsumeIntegralInRange<int>(-5, 400));
        keyCodes.push_back(consumeCodePoint(fdp));
        sweetXs.push_back(extreme ? fdp.ConsumeFloatingPoint<float>()
                                  : fdp.ConsumeFloatingPointInRange(-50.0f, 2050.0f));
        sweetYs.push_back(extreme ? fdp.ConsumeFloatingPoint<float>()
                                  : fdp.ConsumeFloatingPointInRange(-50.0f, 1050.0f));
        radii.push_back(fdp.ConsumeFloatingPointInRange(-5.0f, 100.0f));
    }
    // Each array is present or not on its own; a missing key array makes the model unusable.
    const int missing = fdp.ConsumeIntegralInRange<int>(0, 15);
    const bool hasSweetSpots = fdp.ConsumeBool();

    // Each side is raised to 0 before multiplying; otherwise two sides of -1 would give a positive
    // cell count.
    const int gridEntries =
            std::max(0, gridWidth) * std::max(0, gridHeight) * vocabrix::PROXIMITY_CODE_POINT_LIMIT;
    // May fall short of the grid's need or exceed it by up to 20. The array has exactly this many
    // entries, so a model that trusts the grid size over the count would read past it.
    const int proximityCount = fdp.ConsumeIntegralInRange<int>(-2, gridEntries + 20);
    std::vector<int> proximity;
    for (int i = 0; i < proximityCount; ++i) {
        // Mostly the keys' own code points, as a real description lists them.
        if (keyCodes.empty() || fdp.ConsumeBool()) {
            proximity.push_back(consumeCodePoint(fdp));
        } else {
            proximity.push_back(keyCodes[fdp.ConsumeIntegralInRange<std::size_t>(0, keyCodes.size() - 1)]);
        }
    }
    // A count of zero or less comes either with null or with a one-element array; the bool is
    // drawn only in that case.
    const auto proximityArray = intArray(proximity, proximityCount > 0 || fdp.ConsumeBool());

    auto floats = [](const std::vector<float> &values, const bool present) -> std::unique_ptr<float[]> {
        if (!present) {
            return nullptr;
        }
        auto array = std::make_unique<float[]>(std::max<std::size_t>(values.size(), 1));
        std::copy(values.begin(), values.end(), array.get());
        return array;
    };
    const auto xsArray = intArray(keyXs, missing != 1);
    const auto ysArray = intArray(keyYs, missing != 2);
    const auto widthsArray = intArray(keyWidths, missing != 3);
    const auto heightsArray = intArray(keyHeights, missing != 4);
    const auto codesArray = intArray(keyCodes, missing != 5);
    const auto sweetXsArray = floats(sweetXs, hasSweetSpots && missing != 6);
    const auto sweetYsArray = floats(sweetYs, hasSweetSpots);
    const auto radiiArray = floats(radii, hasSweetSpots);

    // The locale and all arrays are declared before `info`, so they outlive it whether or not it
    // keeps their pointers.
    const ProximityInfo info(hasLocale ? locale.data() : nullptr, keyboardWidth, keyboardHeight, gridWidth,
                             gridHeight, keyWidth, keyHeight, proximityArray.get(), proximityCount, keyCount,
                             xsArray.get(), ysArray.get(), widthsArray.get(), heightsArray.get(),
                             codesArray.get(), sweetXsArray.get(), sweetYsArray.get(), radiiArray.get());
    float sum = 0.0f;
    // Covers one id on either side of the valid keys. The distance call pairs each id with its
    // mirror: with 10 keys, 3 goes with 6 and -1 with 10, so both arguments leave the range.
    for (int k = -1; k <= info.getKeyCount(); ++k) {
        const int x = consumeCoordinate(fdp, extreme, keyboardWidth);
        const int y = consumeCoordinate(fdp, extreme, keyboardHeight);
        const int values[] = {info.getKeyCenterXOfKeyIdG(k, x, fdp.ConsumeBool()),
                              info.getKeyCenterYOfKeyIdG(k, y, fdp.ConsumeBool()),
                              info.getKeyKeyDistanceG(k, info.getKeyCount() - 1 - k),
                              info.hasSpaceProximity(x, y), info.getKeyIndexOf(consumeCodePoint(fdp))};
        for (const int value : values) {
            sum += static_cast<float>(value);
        }
        sum += info.getNormalizedSquaredDistanceFromCenterFloatG(k, x, y, fdp.ConsumeBool());
    }
    gSink = sum;

    // Typing, then the same input with more points, on one state.
    Input typing;
    typing.consume(fdp, keyboardWidth, keyboardHeight, extreme, fdp.ConsumeIntegralInRange<int>(0, 60));
    typing.hasCodes = fdp.ConsumeIntegralInRange<int>(0, 7) != 0;
    typing.hasXs = fdp.ConsumeIntegralInRange<int>(0, 7) != 0;
    typing.hasYs = fdp.ConsumeIntegralInRange<int>(0, 7) != 0;
    typing.hasTimes = fdp.ConsumeBool();
    typing.hasPointerIds = fdp.ConsumeBool();
    const float maxLength = fdp.ConsumeBool() ? 1.0f : fdp.ConsumeFloatingPointInRange(-1.0f, 1e9f);
    ProximityInfoState typingState;
    typing.run(&typingState, &info, 0, maxLength, false);
    query(typingState, info, fdp);
    // Copies the flags along with the points, so the same arrays are absent in both runs and the
    // second input begins with the first.
    Input longer = typing;
    longer.consume(fdp, keyboardWidth, keyboardHeight, extreme, fdp.ConsumeIntegralInRange<int>(0, 4));
    if (fdp.ConsumeBool() && !longer.xs.empty()) {
        // Changes one x by 1, for example 100 to 101, so that the second input may no longer
        // continue the first exactly.
        longer.xs[fdp.ConsumeIntegralInRange<std::size_t>(0, longer.xs.size() - 1)] ^= 1;
    }
    longer.run(&typingState, &info, 0, maxLength, false);
    query(typingState, info, fdp);

    // Gesture on both pointers, and typing after it on the same state.
    Input gesture;
    gesture.consume(fdp, keyboardWidth, keyboardHeight, extreme,
                    fdp.ConsumeIntegralInRange<int>(0, MAX_INPUT_POINTS));
    gesture.hasCodes = fdp.ConsumeBool();
    gesture.hasTimes = fdp.ConsumeIntegralInRange<int>(0, 3) != 0;
    gesture.hasPointerIds = fdp.ConsumeBool();
    ProximityInfoState gestureState;
    // Both pointers go through one state, so the second run starts from what the first left
    // behind.
    for (int pointerId = 0; pointerId < 2; ++pointerId) {
        gesture.run(&gestureState, &info, pointerId, fdp.ConsumeBool() ? 2.0f : maxLength, true);
        query(gestureState, info, fdp);
    }
    // Replays the original typing input over a state last filled by a gesture for pointer 1, so
    // leftovers from that mode would show in the queries.
    typing.run(&gestureState, &info, 0, maxLength, false);
    query(gestureState, info, fdp);
    return 0;
}
