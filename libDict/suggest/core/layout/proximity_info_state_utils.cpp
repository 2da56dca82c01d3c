/*
 * Reduces raw touch points to a sampled path and works out how likely each sampled point is to
 * mean each key. The steps share no state: they pass results through the caller's vectors, where
 * one position stands for one sampled point. updateTouchPoints fills coordinates, times, path
 * lengths and raw indices. Key distances and speed rates are derived from these,
 * updateAlignPointProbabilities combines them into a cost per key, and the search key sets and
 * most probable string are read from those costs. Several steps take the count of points already
 * handled, so a growing path is continued rather than redone.
 */
#include "libDict/suggest/core/layout/proximity_info_state_utils.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "libDict/defines.h"
#include "libDict/suggest/core/layout/geometry_utils.h"
#include "libDict/suggest/core/layout/normal_distribution_2d.h"
#include "libDict/suggest/core/layout/proximity_info.h"
#include "libDict/suggest/core/layout/proximity_info_params.h"

namespace vocabrix {

namespace {

// Counts a null vector as empty, so the size checks in the methods below also catch a missing
// vector.
int sizeOf(const std::vector<int> *const v) {
    return v ? static_cast<int>(v->size()) : 0;
}

// Both vectors must hold at least count points, and a count of 0 or less fails too, so a caller
// that passes this check may read index 0.
bool hasSampledPoints(const std::vector<int> *const xs, const std::vector<int> *const ys, const int count) {
    return count > 0 && sizeOf(xs) >= count && sizeOf(ys) >= count;
}

}  // namespace

// Decides whether the kept samples still describe the start of the new raw input. Each sample is
// looked up through its raw index and must match in position and, if times are given, in time. If
// 10 raw points grow to 15 and the first 10 are unchanged, the samples remain usable; one moved
// point among those sampled makes the answer false.
bool ProximityInfoStateUtils::checkAndReturnIsContinuousSuggestionPossible(
        const int inputSize, const int *const xCoordinates, const int *const yCoordinates,
        const int *const times, const int sampledInputSize, const std::vector<int> *const sampledInputXs,
        const std::vector<int> *const sampledInputYs, const std::vector<int> *const sampledInputTimes,
        const std::vector<int> *const sampledInputIndices) {
    // Samples are a subset of the raw points, so an input shorter than the sampled path cannot be
    // its continuation.
    if (inputSize < sampledInputSize) {
        return false;
    }
    // With nothing kept there is nothing to contradict, so any input may continue from here.
    if (sampledInputSize <= 0) {
        return true;
    }
    // Without coordinates to compare there is nothing the kept points can be checked against.
    if (!xCoordinates || !yCoordinates || sizeOf(sampledInputXs) < sampledInputSize ||
        sizeOf(sampledInputYs) < sampledInputSize || sizeOf(sampledInputTimes) < sampledInputSize ||
        sizeOf(sampledInputIndices) < sampledInputSize) {
        return false;
    }
    for (int i = 0; i < sampledInputSize; ++i) {
        const int index = (*sampledInputIndices)[i];
        // A stored raw index may lie beyond the new input, and it has to be rejected before it is
        // used to read the coordinate arrays.
        if (index < 0 || index >= inputSize) {
            return false;
        }
        if (xCoordinates[index] != (*sampledInputXs)[i] || yCoordinates[index] != (*sampledInputYs)[i]) {
            return false;
        }
        if (times && times[index] != (*sampledInputTimes)[i]) {
            return false;
        }
    }
    return true;
}

// Removes the last two samples and returns the raw index from which sampling has to resume. With
// raw indices 0, 4, 9, 12 it keeps 0 and 4 and returns 9, so raw points 9 onward are read again.
// With fewer than two samples it returns 0 and leaves the vectors empty, which restarts the path.
int ProximityInfoStateUtils::trimLastTwoTouchPoints(std::vector<int> *sampledInputXs,
                                                    std::vector<int> *sampledInputYs,
                                                    std::vector<int> *sampledInputTimes,
                                                    std::vector<int> *sampledLengthCache,
                                                    std::vector<int> *sampledInputIndices) {
    const int size = sizeOf(sampledInputIndices);
    // Has to be read before the pops, which remove the very entry it comes from.
    const int nextStartIndex = size >= 2 ? (*sampledInputIndices)[size - 2] : 0;
    popInputData(sampledInputXs, sampledInputYs, sampledInputTimes, sampledLengthCache, sampledInputIndices);
    popInputData(sampledInputXs, sampledInputYs, sampledInputTimes, sampledLengthCache, sampledInputIndices);
    return nextStartIndex;
}

// Drops the last sample from the five parallel vectors at once, so that one index keeps meaning
// the same point in each of them. Empty vectors are left alone, but the pointers themselves must
// not be null.
void ProximityInfoStateUtils::popInputData(std::vector<int> *sampledInputXs, std::vector<int> *sampledInputYs,
                                           std::vector<int> *sampledInputTimes,
                                           std::vector<int> *sampledLengthCache,
                                           std::vector<int> *sampledInputIndices) {
    for (std::vector<int> *const v :
         {sampledInputXs, sampledInputYs, sampledInputTimes, sampledLengthCache, sampledInputIndices}) {
        if (!v->empty()) {
            v->pop_back();
        }
    }
}

// Feeds the raw points of one pointer, from startIndex on, through pushTouchPoint and returns the
// resulting number of samples. New samples are appended to what the vectors already hold, so
// startIndex has to be 0 for a fresh path or the value returned by trimLastTwoTouchPoints for a
// continued one; otherwise points are repeated or lost.
int ProximityInfoStateUtils::updateTouchPoints(
        const ProximityInfo *const proximityInfo, const int maxPointToKeyLength,
        const int *const inputProximities, const int *const inputXCoordinates,
        const int *const inputYCoordinates, const int *const times, const int *const pointerIds,
        const int inputSize, const bool isGeometric, const int pointerId, const int startIndex,
        std::vector<int> *sampledInputXs, std::vector<int> *sampledInputYs,
        std::vector<int> *sampledInputTimes, std::vector<int> *sampledLengthCache,
        std::vector<int> *sampledInputIndices) {
    // Unusable input leaves the vectors as they are and reports the number of points they already
    // hold.
    if (inputSize <= 0 || !inputXCoordinates || !inputYCoordinates || startIndex < 0) {
        return sizeOf(sampledInputXs);
    }
    // Typing whose first point has no coordinates places every point on the key it typed.
    const bool proximityOnly = !isGeometric && (inputXCoordinates[0] < 0 || inputYCoordinates[0] < 0);
    // Without pointer ids each point counts as pointer 0, so a call with any other pointerId then
    // adds nothing.
    const auto pointerIdOf = [pointerIds](const int i) { return pointerIds ? pointerIds[i] : 0; };
    // Finds the last raw point that belongs to this pointer. Points of other pointers may follow
    // it, so the end of the input cannot serve as the mark for the path's last point.
    int lastInputIndex = startIndex;
    for (int i = startIndex; i < inputSize; ++i) {
        if (pointerIdOf(i) == pointerId) {
            lastInputIndex = i;
        }
    }

    // Three maps of nearby keys, for the current point and the two before it, are reused by moving
    // pointers instead of copying. They start empty on each call, so the first point handled here
    // can never cause an earlier sample to be dropped: getPointScore returns 0 while the previous
    // map is empty.
    NearKeysDistanceMap nearKeysDistances[3];
    NearKeysDistanceMap *currentNearKeysDistances = &nearKeysDistances[0];
    NearKeysDistanceMap *prevNearKeysDistances = &nearKeysDistances[1];
    NearKeysDistanceMap *prevPrevNearKeysDistances = &nearKeysDistances[2];
    float sumAngle = 0.0f;
    for (int i = startIndex; i <= lastInputIndex && i < inputSize; ++i) {
        if (pointerIdOf(i) != pointerId) {
            continue;
        }
        // The proximity table is read for typed input only; a gesture point has no typed key of
        // its own.
        const int codePoint = isGeometric ? NO_CODE_POINT : getPrimaryCodePointAt(inputProximities, i);
        const int x = proximityOnly ? ProximityInfo::NOT_A_COORDINATE : inputXCoordinates[i];
        const int y = proximityOnly ? ProximityInfo::NOT_A_COORDINATE : inputYCoordinates[i];
        const int time = times ? times[i] : -1;
        // A turn needs two segments and therefore two earlier raw points, so the first two points
        // add no angle.
        if (i > 1) {
            const float prevAngle =
                    GeometryUtils::getAngle(inputXCoordinates[i - 2], inputYCoordinates[i - 2],
                                            inputXCoordinates[i - 1], inputYCoordinates[i - 1]);
            const float currentAngle =
                    GeometryUtils::getAngle(inputXCoordinates[i - 1], inputYCoordinates[i - 1], x, y);
            // Adds up the turning since the last sample that was kept. While samples are being
            // dropped the sum keeps growing, so a wide curve made of many small turns can still
            // reach the corner threshold in getPointScore.
            sumAngle += GeometryUtils::getAngleDiff(prevAngle, currentAngle);
        }
        if (pushTouchPoint(proximityInfo, maxPointToKeyLength, i, codePoint, x, y, time, isGeometric,
                           isGeometric /* doSampling */, i == lastInputIndex, sumAngle,
                           currentNearKeysDistances, prevNearKeysDistances, prevPrevNearKeysDistances,
                           sampledInputXs, sampledInputYs, sampledInputTimes, sampledLengthCache,
                           sampledInputIndices)) {
            // The previous point is gone: this point's neighbourhood becomes the previous one.
            std::swap(currentNearKeysDistances, prevNearKeysDistances);
        } else {
            // No sample was dropped, so the window moves on by one: current becomes previous,
            // previous becomes the one before, and the oldest map is recycled as the next current
            // one. Its old content does no harm, because updateNearKeysDistances clears the map
            // before filling it.
            NearKeysDistanceMap *const tmp = prevPrevNearKeysDistances;
            prevPrevNearKeysDistances = prevNearKeysDistances;
            prevNearKeysDistances = currentNearKeysDistances;
            currentNearKeysDistances = tmp;
            sumAngle = 0.0f;
        }
    }
    return sizeOf(sampledInputXs);
}

// Appends one point and, when sampling, first decides whether the sample before it was worth
// keeping. A point is thus added provisionally and judged when its successor arrives, since only
// then is it known whether the path came closest to a key there or turned. Returns true if the
// previous sample was removed, which tells the caller how to rotate its maps.
bool ProximityInfoStateUtils::pushTouchPoint(
        const ProximityInfo *const proximityInfo, const int maxPointToKeyLength, const int inputIndex,
        const int nodeCodePoint, int x, int y, const int time, const bool isGeometric, const bool doSampling,
        const bool isLastPoint, const float sumAngle, NearKeysDistanceMap *const currentNearKeysDistances,
        const NearKeysDistanceMap *const prevNearKeysDistances,
        const NearKeysDistanceMap *const prevPrevNearKeysDistances, std::vector<int> *sampledInputXs,
        std::vector<int> *sampledInputYs, std::vector<int> *sampledInputTimes,
        std::vector<int> *sampledLengthCache, std::vector<int> *sampledInputIndices) {
    int size = sizeOf(sampledInputXs);
    bool popped = false;
    // Typed points with a code point skip the sampling, so none of them is dropped.
    if (nodeCodePoint < 0 && doSampling) {
        const float nearest = updateNearKeysDistances(proximityInfo, static_cast<float>(maxPointToKeyLength),
                                                      x, y, isGeometric, currentNearKeysDistances);
        // The score is about the last stored sample, not about the new point x, y, which only
        // supplies the view from the other side.
        const float score = getPointScore(proximityInfo->getMostCommonKeyWidth(), x, y, time, isLastPoint,
                                          nearest, sumAngle, currentNearKeysDistances, prevNearKeysDistances,
                                          prevPrevNearKeysDistances, sampledInputXs, sampledInputYs);
        if (score < 0.0f) {
            // The previous point is neither near a key nor at a corner.
            popInputData(sampledInputXs, sampledInputYs, sampledInputTimes, sampledLengthCache,
                         sampledInputIndices);
            popped = true;
            size = sizeOf(sampledInputXs);
        }
        // Measured after a possible pop, so the comparison is with the sample that really remains.
        // If the scale were 4 and the key width 100, a distance of 24 gives 96 and the point is
        // left out, while 25 gives 100 and it is added.
        if (isLastPoint && size > 0) {
            // A last point this close to the last sampled one adds nothing.
            const std::int64_t distance =
                    GeometryUtils::getDistanceInt(x, y, sampledInputXs->back(), sampledInputYs->back());
            if (distance * ProximityInfoParams::LAST_POINT_SKIP_DISTANCE_SCALE <
                proximityInfo->getMostCommonKeyWidth()) {
                // The result still has to report the pop, although no new point was stored.
                return popped;
            }
        }
    }

    // A typed point lacking a coordinate is moved to the centre of its key, replacing both x and y
    // even if only one was negative. If the keyboard has no such key, the coordinates stay as they
    // came.
    if (nodeCodePoint >= 0 && (x < 0 || y < 0)) {
        const int keyId = proximityInfo->getKeyIndexOf(nodeCodePoint);
        if (keyId >= 0) {
            x = proximityInfo->getKeyCenterXOfKeyIdG(keyId, ProximityInfo::NOT_A_COORDINATE, isGeometric);
            y = proximityInfo->getKeyCenterYOfKeyIdG(keyId, ProximityInfo::NOT_A_COORDINATE, isGeometric);
        }
    }

    // Each entry is the path length from the first sample up to this one: a last entry of 120 and
    // a distance of 35 give 155. The first point gets 0. Because distances are added, the entries
    // do not decrease along the path, which later loops rely on to stop early. The sum is formed
    // in 64 bits and saturated, so a very long path cannot wrap to a negative length.
    if (size > 0 && !sampledLengthCache->empty()) {
        const std::int64_t length =
                static_cast<std::int64_t>(sampledLengthCache->back()) +
                GeometryUtils::getDistanceInt(x, y, sampledInputXs->back(), sampledInputYs->back());
        sampledLengthCache->push_back(GeometryUtils::saturateToInt(length));
    } else {
        sampledLengthCache->push_back(0);
    }
    sampledInputXs->push_back(x);
    sampledInputYs->push_back(y);
    sampledInputTimes->push_back(time);
    sampledInputIndices->push_back(inputIndex);
    return popped;
}

// The table holds PROXIMITY_CODE_POINT_LIMIT code points per input point, one row after another.
// If the limit were 16, the row of point 3 would start at offset 48. Nothing is checked here, so
// the index must lie within the input.
const int *ProximityInfoStateUtils::getProximityCodePointsAt(const int *const inputProximities,
                                                             const int index) {
    return inputProximities + index * PROXIMITY_CODE_POINT_LIMIT;
}

// The first entry of a point's row is taken as its primary code point; the rest of the row is
// ignored.
int ProximityInfoStateUtils::getPrimaryCodePointAt(const int *const inputProximities, const int index) {
    return getProximityCodePointsAt(inputProximities, index)[0];
}

// Collects the primary code point of each input point. The buffer must have room for
// WORD_CODE_POINT_LIMIT entries, because the whole of it is zeroed first; longer input is cut at
// that limit and unused slots stay 0.
void ProximityInfoStateUtils::initPrimaryInputWord(const int inputSize, const int *const inputProximities,
                                                   int *primaryInputWord) {
    std::fill(primaryInputWord, primaryInputWord + WORD_CODE_POINT_LIMIT, 0);
    const int count = std::min(inputSize, WORD_CODE_POINT_LIMIT);
    for (int i = 0; i < count; ++i) {
        primaryInputWord[i] = getPrimaryCodePointAt(inputProximities, i);
    }
}

// Fills a table with one row per sampled point and one column per key. With 30 keys, the distance
// from point 2 to key 5 is at 2 * 30 + 5 = 65. getPointToKeyByIdLength reads it with the same
// formula, so both need the same key count.
void ProximityInfoStateUtils::initGeometricDistanceInfos(
        const ProximityInfo *const proximityInfo, const int sampledInputSize, const int lastSavedInputSize,
        const bool isGeometric, const std::vector<int> *const sampledInputXs,
        const std::vector<int> *const sampledInputYs,
        std::vector<float> *sampledNormalizedSquaredLengthCache) {
    const int keyCount = proximityInfo->getKeyCount();
    const int pointCount = std::min({sampledInputSize, sizeOf(sampledInputXs), sizeOf(sampledInputYs)});
    if (pointCount <= 0) {
        sampledNormalizedSquaredLengthCache->clear();
        return;
    }
    // Resizing keeps the rows of earlier points, which stay valid only while the key count is
    // unchanged, because it sets the row width. The cast makes the product a size_t calculation
    // instead of an int one.
    sampledNormalizedSquaredLengthCache->resize(static_cast<std::size_t>(pointCount) * keyCount);
    // Rows below lastSavedInputSize were filled by an earlier call and are reused. A caller that
    // has changed or trimmed those points must pass a smaller value.
    for (int i = std::max(0, lastSavedInputSize); i < pointCount; ++i) {
        for (int k = 0; k < keyCount; ++k) {
            const std::size_t index = static_cast<std::size_t>(i) * keyCount + k;
            (*sampledNormalizedSquaredLengthCache)[index] =
                    proximityInfo->getNormalizedSquaredDistanceFromCenterFloatG(
                            k, (*sampledInputXs)[i], (*sampledInputYs)[i], isGeometric);
        }
    }
}

// Reads one cached distance and limits it to maxPointToKeyLength. A bad key, a negative point or a
// row that was never filled gives MAX_POINT_TO_KEY_LENGTH instead, so the key looks far away
// rather than causing a read outside the cache. keyCount is the row width and must match the one
// used to fill the cache.
float ProximityInfoStateUtils::getPointToKeyByIdLength(
        const float maxPointToKeyLength, const std::vector<float> *const sampledNormalizedSquaredLengthCache,
        const int keyCount, const int inputIndex, const int keyId) {
    if (keyId < 0 || keyId >= keyCount || inputIndex < 0) {
        return MAX_POINT_TO_KEY_LENGTH;
    }
    const std::size_t index = static_cast<std::size_t>(inputIndex) * keyCount + keyId;
    if (index >= sampledNormalizedSquaredLengthCache->size()) {
        return MAX_POINT_TO_KEY_LENGTH;
    }
    return std::min((*sampledNormalizedSquaredLengthCache)[index], maxPointToKeyLength);
}

// Works without bounds checks: calculateNormalizedSquaredDistance has checked both indices before
// it calls this, and any other caller has to do the same.
float ProximityInfoStateUtils::calculateSquaredDistanceFromSweetSpotCenter(
        const ProximityInfo *const proximityInfo, const std::vector<int> *const sampledInputXs,
        const std::vector<int> *const sampledInputYs, const int keyIndex, const int inputIndex) {
    const float sweetSpotCenterX = proximityInfo->getSweetSpotCenterXAt(keyIndex);
    const float sweetSpotCenterY = proximityInfo->getSweetSpotCenterYAt(keyIndex);
    const float inputX = static_cast<float>((*sampledInputXs)[inputIndex]);
    const float inputY = static_cast<float>((*sampledInputYs)[inputIndex]);
    return GeometryUtils::SQUARE_FLOAT(inputX - sweetSpotCenterX) +
           GeometryUtils::SQUARE_FLOAT(inputY - sweetSpotCenterY);
}

// Expresses the distance to a key's sweet spot relative to its radius, both squared so that no
// root is needed. With a radius of 20 and an offset of 30 and 40, the result is 2500 / 400 = 6.25.
// Values below 1 lie inside the sweet spot.
float ProximityInfoStateUtils::calculateNormalizedSquaredDistance(
        const ProximityInfo *const proximityInfo, const std::vector<int> *const sampledInputXs,
        const std::vector<int> *const sampledInputYs, const int keyIndex, const int inputIndex) {
    if (keyIndex == NO_INDEX || !proximityInfo->hasSweetSpotData(keyIndex)) {
        return ProximityInfoParams::NOT_A_DISTANCE_FLOAT;
    }
    // Testing x alone is enough for points that updateTouchPoints left without a position, because
    // it sets both coordinates to NOT_A_COORDINATE together.
    if (inputIndex < 0 || inputIndex >= sizeOf(sampledInputXs) || inputIndex >= sizeOf(sampledInputYs) ||
        (*sampledInputXs)[inputIndex] == ProximityInfo::NOT_A_COORDINATE) {
        return ProximityInfoParams::NOT_A_DISTANCE_FLOAT;
    }
    const float squaredDistance = calculateSquaredDistanceFromSweetSpotCenter(
            proximityInfo, sampledInputXs, sampledInputYs, keyIndex, inputIndex);
    const float squaredRadius = GeometryUtils::SQUARE_FLOAT(proximityInfo->getSweetSpotRadiiAt(keyIndex));
    return squaredDistance / squaredRadius;
}

// Compares the local speed around each sample with the average speed of the whole path and returns
// that average. A path of length 600 in 300 time units averages 2; a stretch of length 30 in 30
// units has speed 1 and so rate 0.5, slower than usual. Also stores the direction from each sample
// to the next.
float ProximityInfoStateUtils::refreshSpeedRates(
        const int inputSize, const int *const xCoordinates, const int *const yCoordinates,
        const int *const times, const int lastSavedInputSize, const int sampledInputSize,
        const std::vector<int> *const sampledInputXs, const std::vector<int> *const sampledInputYs,
        const std::vector<int> *const sampledInputTimes, const std::vector<int> *const sampledLengthCache,
        const std::vector<int> *const sampledInputIndices, std::vector<float> *sampledSpeedRates,
        std::vector<float> *sampledDirections) {
    // Clearing both outputs prevents rates from an earlier path being read as if they belonged to
    // this one.
    if (sampledInputSize <= 0 || sizeOf(sampledInputTimes) < sampledInputSize ||
        sizeOf(sampledLengthCache) < sampledInputSize || sizeOf(sampledInputIndices) < sampledInputSize) {
        sampledSpeedRates->clear();
        sampledDirections->clear();
        return 0.0f;
    }
    // Without a times array updateTouchPoints stores -1 for each sample, so the total is 0 here
    // and the rates below become 1. The 64-bit casts keep the differences from overflowing.
    const std::int64_t totalTime =
            static_cast<std::int64_t>((*sampledInputTimes)[sampledInputSize - 1]) - (*sampledInputTimes)[0];
    const std::int64_t totalLength =
            static_cast<std::int64_t>((*sampledLengthCache)[sampledInputSize - 1]) - (*sampledLengthCache)[0];
    // A gesture that took no time, or went nowhere, has no average speed to measure against.
    const float averageSpeed =
            totalTime == 0 ? 0.0f : static_cast<float>(totalLength) / static_cast<float>(totalTime);

    sampledSpeedRates->resize(sampledInputSize);
    // Rates of points handled earlier are kept, so they remain relative to the average that held
    // when they were calculated.
    for (int i = std::max(0, lastSavedInputSize); i < sampledInputSize; ++i) {
        const int index = (*sampledInputIndices)[i];
        std::int64_t length = 0;
        std::int64_t duration = 0;

        // Measures the speed over the raw points around this one, within its sampled neighbours.
        const int forwardLimit =
                std::min(inputSize - 1, index + ProximityInfoParams::NUM_POINTS_FOR_SPEED_CALCULATION);
        for (int j = index; j < forwardLimit; ++j) {
            // Stops at the next sample, so that a stretch of raw points beyond it does not blur
            // this point's speed. The last sample has no such neighbour and is bounded by the raw
            // input alone.
            if (i < sampledInputSize - 1 && j >= (*sampledInputIndices)[i + 1]) {
                break;
            }
            length += GeometryUtils::getDistanceInt(xCoordinates[j], yCoordinates[j], xCoordinates[j + 1],
                                                    yCoordinates[j + 1]);
            if (times) {
                duration += static_cast<std::int64_t>(times[j + 1]) - times[j];
            }
        }
        const int backwardLimit = std::max(0, index - ProximityInfoParams::NUM_POINTS_FOR_SPEED_CALCULATION);
        // Walks backwards over segments j to j + 1, starting with the one that ends at this point.
        // The test on j + 1 keeps the read inside the raw input if the stored index lies past its
        // end.
        for (int j = index - 1; j >= backwardLimit && j + 1 < inputSize; --j) {
            if (i > 0 && j < (*sampledInputIndices)[i - 1]) {
                break;
            }
            length += GeometryUtils::getDistanceInt(xCoordinates[j], yCoordinates[j], xCoordinates[j + 1],
                                                    yCoordinates[j + 1]);
            if (times) {
                duration += static_cast<std::int64_t>(times[j + 1]) - times[j];
            }
        }
        // Without a measurable time or average there is no ratio to form, so the point counts as
        // moving at average speed.
        if (duration == 0 || totalTime == 0 || averageSpeed == 0.0f) {
            (*sampledSpeedRates)[i] = 1.0f;
        } else {
            const float speed = static_cast<float>(length) / static_cast<float>(duration);
            (*sampledSpeedRates)[i] = speed / averageSpeed;
        }
    }

    // A direction belongs to the gap between two samples, so there is one fewer than there are
    // points. The size is at least 1 here, so this cannot become negative.
    sampledDirections->resize(sampledInputSize - 1);
    // Starts one earlier than the speed loop: the last point saved before had no successor then,
    // so its direction can only be filled in now.
    for (int i = std::max(0, lastSavedInputSize - 1); i < sampledInputSize - 1; ++i) {
        (*sampledDirections)[i] = getDirection(sampledInputXs, sampledInputYs, i, i + 1);
    }
    return averageSpeed;
}

// Returns the angle of the line from index0 to index1, which need not be neighbours or in path
// order. An index outside the path gives 0, and updateAlignPointProbabilities depends on this when
// the path has a single point and it asks for the one before.
float ProximityInfoStateUtils::getDirection(const std::vector<int> *const sampledInputXs,
                                            const std::vector<int> *const sampledInputYs, const int index0,
                                            const int index1) {
    const int size = std::min(sizeOf(sampledInputXs), sizeOf(sampledInputYs));
    if (index0 < 0 || index0 > size - 1 || index1 < 0 || index1 > size - 1) {
        return 0.0f;
    }
    return GeometryUtils::getAngle((*sampledInputXs)[index0], (*sampledInputYs)[index0],
                                   (*sampledInputXs)[index1], (*sampledInputYs)[index1]);
}

// Stores each sample's straight-line speed rate as a whole percentage, so a rate of 1.25 becomes
// 125. There is no saved prefix here: later raw points can change both the average speed and the
// window around an older sample, so each one is calculated again.
void ProximityInfoStateUtils::refreshBeelineSpeedRates(const int mostCommonKeyWidth, const float averageSpeed,
                                                       const int inputSize, const int *const xCoordinates,
                                                       const int *const yCoordinates, const int *const times,
                                                       const int sampledInputSize,
                                                       const std::vector<int> *const sampledInputXs,
                                                       const std::vector<int> *const sampledInputYs,
                                                       const std::vector<int> *const sampledInputIndices,
                                                       std::vector<int> *beelineSpeedPercentiles) {
    beelineSpeedPercentiles->resize(std::max(0, sampledInputSize));
    for (int i = 0; i < sampledInputSize; ++i) {
        const float rate = calculateBeelineSpeedRate(mostCommonKeyWidth, averageSpeed, i, inputSize,
                                                     xCoordinates, yCoordinates, times, sampledInputSize,
                                                     sampledInputXs, sampledInputYs, sampledInputIndices);
        (*beelineSpeedPercentiles)[i] = GeometryUtils::truncateToInt(rate * 100.0f);
    }
}

// Measures how directly the finger passed a sample. It takes the raw points around the sample
// within a radius, divides the straight distance between the window's two ends by the time taken,
// and relates this to averageSpeed. Circling or resting therefore gives a low rate even if the
// finger travelled far. Wherever no measurement is possible the result is 1, the same as average
// speed.
float ProximityInfoStateUtils::calculateBeelineSpeedRate(
        const int mostCommonKeyWidth, const float averageSpeed, const int id, const int inputSize,
        const int *const xCoordinates, const int *const yCoordinates, const int *const times,
        const int sampledInputSize, const std::vector<int> *const sampledInputXs,
        const std::vector<int> *const sampledInputYs, const std::vector<int> *const sampledInputIndices) {
    // A non-finite average (a gesture without duration) measures nothing, like a tiny one.
    if (sampledInputSize <= 0 || !(averageSpeed >= 0.001f) || !std::isfinite(averageSpeed)) {
        return 1.0f;
    }
    if (id < 0 || id >= sampledInputSize ||
        !hasSampledPoints(sampledInputXs, sampledInputYs, sampledInputSize) ||
        sizeOf(sampledInputIndices) < sampledInputSize || !xCoordinates || !yCoordinates) {
        return 1.0f;
    }
    // The radius is a percentage of the key width: a width of 90 with a percentile of 50 gives 45.
    // The product is formed in 64 bits before the division.
    const int lookupRadius =
            GeometryUtils::saturateToInt(static_cast<std::int64_t>(mostCommonKeyWidth) *
                                         ProximityInfoParams::LOOKUP_RADIUS_PERCENTILE / 100);
    const int x0 = (*sampledInputXs)[id];
    const int y0 = (*sampledInputYs)[id];
    const int actualInputIndex = (*sampledInputIndices)[id];
    if (actualInputIndex < 0 || actualInputIndex >= inputSize) {
        return 1.0f;
    }

    int tempBeelineDistance = 0;
    int start = actualInputIndex;
    // Steps back through the raw points until one lies at or beyond the radius. If the sample is
    // raw point 5, the radius 50 and points 4, 3 and 2 are 20, 40 and 60 away, the loop stops at 2
    // and the correction below moves the start to 3.
    while (start > 0 && tempBeelineDistance < lookupRadius) {
        --start;
        tempBeelineDistance = GeometryUtils::getDistanceInt(x0, y0, xCoordinates[start], yCoordinates[start]);
    }
    // The point that left the radius is not used, unless it is the first raw point.
    if (start > 0 && start < actualInputIndex) {
        ++start;
    }
    tempBeelineDistance = 0;
    int end = actualInputIndex;
    while (end < inputSize - 1 && tempBeelineDistance < lookupRadius) {
        ++end;
        tempBeelineDistance = GeometryUtils::getDistanceInt(x0, y0, xCoordinates[end], yCoordinates[end]);
    }
    // Mirrors the rule for the start: the point that left the radius is given up, but the last raw
    // point is used even if it lies outside.
    if (end > actualInputIndex && end < inputSize - 1) {
        --end;
    }
    // Both neighbours were outside the radius, so only the sample itself is left and there is no
    // stretch to measure.
    if (start >= end) {
        return 1.0f;
    }

    const int beelineDistance = GeometryUtils::getDistanceInt(xCoordinates[start], yCoordinates[start],
                                                              xCoordinates[end], yCoordinates[end]);
    if (!times) {
        // No times: every duration is 0.
        return 1.0f;
    }
    std::int64_t startTime = times[start];
    // At either end of the input the offset is taken off the measured time, here by moving the
    // start later and below by moving the end earlier. This can leave a time of 0 or less, which
    // the check after it turns into the neutral rate before the division.
    if (start == 0 && actualInputIndex == 0 && inputSize > 1) {
        startTime += ProximityInfoParams::FIRST_POINT_TIME_OFFSET_MILLIS;
    }
    std::int64_t endTime = times[end];
    if (end == inputSize - 1 && inputSize > 1) {
        endTime -= ProximityInfoParams::FIRST_POINT_TIME_OFFSET_MILLIS;
    }
    const std::int64_t time = endTime - startTime;
    if (time <= 0) {
        return 1.0f;
    }
    // Staying around one spot this long is reported as no movement at all, whatever the distance.
    if (time >= ProximityInfoParams::STRONG_DOUBLE_LETTER_TIME_MILLIS) {
        return 0.0f;
    }
    // The small constant keeps this result above 0, so that 0 stands only for the long stay
    // handled above. For example, a distance of 60 in 40 time units is a speed of 1.5, which at an
    // average of 1.5 gives 1.01.
    return 0.01f + static_cast<float>(beelineDistance) / static_cast<float>(time) / averageSpeed;
}

// Refills the map with the keys close to a point and returns the distance to the nearest key,
// never more than maxPointToKeyLength. The two results are independent: the map can be empty while
// the returned distance is still below the maximum.
float ProximityInfoStateUtils::updateNearKeysDistances(const ProximityInfo *const proximityInfo,
                                                       const float maxPointToKeyLength, const int x,
                                                       const int y, const bool isGeometric,
                                                       NearKeysDistanceMap *const currentNearKeysDistances) {
    currentNearKeysDistances->clear();
    const int keyCount = proximityInfo->getKeyCount();
    float nearestKeyDistance = maxPointToKeyLength;
    for (int k = 0; k < keyCount; ++k) {
        const float distance =
                proximityInfo->getNormalizedSquaredDistanceFromCenterFloatG(k, x, y, isGeometric);
        // Keys at or beyond the threshold are left out, and isPrevLocalMin reads a missing key as
        // one that is far away.
        if (distance < ProximityInfoParams::NEAR_KEY_THRESHOLD_FOR_DISTANCE) {
            currentNearKeysDistances->insert(std::make_pair(k, distance));
        }
        if (nearestKeyDistance > distance) {
            nearestKeyDistance = distance;
        }
    }
    return nearestKeyDistance;
}

// Tells whether the previous point is the closest approach to at least one key. With a margin of
// 0.01, distances of 0.9, 0.4 and 0.8 to one key over three points qualify; 0.9, 0.4 and 0.3 do
// not, since the path is still approaching. A key missing from a neighbour's map counts as farther
// away there, which also covers the empty maps at the start of a run.
bool ProximityInfoStateUtils::isPrevLocalMin(const NearKeysDistanceMap *const currentNearKeysDistances,
                                             const NearKeysDistanceMap *const prevNearKeysDistances,
                                             const NearKeysDistanceMap *const prevPrevNearKeysDistances) {
    for (const auto &[key, distance] : *prevNearKeysDistances) {
        const auto itPP = prevPrevNearKeysDistances->find(key);
        const auto itC = currentNearKeysDistances->find(key);
        const bool isPrevPrevNear = itPP == prevPrevNearKeysDistances->end() ||
                                    itPP->second > distance + ProximityInfoParams::MARGIN_FOR_PREV_LOCAL_MIN;
        const bool isCurrentNear = itC == currentNearKeysDistances->end() ||
                                   itC->second > distance + ProximityInfoParams::MARGIN_FOR_PREV_LOCAL_MIN;
        if (isPrevPrevNear && isCurrentNear) {
            return true;
        }
    }
    return false;
}

// Scores the last stored sample, with x, y as the point after it and the sample before it as the
// other side. pushTouchPoint removes that sample when the score is below 0, so a score of 0 keeps
// it. The closest approach to a key and the turn are added up separately, and a corner can
// therefore make up for not being near a key.
float ProximityInfoStateUtils::getPointScore(const int mostCommonKeyWidth, const int x, const int y,
                                             const int /* time */, const bool /* isLastPoint */,
                                             const float nearest, const float sumAngle,
                                             const NearKeysDistanceMap *const currentNearKeysDistances,
                                             const NearKeysDistanceMap *const prevNearKeysDistances,
                                             const NearKeysDistanceMap *const prevPrevNearKeysDistances,
                                             const std::vector<int> *const sampledInputXs,
                                             const std::vector<int> *const sampledInputYs) {
    const int size = std::min(sizeOf(sampledInputXs), sizeOf(sampledInputYs));
    // Too few points, or no key near the previous one, to judge it by.
    if (size <= 1 || prevNearKeysDistances->empty()) {
        return 0.0f;
    }
    const int baseSampledX = (*sampledInputXs)[size - 2];
    const int baseSampledY = (*sampledInputYs)[size - 2];
    const int lastSampledX = (*sampledInputXs)[size - 1];
    const int lastSampledY = (*sampledInputYs)[size - 1];
    // Widened before it is scaled, so that a long distance cannot overflow int.
    const std::int64_t previousDistance = static_cast<std::int64_t>(GeometryUtils::getDistanceInt(
                                                  baseSampledX, baseSampledY, lastSampledX, lastSampledY)) *
                                          ProximityInfoParams::DISTANCE_BASE_SCALE;
    float score = 0.0f;

    // A point is worth keeping where the path comes closest to some key ...
    if (!isPrevLocalMin(currentNearKeysDistances, prevNearKeysDistances, prevPrevNearKeysDistances)) {
        score += ProximityInfoParams::NOT_LOCALMIN_DISTANCE_SCORE;
    } else if (nearest < ProximityInfoParams::NEAR_KEY_THRESHOLD_FOR_POINT_SCORE) {
        score += ProximityInfoParams::LOCALMIN_DISTANCE_AND_NEAR_TO_KEY_SCORE;
    }

    // ... or where it turns, once it has gone far enough from the point before.
    const float angle1 = GeometryUtils::getAngle(x, y, lastSampledX, lastSampledY);
    // Both angles are taken backwards along the path, from new to last and from last to base.
    // Reversing both leaves their difference equal to the turn at the last sample.
    const float angle2 = GeometryUtils::getAngle(lastSampledX, lastSampledY, baseSampledX, baseSampledY);
    const float angleDiff = GeometryUtils::getAngleDiff(angle1, angle2);
    // Either the accumulated turning or the single turn at this sample is enough, but only after a
    // long enough segment, since over short distances small jitter produces large angles. Both
    // sides of the distance test are scaled integers.
    if (previousDistance > static_cast<std::int64_t>(mostCommonKeyWidth) *
                                   ProximityInfoParams::CORNER_CHECK_DISTANCE_THRESHOLD_SCALE &&
        (sumAngle > ProximityInfoParams::CORNER_SUM_ANGLE_THRESHOLD ||
         angleDiff > ProximityInfoParams::CORNER_ANGLE_THRESHOLD_FOR_POINT_SCORE)) {
        score += ProximityInfoParams::CORNER_SCORE;
    }
    return score;
}

// Gives the turn at one sample as the difference between the directions in and out of it, 0
// meaning straight on. The first and last points have only one segment and return 0, so they count
// as straight.
float ProximityInfoStateUtils::getPointAngle(const std::vector<int> *const sampledInputXs,
                                             const std::vector<int> *const sampledInputYs, const int index) {
    if (!sampledInputXs || !sampledInputYs) {
        return 0.0f;
    }
    const int size = std::min(sizeOf(sampledInputXs), sizeOf(sampledInputYs));
    if (index <= 0 || index >= size - 1) {
        return 0.0f;
    }
    const float previousDirection = getDirection(sampledInputXs, sampledInputYs, index - 1, index);
    const float nextDirection = getDirection(sampledInputXs, sampledInputYs, index, index + 1);
    return GeometryUtils::getAngleDiff(previousDirection, nextDirection);
}

// Like getPointAngle, but for three freely chosen points. This lets a caller compare stretches
// that skip samples or run backwards.
float ProximityInfoStateUtils::getPointsAngle(const std::vector<int> *const sampledInputXs,
                                              const std::vector<int> *const sampledInputYs, const int index0,
                                              const int index1, const int index2) {
    if (!sampledInputXs || !sampledInputYs) {
        return 0.0f;
    }
    const int size = std::min(sizeOf(sampledInputXs), sizeOf(sampledInputYs));
    if (index0 < 0 || index0 > size - 1 || index1 < 0 || index1 > size - 1 || index2 < 0 ||
        index2 > size - 1) {
        return 0.0f;
    }
    const float previousDirection = getDirection(sampledInputXs, sampledInputYs, index0, index1);
    const float nextDirection = getDirection(sampledInputXs, sampledInputYs, index1, index2);
    return GeometryUtils::getAngleDiff(previousDirection, nextDirection);
}

// Builds, for each sample from start on, a map from key to cost, with NO_INDEX holding the cost of
// skipping the point. It works in three passes that must stay in this order: set probabilities
// that share out 1 per point, move weight between neighbouring points, then turn the results into
// negative logarithms. The second pass compares and adds plain probabilities, so it cannot run on
// costs.
void ProximityInfoStateUtils::updateAlignPointProbabilities(
        const float maxPointToKeyLength, const int mostCommonKeyWidth, const int keyCount, const int start,
        const int sampledInputSize, const std::vector<int> *const sampledInputXs,
        const std::vector<int> *const sampledInputYs, const std::vector<float> *const sampledSpeedRates,
        const std::vector<int> *const sampledLengthCache,
        const std::vector<float> *const sampledNormalizedSquaredLengthCache,
        const ProximityInfo *const proximityInfo, std::vector<CharProbabilityMap> *charProbabilities) {
    if (sampledInputSize <= 0 || !hasSampledPoints(sampledInputXs, sampledInputYs, sampledInputSize) ||
        static_cast<int>(sampledSpeedRates->size()) < sampledInputSize ||
        sizeOf(sampledLengthCache) < sampledInputSize) {
        // Clearing the maps keeps later steps, which limit themselves to this vector's size, from
        // using costs of an earlier path.
        charProbabilities->clear();
        return;
    }
    const int firstPoint = std::max(0, start);
    const int usedKeyCount = std::clamp(keyCount, 0, proximityInfo->getKeyCount());
    // Maps before firstPoint are kept as they are and already hold costs from an earlier call, not
    // probabilities.
    charProbabilities->resize(sampledInputSize);
    for (int i = firstPoint; i < sampledInputSize; ++i) {
        CharProbabilityMap &probabilities = (*charProbabilities)[i];
        probabilities.clear();
        // Probability of skipping this point: it is on the path but meant for no key.
        float skipProbability = ProximityInfoParams::MAX_SKIP_PROBABILITY;
        const float currentAngle = getPointAngle(sampledInputXs, sampledInputYs, i);
        const float speedRate = (*sampledSpeedRates)[i];

        float nearestKeyDistance = MAX_POINT_TO_KEY_LENGTH;
        for (int k = 0; k < usedKeyCount; ++k) {
            const float distance = getPointToKeyByIdLength(
                    maxPointToKeyLength, sampledNormalizedSquaredLengthCache, usedKeyCount, i, k);
            if (distance < nearestKeyDistance) {
                nearestKeyDistance = distance;
            }
        }

        if (i == 0) {
            // The nearer the closest key, the smaller this factor and the less likely the point is
            // skipped. The cap at 1 means that distance can never raise the probability above its
            // starting value.
            skipProbability *=
                    std::min(1.0f, nearestKeyDistance * ProximityInfoParams::NEAREST_DISTANCE_WEIGHT +
                                           ProximityInfoParams::NEAREST_DISTANCE_BIAS);
            // The first point is hardly ever skipped.
            skipProbability *= ProximityInfoParams::SKIP_FIRST_POINT_PROBABILITY;
        } else if (i == sampledInputSize - 1) {
            skipProbability *= std::min(
                    1.0f, nearestKeyDistance * ProximityInfoParams::NEAREST_DISTANCE_WEIGHT_FOR_LAST +
                                  ProximityInfoParams::NEAREST_DISTANCE_BIAS_FOR_LAST);
            skipProbability *= ProximityInfoParams::SKIP_LAST_POINT_PROBABILITY;
        } else {
            // A point where the finger slows down between faster neighbours is likely meant.
            if ((*sampledSpeedRates)[i - 1] - ProximityInfoParams::SPEED_MARGIN > speedRate &&
                (*sampledSpeedRates)[i + 1] - ProximityInfoParams::SPEED_MARGIN > speedRate) {
                // Both neighbours exist here because the first and last points took the branches
                // above. With a margin of 0.3, speed rates of 1.2, 0.5 and 1.1 count as a
                // slowdown, since 0.9 and 0.8 both exceed 0.5. How strongly the low speed reduces
                // skipping then depends on whether the path also turns.
                if (currentAngle < ProximityInfoParams::CORNER_ANGLE_THRESHOLD) {
                    skipProbability *= std::min(
                            1.0f, speedRate * ProximityInfoParams::SLOW_STRAIGHT_WEIGHT_FOR_SKIP_PROBABILITY);
                } else {
                    skipProbability *= std::min(
                            1.0f, speedRate * ProximityInfoParams::SPEED_WEIGHT_FOR_SKIP_PROBABILITY +
                                          ProximityInfoParams::MIN_SPEED_RATE_FOR_SKIP_PROBABILITY);
                }
            }
            // Unlike at the two ends, speed is multiplied in: a slow point lowers the skip
            // probability even at some distance from a key, and a fast one needs to be closer for
            // the same effect.
            skipProbability *= std::min(
                    1.0f, speedRate * nearestKeyDistance * ProximityInfoParams::NEAREST_DISTANCE_WEIGHT +
                                  ProximityInfoParams::NEAREST_DISTANCE_BIAS);
            // Corners are kept: the sharper the turn, the less likely the point is skipped.
            skipProbability = ((GeometryUtils::PI_FLOAT - currentAngle) / GeometryUtils::PI_FLOAT *
                                       ProximityInfoParams::ANGLE_WEIGHT +
                               (1.0f - ProximityInfoParams::ANGLE_WEIGHT)) *
                              skipProbability;
            // The scaling above runs from a factor of 1 on a straight path down to 1 -
            // ANGLE_WEIGHT for a complete reversal. A turn beyond this threshold is reduced once
            // more on top of that.
            if (currentAngle > ProximityInfoParams::DEEP_CORNER_ANGLE_THRESHOLD) {
                skipProbability *= ProximityInfoParams::SKIP_DEEP_CORNER_PROBABILITY;
            }
            // Looks for a corner that ends a straight run. Both directions are taken backwards,
            // from this point to i - 2 and on to i - 3, so a small angle means the path led here
            // in a line. The index check comes first because i - 3 must exist.
            if (i >= 3 &&
                getPointsAngle(sampledInputXs, sampledInputYs, i, i - 2, i - 3) <
                        ProximityInfoParams::STRAIGHT_ANGLE_THRESHOLD &&
                currentAngle > ProximityInfoParams::CORNER_ANGLE_THRESHOLD) {
                skipProbability *= ProximityInfoParams::SKIP_CORNER_PROBABILITY;
            }
        }
        // The skip entry and the key entries share a total of 1, so what remains after skipping is
        // divided among the keys. The entry must exist for each point handled here, because
        // suppressCharProbabilities adds to it while walking the map.
        probabilities[NO_INDEX] = skipProbability;
        const float inputCharProbability = 1.0f - skipProbability;

        // The distribution widens with speed, with the turn and with the distance to any key.
        const float speedxAngleRate =
                std::min(speedRate * currentAngle / GeometryUtils::PI_FLOAT *
                                 ProximityInfoParams::SPEEDxANGLE_WEIGHT_FOR_STANDARD_DEVIATION,
                         ProximityInfoParams::MAX_SPEEDxANGLE_RATE_FOR_STANDARD_DEVIATION);
        // Capped like the rate above, so a very fast or distant point cannot spread its
        // probability without limit.
        const float speedxNearestKeyDistanceRate =
                std::min(speedRate * nearestKeyDistance *
                                 ProximityInfoParams::SPEEDxNEAREST_WEIGHT_FOR_STANDARD_DEVIATION,
                         ProximityInfoParams::MAX_SPEEDxNEAREST_RATE_FOR_STANDARD_DEVIATION);
        // The spread is expressed in key widths, which makes it follow the size of the keyboard.
        // For a speed rate of 0 both rates vanish and the minimum alone decides.
        const float sigma = (speedxAngleRate + speedxNearestKeyDistanceRate +
                             ProximityInfoParams::MIN_STANDARD_DEVIATION) *
                            static_cast<float>(mostCommonKeyWidth);
        float theta = 0.0f;
        float sigmaX = 0.0f;
        float sigmaY = 0.0f;
        // The first point has no predecessor, so its direction is taken from the segment to the
        // second one, looking back from 1 to 0 just as later points look back from i to i - 1. A
        // path of one point goes to the other branch, where getDirection returns 0 for index -1
        // and the weights for the last point apply.
        if (i == 0 && sampledInputSize > 1) {
            theta = getDirection(sampledInputXs, sampledInputYs, 1, 0);
            sigmaX = sigma * ProximityInfoParams::STANDARD_DEVIATION_X_WEIGHT_FOR_FIRST;
            sigmaY = sigma * ProximityInfoParams::STANDARD_DEVIATION_Y_WEIGHT_FOR_FIRST;
        } else {
            theta = getDirection(sampledInputXs, sampledInputYs, i, i - 1);
            if (i == sampledInputSize - 1) {
                sigmaX = sigma * ProximityInfoParams::STANDARD_DEVIATION_X_WEIGHT_FOR_LAST;
                sigmaY = sigma * ProximityInfoParams::STANDARD_DEVIATION_Y_WEIGHT_FOR_LAST;
            } else {
                sigmaX = sigma * ProximityInfoParams::STANDARD_DEVIATION_X_WEIGHT;
                sigmaY = sigma * ProximityInfoParams::STANDARD_DEVIATION_Y_WEIGHT;
            }
        }
        // Centred on the sampled point, with theta giving it the direction of the path, so that
        // the spread can differ between the two axes.
        const NormalDistribution2D distribution(static_cast<float>((*sampledInputXs)[i]), sigmaX,
                                                static_cast<float>((*sampledInputYs)[i]), sigmaY, theta);
        float densities[KEY_COUNT_LIMIT];
        float sum = 0.0f;
        for (int k = 0; k < usedKeyCount; ++k) {
            densities[k] = distribution.getProbabilityDensity(
                    static_cast<float>(
                            proximityInfo->getKeyCenterXOfKeyIdG(k, ProximityInfo::NOT_A_COORDINATE, true)),
                    static_cast<float>(
                            proximityInfo->getKeyCenterYOfKeyIdG(k, ProximityInfo::NOT_A_COORDINATE, true)));
            sum += densities[k];
        }
        // Every key so far away that no density is left: nothing to normalise, and every key
        // probability stays 0 (the cost step then drops them).
        const bool normalise = sum > 0.0f;
        // Scales the densities so that the keys together receive what skipping left over. With a
        // skip probability of 0.2 and densities of 0.03 and 0.01, the keys get 0.8 * 0.03 / 0.04 =
        // 0.6 and 0.2.
        for (int k = 0; k < usedKeyCount; ++k) {
            probabilities[k] = normalise ? inputCharProbability * densities[k] / sum
                                         : inputCharProbability * densities[k];
        }
    }

    // Thins out a key's probability along the stretch of the path where neighbouring points also
    // claim it, in favour of the point that claims it most.
    for (int i = std::max(1, firstPoint); i < sampledInputSize; ++i) {
        // Path lengths do not decrease, so once one point is too far along the path, the later
        // ones are too and the walk can end.
        for (int j = i + 1; j < sampledInputSize; ++j) {
            if (!suppressCharProbabilities(mostCommonKeyWidth, sampledInputSize, sampledLengthCache, i, j,
                                           charProbabilities)) {
                break;
            }
        }
        // Does not go below firstPoint: the maps before it already hold costs, and mixing them
        // with probabilities would corrupt both.
        for (int j = i - 1; j >= firstPoint; --j) {
            if (!suppressCharProbabilities(mostCommonKeyWidth, sampledInputSize, sampledLengthCache, i, j,
                                           charProbabilities)) {
                break;
            }
        }
    }

    // Probabilities become costs; keys too unlikely to matter are dropped, the skip entry stays.
    for (int i = firstPoint; i < sampledInputSize; ++i) {
        CharProbabilityMap &probabilities = (*charProbabilities)[i];
        // Erasing returns the following entry, so the iterator advances in each branch exactly
        // once. The skip entry is passed over here and converted after the loop, otherwise its
        // logarithm would be taken twice.
        for (auto it = probabilities.begin(); it != probabilities.end();) {
            if (it->first == NO_INDEX) {
                ++it;
            } else if (it->second < ProximityInfoParams::MIN_PROBABILITY) {
                it = probabilities.erase(it);
            } else {
                it->second = -logf(it->second);
                ++it;
            }
        }
        // A probability of 1 costs 0 and 0.5 costs about 0.69, so costs can be added along a path
        // and the lowest sum is the most probable one.
        probabilities[NO_INDEX] = -logf(probabilities[NO_INDEX]);
    }
}

// Lowers those keys of index0 that index1 claims with a higher probability, and passes part of the
// loss to index1. Only one direction is handled per call, so the caller visits the pair from both
// sides. Returns false if an index is unusable or the two points are too far apart along the path,
// which the caller uses as its signal to stop.
bool ProximityInfoStateUtils::suppressCharProbabilities(const int mostCommonKeyWidth,
                                                        const int sampledInputSize,
                                                        const std::vector<int> *const sampledLengthCache,
                                                        const int index0, const int index1,
                                                        std::vector<CharProbabilityMap> *charProbabilities) {
    const int size = std::min(
            {sampledInputSize, sizeOf(sampledLengthCache), static_cast<int>(charProbabilities->size())});
    if (index0 < 0 || index0 >= size || index1 < 0 || index1 >= size || index0 == index1) {
        return false;
    }
    const float keyWidthFloat = static_cast<float>(mostCommonKeyWidth);
    const float diff = fabsf(static_cast<float>(static_cast<std::int64_t>((*sampledLengthCache)[index0]) -
                                                (*sampledLengthCache)[index1]));
    if (diff > keyWidthFloat * ProximityInfoParams::SUPPRESSION_LENGTH_WEIGHT) {
        return false;
    }
    // The closer the points, the stronger the suppression, as the rate rises from its minimum with
    // the path length between them. With a key width of 100 and a length weight of 1.5, a
    // difference of 75 is half the range and adds half of SUPPRESSION_WEIGHT.
    const float suppressionRate = ProximityInfoParams::MIN_SUPPRESSION_RATE +
                                  diff / keyWidthFloat / ProximityInfoParams::SUPPRESSION_LENGTH_WEIGHT *
                                          ProximityInfoParams::SUPPRESSION_WEIGHT;
    CharProbabilityMap &probabilities0 = (*charProbabilities)[index0];
    CharProbabilityMap &probabilities1 = (*charProbabilities)[index1];
    for (auto &[key, probability] : probabilities0) {
        // The skip entries take what the keys give up; they are not suppressed themselves.
        if (key == NO_INDEX) {
            continue;
        }
        const auto it2 = probabilities1.find(key);
        // The comparison is strict, so two points that claim a key equally both keep it.
        if (it2 != probabilities1.end() && probability < it2->second) {
            const float newProbability = probability * suppressionRate;
            const float suppression = probability - newProbability;
            probability = newProbability;
            // Each point's total is preserved. If a key falls from 0.2 to 0.1, this point's skip
            // entry rises by 0.1. The entry must already be in the map, so that adding to it
            // inserts nothing during the walk.
            probabilities0[NO_INDEX] += suppression;

            // Part of what this point loses goes to the point that claims the key more.
            const float probabilityGain =
                    std::min(suppression * ProximityInfoParams::SUPPRESSION_WEIGHT_FOR_PROBABILITY_GAIN,
                             probabilities1[NO_INDEX] *
                                     ProximityInfoParams::SKIP_PROBABALITY_WEIGHT_FOR_PROBABILITY_GAIN);
            it2->second += probabilityGain;
            // The gain is taken from the other point's own skip entry, which is why it was limited
            // above to a share of that entry.
            probabilities1[NO_INDEX] -= probabilityGain;
        }
    }
    return true;
}

// Collects, for each sample, the keys the path may still reach from there: one bit per key in a
// set, and the matching code points in a vector. The costs must already be final, because a key
// counts as reachable simply by still having an entry in a point's map.
void ProximityInfoStateUtils::updateSampledSearchKeySets(
        const ProximityInfo *const proximityInfo, const int sampledInputSize, const int lastSavedInputSize,
        const std::vector<int> *const sampledLengthCache,
        const std::vector<CharProbabilityMap> *const charProbabilities,
        std::vector<std::uint64_t> *sampledSearchKeySets,
        std::vector<std::vector<int>> *sampledSearchKeyVectors) {
    const int size = std::max(0, std::min({sampledInputSize, sizeOf(sampledLengthCache),
                                           static_cast<int>(charProbabilities->size())}));
    sampledSearchKeySets->resize(size);
    sampledSearchKeyVectors->resize(size);
    // The look-ahead is a length along the path, derived from the keyboard's diagonal, and is
    // compared with differences of the length cache.
    const int readForwardLength = GeometryUtils::truncateToInt(proximityInfo->getKeyboardHypotenuse() *
                                                               ProximityInfoParams::SEARCH_KEY_RADIUS_RATIO);
    for (int i = 0; i < size; ++i) {
        if (i >= lastSavedInputSize) {
            (*sampledSearchKeySets)[i] = 0;
        }
        // Older points keep their bits and only take in the new points, while sets from
        // lastSavedInputSize on were reset above and start with their own point. With lengths 0,
        // 100, 250 and 420 and a look-ahead of 300, point 0 collects from points 0 to 2 and stops
        // at 420.
        for (int j = std::max(i, lastSavedInputSize); j < size; ++j) {
            // Keys the path meets ahead of this point, within most of the keyboard's diagonal.
            if (static_cast<std::int64_t>((*sampledLengthCache)[j]) - (*sampledLengthCache)[i] >=
                readForwardLength) {
                break;
            }
            for (const auto &entry : (*charProbabilities)[j]) {
                // The shift needs a key from 0 up to a limit that fits the 64 bits of the set. A
                // negative key, which has no bit, is passed over.
                if (entry.first >= 0 && entry.first < KEY_COUNT_LIMIT) {
                    (*sampledSearchKeySets)[i] |= std::uint64_t{1} << entry.first;
                }
            }
        }
    }
    // The vectors are rebuilt from the sets for each point, including older ones, because those
    // may just have gained bits.
    const int keyCount = std::min(proximityInfo->getKeyCount(), KEY_COUNT_LIMIT);
    for (int i = 0; i < size; ++i) {
        std::vector<int> &searchKeyVector = (*sampledSearchKeyVectors)[i];
        searchKeyVector.clear();
        for (int k = 0; k < keyCount; ++k) {
            if (((*sampledSearchKeySets)[i] >> k) & 1) {
                const int codePoint = proximityInfo->getCodePointOf(k);
                // Several keys can carry the same code point, and the vector lists it once, at the
                // position of the lowest key index.
                if (std::find(searchKeyVector.begin(), searchKeyVector.end(), codePoint) ==
                    searchKeyVector.end()) {
                    searchKeyVector.push_back(codePoint);
                }
            }
        }
    }
}

// Picks the cheapest entry at each point, independently of the others, and writes the code points
// of the chosen keys. Points where skipping is cheapest add no character. Returns the sum of the
// chosen costs, so lower means more probable. The buffer must hold MOST_PROBABLE_STRING_SIZE
// entries.
float ProximityInfoStateUtils::getMostProbableString(
        const ProximityInfo *const proximityInfo, const int sampledInputSize,
        const std::vector<CharProbabilityMap> *const charProbabilities, int *const codePointBuf) {
    std::fill(codePointBuf, codePointBuf + MOST_PROBABLE_STRING_SIZE, 0);
    const int size = std::min(sampledInputSize, static_cast<int>(charProbabilities->size()));
    int index = 0;
    float sumLogProbability = 0.0f;
    // Keeps room for the terminator.
    for (int i = 0; i < size && index < MOST_PROBABLE_STRING_SIZE - 1; ++i) {
        float minLogProbability = MAX_POINT_TO_KEY_LENGTH;
        int character = NO_INDEX;
        for (const auto &[key, cost] : (*charProbabilities)[i]) {
            // Key costs are shifted by a constant and the skip cost is not, which moves the
            // balance between typing and skipping. With a shift of 0.3, a key at 0.7 counts as 1.0
            // and still wins over skipping at 1.2, but not at 0.9.
            const float logProbability =
                    key != NO_INDEX ? cost + ProximityInfoParams::DEMOTION_LOG_PROBABILITY : cost;
            if (logProbability < minLogProbability) {
                minLogProbability = logProbability;
                character = key;
            }
        }
        if (character != NO_INDEX) {
            const int codePoint = proximityInfo->getCodePointOf(character);
            // A chosen key without a code point discards the string built so far: the terminator
            // then goes to position 0. The returned sum still contains the costs of the points
            // before this one.
            if (codePoint == NO_CODE_POINT) {
                index = 0;
                break;
            }
            codePointBuf[index] = codePoint;
            index++;
        }
        // Skipped points add their cost as well, and the shifted cost is what counts for keys.
        // Points after the buffer is full are not included.
        sumLogProbability += minLogProbability;
    }
    codePointBuf[index] = 0;
    return sumLogProbability;
}

// Builds readable lists of the raw and sampled coordinates as local strings and has no effect on
// its arguments.
void ProximityInfoStateUtils::dump(const bool /* isGeometricInput */, const int inputSize,
                                   const int *const inputXCoordinates, const int *const inputYCoordinates,
                                   const int sampledInputSize, const std::vector<int> *const sampledInputXs,
                                   const std::vector<int> *const sampledInputYs,
                                   const std::vector<int> * /* sampledTimes */,
                                   const std::vector<float> * /* sampledSpeedRates */,
                                   const std::vector<int> * /* sampledBeelineSpeedPercentiles */) {
    // Joins values with semicolons, so 3, 7 and 12 become 3;7;12. A null array gives an empty text
    // whatever the count.
    const auto join = [](const int *const values, const int count) {
        std::string text;
        for (int i = 0; values && i < count; ++i) {
            if (i > 0) {
                text += ';';
            }
            text += std::to_string(values[i]);
        }
        return text;
    };
    // Takes the smallest of the three sizes, so a null or shorter vector is never read past its
    // end. At 0 the vectors are not touched at all and null is passed on instead.
    const int sampledCount = std::min({sampledInputSize, sizeOf(sampledInputXs), sizeOf(sampledInputYs)});
    // Built for a debugger to look at; nothing is written anywhere.
    const std::string texts[] = {
            join(inputXCoordinates, inputSize),
            join(inputYCoordinates, inputSize),
            join(sampledCount > 0 ? sampledInputXs->data() : nullptr, sampledCount),
            join(sampledCount > 0 ? sampledInputYs->data() : nullptr, sampledCount),
    };
    // Marks the array as used, since nothing else reads it.
    static_cast<void>(texts);
}

}  // namespace vocabrix
