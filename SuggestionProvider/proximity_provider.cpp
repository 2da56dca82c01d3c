/*
 * Builds proximity models, either from JSON key descriptions or from measured key arrays, and
 * answers which model and which sweet spot belong to a code point. Both constructors fill the same
 * containers: two lists own the models and the key coordinates, and two maps from code point hold
 * raw pointers into them. Anything read from JSON is checked, and its grid cut or padded, before a
 * model sees it. Lookups for unknown code points fall back rather than fail.
 */
#include "SuggestionProvider/proximity_provider.h"

#include <json/value.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "SuggestionProvider/file_utils.h"
#include "SuggestionProvider/language_resources.h"
#include "libDict/defines.h"
#include "libDict/suggest/core/layout/proximity_info.h"
#include "libDict/utils/output_line_sink.h"

namespace {

using vocabrix::ProximityInfo;

// Sweet-spot correction of the three letter rows, measured on typing data: the centre moves by a
// fraction of the key's width and height, and the radius is a fraction of the key's diagonal.
struct RowCorrection {
    float xOffset;
    float yOffset;
    float radiusFactor;
};
constexpr RowCorrection touchPositionCorrection[] = {
        {0.0038756f, -0.0005677f, 0.1577026f},  // keys 0 to 9
        {-0.0236678f, 0.0381731f, 0.1529972f},  // keys 10 to 18
        {-0.0086827f, 0.0880847f, 0.1522819f},  // keys 19 to 25
};
// Exclusive ends of the rows: index 9 is below 10 and gets the first correction, index 10 is not
// and moves on to the second.
constexpr int ROW_END[] = {10, 19, 26};
// Radius of a key outside the letter rows, as a fraction of the most common key's diagonal.
constexpr float FALLBACK_RADIUS_FACTOR = 0.15f;

// The row follows from the index alone, so the caller has to pass the letter keys first and in row
// order. From index 26 on the result is all zeros, which keeps the plain centre and, through the
// zero radius factor, tells the geometry constructor to use the fallback radius.
RowCorrection correctionOfKey(const int index) {
    for (int row = 0; row < 3; ++row) {
        if (index < ROW_END[row]) return touchPositionCorrection[row];
    }
    return {0.0f, 0.0f, 0.0f};
}

// Being noreturn lets value-returning callers such as readDescription end in this call without a
// return statement.
[[noreturn]] void refuse(const std::string &path, const std::string &why) {
    throw std::runtime_error("proximity description " + path + " is unusable: " + why);
}

// A member that should hold an array: an array gives its elements, an object is an error, and any
// other value (missing, null, number, string, boolean) reads as an empty array.
const Json::Value *arrayMember(const Json::Value &root, const char *name, const std::string &path) {
    // find takes the name as a begin and end pointer and gives null for a missing member. It
    // accepts only an object or null as root, which is why checkRoot runs before the arrays are
    // read.
    const Json::Value *value = root.find(name, name + std::char_traits<char>::length(name));
    if (value == nullptr || value->isArray()) return value;
    if (value->isObject()) refuse(path, std::string("\"") + name + "\" holds an object");
    return nullptr;
}

std::vector<int> readIntArray(const Json::Value &root, const char *name, const std::string &path) {
    std::vector<int> out;
    if (const Json::Value *array = arrayMember(root, name, path)) {
        out.reserve(array->size());
        // A null element converts to 0, while a string or a number outside the int range throws,
        // and readDescription turns that into the provider's error.
        for (const Json::Value &element : *array) out.push_back(element.asInt());
    }
    return out;
}

std::vector<float> readFloatArray(const Json::Value &root, const char *name, const std::string &path) {
    std::vector<float> out;
    if (const Json::Value *array = arrayMember(root, name, path)) {
        out.reserve(array->size());
        for (const Json::Value &element : *array) out.push_back(element.asFloat());
    }
    return out;
}

// A missing or null member reads as 0, so an absent size is caught by the later checks for
// positive values.
int readInt(const Json::Value &root, const char *name) {
    return root.get(name, Json::Value(Json::Int{0})).asInt();
}

// The members are read through Json::Value, whose conversion errors (a string where a number belongs,
// a root that is no object) are the description's fault: they become the provider's runtime error.
template <typename Read>
auto readDescription(const std::string &path, Read read) {
    // Only Json exceptions are translated. An error raised by refuse inside the callback is a
    // std::runtime_error and passes through unchanged, so its message is not wrapped twice.
    try {
        return read();
    } catch (const Json::Exception &error) {
        refuse(path, error.what());
    }
}

// A null root is let through because JsonCpp treats it like an empty object: each array reads as
// empty and each number as 0.
void checkRoot(const Json::Value &root, const std::string &path) {
    if (!root.isNull() && !root.isObject()) refuse(path, "the document is no JSON object");
}

// The grid array cut or padded with NO_CODE_POINT to exactly the grid's entries.
void fitGrid(std::vector<int> *grid, const long cells) {
    // The cell count must not be negative, since the cast to size_t would turn it into an enormous
    // size.
    grid->resize(static_cast<size_t>(cells) * vocabrix::PROXIMITY_CODE_POINT_LIMIT, vocabrix::NO_CODE_POINT);
}

// The locale as the model reads it: zero-terminated, and at least LOCALE_SIZE bytes readable.
std::vector<char> localeBuffer(const std::string &locale) {
    std::vector<char> buffer(std::max<size_t>(ProximityInfo::LOCALE_SIZE, locale.size() + 1), '\0');
    std::copy(locale.begin(), locale.end(), buffer.begin());
    return buffer;
}

// Takes only the grid from the description. Key positions and sizes in the same file are ignored,
// because the geometry constructor gets them from its caller.
std::vector<int> readGrid(const std::string &path) {
    const Json::Value root = FileUtils::loadJson(path);
    return readDescription(path, [&] {
        checkRoot(root, path);
        return readIntArray(root, "proximityCharsArray", path);
    });
}

}  // namespace

// When two descriptions list the same code point, the one loaded later takes it over in both maps,
// so the directory's listing order decides. One unusable description makes the whole construction
// throw. Without a matching file the provider holds no models, and getProximity then answers null.
ProximityProvider::ProximityProvider(const std::string &language, const std::string &directory) {
    for (const std::string &name :
         FileUtils::getFiles(directory, true, languageResources(language).descriptionPattern)) {
        createNewProximityInstance(directory + "/" + name);
    }
}

// Builds two models over the same keys, which differ only in their proximity grid. Plain key codes
// lead to the first model and shifted codes to the second.
ProximityProvider::ProximityProvider(const char *locale, const int keyboardWidth, const int keyboardHeight,
                                     const int mostCommonKeyWidth, const int mostCommonKeyHeight,
                                     const int keyCount, const int *keyXCoordinates,
                                     const int *keyYCoordinates, const int *keyWidths, const int *keyHeights,
                                     const int *shiftedKeyCodes, const int *keyCodes,
                                     const std::string &firstDescriptionPath,
                                     const std::string &secondDescriptionPath) {
    if (keyCount < 1) throw std::runtime_error("a keyboard needs at least one key");
    // Only null is detected here. The arrays carry no length, so each one must hold at least
    // keyCount entries.
    if (!keyXCoordinates || !keyYCoordinates || !keyWidths || !keyHeights || !shiftedKeyCodes || !keyCodes) {
        throw std::runtime_error("a key array is missing");
    }
    const size_t n = static_cast<size_t>(keyCount);
    std::vector<float> sweetSpotXs(n), sweetSpotYs(n), sweetSpotRadii(n);
    for (size_t i = 0; i < n; ++i) {
        const float x = static_cast<float>(keyXCoordinates[i]);
        const float y = static_cast<float>(keyYCoordinates[i]);
        const float w = static_cast<float>(keyWidths[i]);
        const float h = static_cast<float>(keyHeights[i]);
        const RowCorrection correction = correctionOfKey(static_cast<int>(i));
        // For key 0 at x 100, 30 wide and 40 high, the centre is 100 + 15 + 0.0038756 * 30, about
        // 115.12. Its diagonal is 50, so the radius is 0.1577026 * 50, about 7.89.
        sweetSpotXs[i] = x + w / 2.0f + correction.xOffset * w;
        sweetSpotYs[i] = y + h / 2.0f + correction.yOffset * h;
        sweetSpotRadii[i] =
                correction.radiusFactor != 0.0f
                        ? correction.radiusFactor * std::hypot(w, h)
                        : FALLBACK_RADIUS_FACTOR * std::hypot(static_cast<float>(mostCommonKeyWidth),
                                                              static_cast<float>(mostCommonKeyHeight));
    }
    constexpr long cells = static_cast<long>(GEOMETRY_GRID_WIDTH) * GEOMETRY_GRID_HEIGHT;
    std::vector<int> firstGrid = readGrid(firstDescriptionPath);
    std::vector<int> secondGrid = readGrid(secondDescriptionPath);
    fitGrid(&firstGrid, cells);
    fitGrid(&secondGrid, cells);
    const std::vector<char> localeText = localeBuffer(locale ? locale : "");
    for (const std::vector<int> *grid : {&firstGrid, &secondGrid}) {
        auto model = std::make_unique<ProximityInfo>(
                localeText.data(), keyboardWidth, keyboardHeight, GEOMETRY_GRID_WIDTH, GEOMETRY_GRID_HEIGHT,
                mostCommonKeyWidth, mostCommonKeyHeight, grid->data(), static_cast<int>(grid->size()),
                keyCount, keyXCoordinates, keyYCoordinates, keyWidths, keyHeights, keyCodes,
                sweetSpotXs.data(), sweetSpotYs.data(), sweetSpotRadii.data());
        // Validity is known only after construction, so the model is tested before it joins the
        // list.
        if (!model->isValid()) {
            refuse(grid == &firstGrid ? firstDescriptionPath : secondDescriptionPath,
                   "the keyboard or key sizes are not positive");
        }
        proximityInfos.push_back(std::move(model));
    }
    ProximityInfo *const first = proximityInfos[0].get();
    ProximityInfo *const second = proximityInfos[1].get();
    // A key with codes 97 and 65 maps 97 to the first model and 65 to the second, and both codes
    // share one coordinate. If a key's two codes are equal, the shifted assignment comes later and
    // wins. A code repeated on a later key replaces the earlier entry.
    for (size_t i = 0; i < n; ++i) {
        proximityInfoMap[keyCodes[i]] = first;
        proximityInfoMap[shiftedKeyCodes[i]] = second;
        keyCoordinates.push_back(std::make_unique<KeyCoordinate>(sweetSpotXs[i], sweetSpotYs[i]));
        keyCoordinateMap[keyCodes[i]] = keyCoordinates.back().get();
        keyCoordinateMap[shiftedKeyCodes[i]] = keyCoordinates.back().get();
    }
}

ProximityProvider::~ProximityProvider() {
    // The maps hold raw pointers into the two owning lists, so they are emptied before the objects
    // they point to are destroyed. Pointers handed out by the lookups end with the provider.
    proximityInfoMap.clear();
    keyCoordinateMap.clear();
    proximityInfos.clear();
    vocabrix::OutputLineSink::current().write("Destructor for ProximityProvider called\n");
    vocabrix::OutputLineSink::current().flush();
    keyCoordinates.clear();
}

// Reads and checks everything into a local description first, and touches the provider's lists and
// maps only once the model is valid. A refused description therefore leaves the earlier ones as
// they were. The returned pointer stays owned by the provider.
ProximityInfo *ProximityProvider::createNewProximityInstance(const std::string &path) {
    const Json::Value root = FileUtils::loadJson(path);
    struct Description {
        std::string locale;
        int keyboardWidth, keyboardHeight, gridWidth, gridHeight, mostCommonKeyWidth, mostCommonKeyHeight;
        int keyCount;
        std::vector<int> grid, xs, ys, widths, heights, codes;
        std::vector<float> sweetXs, sweetYs, radii;
    };
    // All conversions happen inside this one callback, so a wrongly typed member anywhere is
    // reported with the file's path.
    Description d = readDescription(path, [&] {
        checkRoot(root, path);
        Description read;
        read.locale = root.get("locale", "").asString();
        read.keyboardWidth = readInt(root, "keyboardMinWidth");
        read.keyboardHeight = readInt(root, "keyboardHeight");
        read.gridWidth = readInt(root, "gridWidth");
        read.gridHeight = readInt(root, "gridHeight");
        read.mostCommonKeyWidth = readInt(root, "mostCommonKeyWidth");
        read.mostCommonKeyHeight = readInt(root, "mostCommonKeyHeight");
        read.keyCount = readInt(root, "keyCount");
        read.grid = readIntArray(root, "proximityCharsArray", path);
        read.xs = readIntArray(root, "keyXCoordinates", path);
        read.ys = readIntArray(root, "keyYCoordinates", path);
        read.widths = readIntArray(root, "keyWidths", path);
        read.heights = readIntArray(root, "keyHeights", path);
        read.codes = readIntArray(root, "keyCharCodes", path);
        read.sweetXs = readFloatArray(root, "sweetSpotCenterXs", path);
        read.sweetYs = readFloatArray(root, "sweetSpotCenterYs", path);
        read.radii = readFloatArray(root, "sweetSpotRadii", path);
        return read;
    });

    if (d.gridWidth <= 0 || d.gridHeight <= 0) refuse(path, "the grid size is not positive");
    if (d.mostCommonKeyWidth <= 0) refuse(path, "the most common key width is not positive");
    // The bound is tested before fitGrid allocates, so oversized grid dimensions are refused
    // instead of being turned into a huge array.
    const long cells = static_cast<long>(d.gridWidth) * d.gridHeight;
    if (cells > MAX_GRID_CELLS) refuse(path, "the grid has too many cells");
    fitGrid(&d.grid, cells);
    // The model receives one key count for eight parallel arrays, so the count may not exceed the
    // shortest. With a keyCount of 30, 28 codes and 26 radii it becomes 26, and a negative
    // keyCount becomes 0.
    const size_t shortestKeyArray =
            std::min({d.xs.size(), d.ys.size(), d.widths.size(), d.heights.size(), d.codes.size(),
                      d.sweetXs.size(), d.sweetYs.size(), d.radii.size()});
    const int keyCount =
            std::clamp(d.keyCount, 0, static_cast<int>(std::min<size_t>(shortestKeyArray, INT_MAX)));
    const std::vector<char> localeText = localeBuffer(d.locale);

    auto model = std::make_unique<ProximityInfo>(
            localeText.data(), d.keyboardWidth, d.keyboardHeight, d.gridWidth, d.gridHeight,
            d.mostCommonKeyWidth, d.mostCommonKeyHeight, d.grid.data(), static_cast<int>(d.grid.size()),
            keyCount, d.xs.data(), d.ys.data(), d.widths.data(), d.heights.data(), d.codes.data(),
            d.sweetXs.data(), d.sweetYs.data(), d.radii.data());
    if (!model->isValid()) refuse(path, "the keyboard size is not positive");
    ProximityInfo *const built = model.get();
    // Moving the unique_ptr leaves the model at its address, so the raw pointer taken above stays
    // valid, also when the list grows later.
    proximityInfos.push_back(std::move(model));

    // Registration depends on just these three arrays and not on keyCount, so a code point can be
    // registered here without being among the model's keys.
    const size_t registered = std::min({d.codes.size(), d.sweetXs.size(), d.sweetYs.size()});
    for (size_t i = 0; i < registered; ++i) {
        keyCoordinates.push_back(std::make_unique<KeyCoordinate>(d.sweetXs[i], d.sweetYs[i]));
        proximityInfoMap[d.codes[i]] = built;
        keyCoordinateMap[d.codes[i]] = keyCoordinates.back().get();
    }
    return built;
}

// Never answers null. An unknown code point gets the address of one shared member, reset to the
// origin on each miss because an earlier caller may have written through its pointer.
ProximityProvider::KeyCoordinate *ProximityProvider::getKeyCoordinate(const int codePoint) {
    const auto found = keyCoordinateMap.find(codePoint);
    if (found != keyCoordinateMap.end()) return found->second;
    noKeyCoordinate = KeyCoordinate(0.0f, 0.0f);
    return &noKeyCoordinate;
}

// An unknown code point gets the first model built, and null comes back only when there are no
// models.
ProximityInfo *ProximityProvider::getProximity(const int codePoint) {
    const auto found = proximityInfoMap.find(codePoint);
    if (found != proximityInfoMap.end()) return found->second;
    return proximityInfos.empty() ? nullptr : proximityInfos.front().get();
}

// Squared distance from a point to the nearest point of a key's rectangle, 0 inside it. For left
// 10, top 20, width 30, height 40 and the point (45, 15), the nearest point is (40, 20), so the
// result is 25 + 25 = 50.
int ProximityProvider::squaredDistanceToEdge(const int x, const int y, const int left, const int top,
                                             const int width, const int height) {
    // Widened before adding, because left + width could overflow an int.
    const std::int64_t right = static_cast<std::int64_t>(left) + width;
    const std::int64_t bottom = static_cast<std::int64_t>(top) + height;
    // std::clamp needs its lower bound not above its upper one. A negative width would break that,
    // so such a key shrinks to its left edge.
    const std::int64_t edgeX = std::clamp<std::int64_t>(x, left, std::max<std::int64_t>(left, right));
    const std::int64_t edgeY = std::clamp<std::int64_t>(y, top, std::max<std::int64_t>(top, bottom));
    const std::int64_t dx = x - edgeX;
    const std::int64_t dy = y - edgeY;
    // Each term fits 64 bits (|dx| < 2^33); the sum saturates at the int result's limit.
    const double sum = static_cast<double>(dx) * static_cast<double>(dx) +
                       static_cast<double>(dy) * static_cast<double>(dy);
    // The integer products are formed only after the double sum has proved small enough, so they
    // cannot overflow.
    return sum >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(dx * dx + dy * dy);
}
