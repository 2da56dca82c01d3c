// The per-request work behind ProximityInfoState: the continuation test, touch sampling, the
// point-to-key distance cache and the typed word for typing input; speeds, directions, point
// scores, key probabilities and search key sets for gesture input.
//
// Contract: stateless static functions. The sampled arrays (x, y, times, length cache, input
// indices) are owned by the caller and always of equal length; the distance cache holds one row
// of getKeyCount() entries per sampled point. The raw coordinate arrays, when given, hold
// inputSize entries; the time and pointer-id arrays may be null.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace vocabrix {

class ProximityInfo;

class ProximityInfoStateUtils {
  public:
    // Key index to normalized squared distance of the keys near one raw point (gesture sampling).
    using NearKeysDistanceMap = std::unordered_map<int, float>;
    // Key index to probability (later its cost, -ln p) of one sampled point; key -1 is the
    // probability that the point belongs to no key. Ordered, so that ties resolve the same way
    // on every run.
    using CharProbabilityMap = std::map<int, float>;

    // Length answered to a key that cannot be measured.
    static constexpr float MAX_POINT_TO_KEY_LENGTH = 10000000.0f;
    // Code points of the most probable string, its terminator included.
    static constexpr int MOST_PROBABLE_STRING_SIZE = 48;

    ProximityInfoStateUtils() = delete;

    // Whether the new input repeats every previously sampled point (same x, y and, when times
    // are given, the same time, at the same input index), so that the sampled points can be kept.
    static bool checkAndReturnIsContinuousSuggestionPossible(int inputSize, const int *xCoordinates,
                                                             const int *yCoordinates, const int *times,
                                                             int sampledInputSize,
                                                             const std::vector<int> *sampledInputXs,
                                                             const std::vector<int> *sampledInputYs,
                                                             const std::vector<int> *sampledInputTimes,
                                                             const std::vector<int> *sampledInputIndices);
    // Drops the last two sampled points and returns the input index from which sampling restarts.
    static int trimLastTwoTouchPoints(std::vector<int> *sampledInputXs, std::vector<int> *sampledInputYs,
                                      std::vector<int> *sampledInputTimes,
                                      std::vector<int> *sampledLengthCache,
                                      std::vector<int> *sampledInputIndices);
    static void popInputData(std::vector<int> *sampledInputXs, std::vector<int> *sampledInputYs,
                             std::vector<int> *sampledInputTimes, std::vector<int> *sampledLengthCache,
                             std::vector<int> *sampledInputIndices);
    // Samples the points of one pointer from startIndex on; returns the new sampled input size.
    // For typing, inputProximities holds 16 entries per input point and inputSize is at most 48.
    static int updateTouchPoints(const ProximityInfo *proximityInfo, int maxPointToKeyLength,
                                 const int *inputProximities, const int *inputXCoordinates,
                                 const int *inputYCoordinates, const int *times, const int *pointerIds,
                                 int inputSize, bool isGeometric, int pointerId, int startIndex,
                                 std::vector<int> *sampledInputXs, std::vector<int> *sampledInputYs,
                                 std::vector<int> *sampledInputTimes, std::vector<int> *sampledLengthCache,
                                 std::vector<int> *sampledInputIndices);
    // Appends one point; returns true when the previous sampled point was removed.
    static bool pushTouchPoint(const ProximityInfo *proximityInfo, int maxPointToKeyLength, int inputIndex,
                               int nodeCodePoint, int x, int y, int time, bool isGeometric, bool doSampling,
                               bool isLastPoint, float sumAngle,
                               NearKeysDistanceMap *currentNearKeysDistances,
                               const NearKeysDistanceMap *prevNearKeysDistances,
                               const NearKeysDistanceMap *prevPrevNearKeysDistances,
                               std::vector<int> *sampledInputXs, std::vector<int> *sampledInputYs,
                               std::vector<int> *sampledInputTimes, std::vector<int> *sampledLengthCache,
                               std::vector<int> *sampledInputIndices);

    static const int *getProximityCodePointsAt(const int *inputProximities, int index);
    static int getPrimaryCodePointAt(const int *inputProximities, int index);
    // Copies entry 0 of each of the first inputSize proximity lists into the 48-entry word,
    // zero-filling the rest.
    static void initPrimaryInputWord(int inputSize, const int *inputProximities, int *primaryInputWord);

    // Fills the cache rows of the sampled points from lastSavedInputSize on.
    static void initGeometricDistanceInfos(const ProximityInfo *proximityInfo, int sampledInputSize,
                                           int lastSavedInputSize, bool isGeometric,
                                           const std::vector<int> *sampledInputXs,
                                           const std::vector<int> *sampledInputYs,
                                           std::vector<float> *sampledNormalizedSquaredLengthCache);
    // Cached distance capped at maxPointToKeyLength; MAX_POINT_TO_KEY_LENGTH for no key or a
    // point outside the cache.
    static float getPointToKeyByIdLength(float maxPointToKeyLength,
                                         const std::vector<float> *sampledNormalizedSquaredLengthCache,
                                         int keyCount, int inputIndex, int keyId);
    static float calculateSquaredDistanceFromSweetSpotCenter(const ProximityInfo *proximityInfo,
                                                             const std::vector<int> *sampledInputXs,
                                                             const std::vector<int> *sampledInputYs,
                                                             int keyIndex, int inputIndex);
    // Squared distance to the sweet spot over its squared radius; NOT_A_DISTANCE_FLOAT when the
    // key, its sweet spot or the point's coordinate is missing.
    static float calculateNormalizedSquaredDistance(const ProximityInfo *proximityInfo,
                                                    const std::vector<int> *sampledInputXs,
                                                    const std::vector<int> *sampledInputYs, int keyIndex,
                                                    int inputIndex);

    // Gesture: speed rates (1.0 is the gesture's average speed) and directions; returns the
    // average speed, 0 when the gesture took no time or covered no distance.
    static float refreshSpeedRates(
            int inputSize, const int *xCoordinates, const int *yCoordinates, const int *times,
            int lastSavedInputSize, int sampledInputSize, const std::vector<int> *sampledInputXs,
            const std::vector<int> *sampledInputYs, const std::vector<int> *sampledInputTimes,
            const std::vector<int> *sampledLengthCache, const std::vector<int> *sampledInputIndices,
            std::vector<float> *sampledSpeedRates, std::vector<float> *sampledDirections);
    // Direction of the segment between two sampled points; 0 for an index out of range or two
    // equal points.
    static float getDirection(const std::vector<int> *sampledInputXs, const std::vector<int> *sampledInputYs,
                              int index0, int index1);
    static void refreshBeelineSpeedRates(int mostCommonKeyWidth, float averageSpeed, int inputSize,
                                         const int *xCoordinates, const int *yCoordinates, const int *times,
                                         int sampledInputSize, const std::vector<int> *sampledInputXs,
                                         const std::vector<int> *sampledInputYs,
                                         const std::vector<int> *sampledInputIndices,
                                         std::vector<int> *beelineSpeedPercentiles);
    static float calculateBeelineSpeedRate(int mostCommonKeyWidth, float averageSpeed, int id, int inputSize,
                                           const int *xCoordinates, const int *yCoordinates, const int *times,
                                           int sampledInputSize, const std::vector<int> *sampledInputXs,
                                           const std::vector<int> *sampledInputYs,
                                           const std::vector<int> *sampledInputIndices);
    static float updateNearKeysDistances(const ProximityInfo *proximityInfo, float maxPointToKeyLength, int x,
                                         int y, bool isGeometric,
                                         NearKeysDistanceMap *currentNearKeysDistances);
    static bool isPrevLocalMin(const NearKeysDistanceMap *currentNearKeysDistances,
                               const NearKeysDistanceMap *prevNearKeysDistances,
                               const NearKeysDistanceMap *prevPrevNearKeysDistances);
    static float getPointScore(int mostCommonKeyWidth, int x, int y, int time, bool isLastPoint,
                               float nearest, float sumAngle,
                               const NearKeysDistanceMap *currentNearKeysDistances,
                               const NearKeysDistanceMap *prevNearKeysDistances,
                               const NearKeysDistanceMap *prevPrevNearKeysDistances,
                               const std::vector<int> *sampledInputXs,
                               const std::vector<int> *sampledInputYs);
    static float getPointAngle(const std::vector<int> *sampledInputXs, const std::vector<int> *sampledInputYs,
                               int index);
    static float getPointsAngle(const std::vector<int> *sampledInputXs,
                                const std::vector<int> *sampledInputYs, int index0, int index1, int index2);

    // Gesture: key probabilities of the sampled points from start on, as costs.
    static void updateAlignPointProbabilities(
            float maxPointToKeyLength, int mostCommonKeyWidth, int keyCount, int start, int sampledInputSize,
            const std::vector<int> *sampledInputXs, const std::vector<int> *sampledInputYs,
            const std::vector<float> *sampledSpeedRates, const std::vector<int> *sampledLengthCache,
            const std::vector<float> *sampledNormalizedSquaredLengthCache, const ProximityInfo *proximityInfo,
            std::vector<CharProbabilityMap> *charProbabilities);
    static bool suppressCharProbabilities(int mostCommonKeyWidth, int sampledInputSize,
                                          const std::vector<int> *sampledLengthCache, int index0, int index1,
                                          std::vector<CharProbabilityMap> *charProbabilities);
    static void updateSampledSearchKeySets(const ProximityInfo *proximityInfo, int sampledInputSize,
                                           int lastSavedInputSize, const std::vector<int> *sampledLengthCache,
                                           const std::vector<CharProbabilityMap> *charProbabilities,
                                           std::vector<std::uint64_t> *sampledSearchKeySets,
                                           std::vector<std::vector<int>> *sampledSearchKeyVectors);
    // Cheapest key of every sampled point into codePointBuf (MOST_PROBABLE_STRING_SIZE entries,
    // 0-terminated); returns the summed cost.
    static float getMostProbableString(const ProximityInfo *proximityInfo, int sampledInputSize,
                                       const std::vector<CharProbabilityMap> *charProbabilities,
                                       int *codePointBuf);

    // Debug formatting of the raw and sampled points; has no effect.
    static void dump(bool isGeometricInput, int inputSize, const int *inputXCoordinates,
                     const int *inputYCoordinates, int sampledInputSize,
                     const std::vector<int> *sampledInputXs, const std::vector<int> *sampledInputYs,
                     const std::vector<int> *sampledTimes, const std::vector<float> *sampledSpeedRates,
                     const std::vector<int> *sampledBeelineSpeedPercentiles);
};

}  // namespace vocabrix
