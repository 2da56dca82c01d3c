/*
 * Checks how ProximityProvider builds its models and its lookup from code point to key coordinate,
 * either from the JSON descriptions in a directory or from arrays of key geometry plus two
 * description files. The directory tests mostly start from smallDescription, change one thing,
 * write the result into the fixture's directory and construct a provider on it. Files are read
 * during construction, so a description has to be on disk first, and bad input shows up as an
 * exception from the constructor. Two tests stand apart: one covers the edge distance arithmetic,
 * the other the line printed on destruction.
 */
#include "SuggestionProvider/proximity_provider.h"

#include <json/value.h>
#include <json/writer.h>

#include <climits>
#include <cmath>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libDict/defines.h"
#include "libDict/suggest/core/layout/proximity_info.h"
#include "tests/SuggestionProvider/provider_test_support.h"
#include "tests/support/captured_output_lines.h"

namespace {

using provider_testing::allDescriptions;
using provider_testing::copyDescriptions;
using provider_testing::TempDir;
using provider_testing::writeFile;
using vocabrix::ProximityInfo;

// A small valid description: a 2 x 2 grid over a 20 x 20 keyboard with keys a (left) and b (right).
Json::Value smallDescription() {
    // Returned by value, so a case can change its copy without affecting the next one.
    Json::Value d;
    d["locale"] = "en_US";
    d["keyboardMinWidth"] = 20;
    d["keyboardHeight"] = 20;
    d["gridWidth"] = 2;
    d["gridHeight"] = 2;
    d["mostCommonKeyWidth"] = 10;
    d["mostCommonKeyHeight"] = 20;
    d["keyCount"] = 2;
    Json::Value grid(Json::arrayValue);
    // Four cells of 16 entries make 64. With two columns stored row by row, cells 0 and 2 are the
    // left column and hold a, cells 1 and 3 are the right column and hold b; -1 fills the other 15
    // entries of each cell.
    for (int cell = 0; cell < 4; ++cell) {
        grid.append(cell % 2 == 0 ? 'a' : 'b');
        for (int i = 1; i < 16; ++i) grid.append(-1);
    }
    d["proximityCharsArray"] = grid;
    // The values are doubles, so even the key code 'a' is written to the file as 97.0. The tests
    // therefore also rely on the provider accepting a whole-valued real where it wants an integer.
    auto array = [](std::initializer_list<double> values) {
        Json::Value a(Json::arrayValue);
        for (double v : values) a.append(v);
        return a;
    };
    d["keyXCoordinates"] = array({0, 10});
    d["keyYCoordinates"] = array({0, 0});
    d["keyWidths"] = array({10, 10});
    d["keyHeights"] = array({20, 20});
    d["keyCharCodes"] = array({'a', 'b'});
    // The sweet spots lie off the key centres, (5, 10) and (15, 10), so a coordinate of 15.25
    // shows that these arrays were used and not the key rectangles. The fractions are exact in
    // binary and survive the trip through text and float.
    d["sweetSpotCenterXs"] = array({5.5, 15.25});
    d["sweetSpotCenterYs"] = array({10.5, 9.75});
    d["sweetSpotRadii"] = array({3, 3});
    return d;
}

std::string text(const Json::Value &value) {
    Json::StreamWriterBuilder builder;
    return Json::writeString(builder, value);
}

// GoogleTest makes a new fixture object for each test, so dir_ starts empty each time. Writing the
// same name again replaces the file, which keeps exactly one description in the directory while a
// test loops over its cases.
class ProximityProviderTest : public testing::Test {
  protected:
    std::string writeDescription(const std::string &name, const std::string &contents) {
        writeFile(dir_.file(name), contents);
        return dir_.file(name);
    }
    TempDir dir_;
};

TEST_F(ProximityProviderTest, PicksTheDescriptionsOfTheLanguage) {
    copyDescriptions(dir_.path(), allDescriptions());
    // By its prefix this entry looks like an English description, but it is a directory. The count
    // of 2 for en below shows that it adds no model and does not make the constructor fail.
    std::filesystem::create_directory(dir_.file("en_US_P_extra"));
    struct Case {
        const char *language;
        size_t models;
    };
    // The spelling of the language matters: en finds both English pages, while EN and en_US do not
    // get that pair and end up with a single model, as the empty string does.
    for (const Case &c : std::vector<Case>{{"en", 2}, {"ar", 1}, {"", 1}, {"EN", 1}, {"en_US", 1}}) {
        SCOPED_TRACE(c.language);
        ProximityProvider provider(c.language, dir_.path());
        EXPECT_EQ(provider.getProximityInfos().size(), c.models);
    }
    ProximityProvider english("en", dir_.path());
    // The lower-case page answers for q, the upper-case page for Q, both at the same key.
    ProximityInfo *lower = english.getProximity('q');
    ProximityInfo *upper = english.getProximity('Q');
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    EXPECT_NE(lower, upper);
    // U+0636 is an Arabic letter that neither English page lists; such a code point is answered by
    // the first model, not by null.
    EXPECT_EQ(english.getProximity(0x0636), english.getProximityInfos().front().get());
    EXPECT_FLOAT_EQ(english.getKeyCoordinate('q')->x, 16.124f);
    EXPECT_FLOAT_EQ(english.getKeyCoordinate('q')->y, 26.9693f);
    EXPECT_FLOAT_EQ(english.getKeyCoordinate('Q')->x, english.getKeyCoordinate('q')->x);
}

TEST_F(ProximityProviderTest, KeysAreRegisteredLastOneWinsAndUnlistedCodePointsGetTheOrigin) {
    Json::Value d = smallDescription();
    // Key 0 registers a at (5.5, 10.5), then key 1 replaces it with (15.25, 9.75).
    d["keyCharCodes"][1] = 'a';  // a listed twice: the later key answers
    writeDescription("en_US_P_1.json", text(d));
    ProximityProvider provider("en", dir_.path());
    ASSERT_EQ(provider.getProximityInfos().size(), 1u);
    EXPECT_FLOAT_EQ(provider.getKeyCoordinate('a')->x, 15.25f);
    EXPECT_FLOAT_EQ(provider.getKeyCoordinate('a')->y, 9.75f);
    // Zero, negative and huge values must be as harmless as a plain unlisted letter: the
    // coordinate is a real object at the origin, so callers need no null check, and the model is
    // the first one.
    for (int codePoint : {int{'z'}, 0, -1, INT_MAX}) {
        const ProximityProvider::KeyCoordinate *none = provider.getKeyCoordinate(codePoint);
        ASSERT_NE(none, nullptr);
        EXPECT_EQ(none->x, 0.0f);
        EXPECT_EQ(none->y, 0.0f);
        EXPECT_EQ(provider.getProximity(codePoint), provider.getProximityInfos().front().get());
    }

    // With no description at all there is no first model to fall back on, so getProximity gives
    // null here, while getKeyCoordinate still returns an object that can be dereferenced.
    TempDir empty;
    ProximityProvider none("en", empty.path());
    EXPECT_EQ(none.getProximity('a'), nullptr);
    EXPECT_EQ(none.getKeyCoordinate('a')->x, 0.0f);
}

TEST_F(ProximityProviderTest, UsableDescriptionsAreFittedToTheirGrid) {
    struct Case {
        const char *what;
        // Edits the document in place; the lambdas below capture nothing, so they convert to this
        // plain function pointer.
        void (*change)(Json::Value &);
        int registeredKeys;  // keys whose coordinate the provider knows
        int modelKeys;       // keys the model holds
    };
    // The two counts can differ. The model's count is held down by the key arrays and does not go
    // below 0: a keyCount of 60 over arrays of two gives 2, a keyCount of -3 gives 0, and one
    // entry in keyWidths gives 1. Registering coordinates does not depend on those values, so both
    // keys stay known in these cases. Without key codes there is nothing to register and both
    // counts are 0.
    const std::vector<Case> cases = {
            {"as written", [](Json::Value &) {}, 2, 2},
            {"grid array too short", [](Json::Value &d) { d["proximityCharsArray"].resize(5); }, 2, 2},
            {"grid array too long",
             [](Json::Value &d) {
                 // The grid needs 4 * 16 = 64 entries, so these land at positions 64 to 163, past
                 // the last cell.
                 for (int i = 0; i < 100; ++i) d["proximityCharsArray"].append('z');
             },
             2, 2},
            {"no grid array", [](Json::Value &d) { d.removeMember("proximityCharsArray"); }, 2, 2},
            {"key count above the arrays", [](Json::Value &d) { d["keyCount"] = 60; }, 2, 2},
            {"key count negative", [](Json::Value &d) { d["keyCount"] = -3; }, 2, 0},
            {"a key array shorter", [](Json::Value &d) { d["keyWidths"].resize(1); }, 2, 1},
            {"a key array that is a number", [](Json::Value &d) { d["keyHeights"] = 7; }, 2, 0},
            {"sweet spots longer than the keys",
             [](Json::Value &d) {
                 // The third sweet spot has no key code to belong to, so the count stays at 2.
                 d["sweetSpotCenterXs"].append(1);
                 d["sweetSpotCenterYs"].append(1);
             },
             2, 2},
            {"no key codes", [](Json::Value &d) { d.removeMember("keyCharCodes"); }, 0, 0},
            {"no locale", [](Json::Value &d) { d.removeMember("locale"); }, 2, 2},
            {"a long locale", [](Json::Value &d) { d["locale"] = std::string(200, 'x'); }, 2, 2},
            {"null elements", [](Json::Value &d) { d["keyXCoordinates"][0] = Json::Value(); }, 2, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Json::Value d = smallDescription();
        c.change(d);
        const std::string path = writeDescription("en_US_P_1.json", text(d));
        ProximityProvider provider("en", dir_.path());
        ASSERT_EQ(provider.getProximityInfos().size(), 1u);
        const ProximityInfo *model = provider.getProximityInfos().front().get();
        EXPECT_TRUE(model->isValid());
        EXPECT_EQ(model->getKeyCount(), c.modelKeys);
        // Key b is probed for both keys: its sweet spot has x = 15.25, while an unregistered code
        // point answers 0, so a non-zero x means that b was registered.
        EXPECT_EQ(provider.getKeyCoordinate('b')->x != 0.0f, c.registeredKeys == 2);
        // Every cell holds 16 readable entries; a cell the array did not reach holds none.
        const int *lastCell = model->getProximityCodePointsOfCell(19, 19);
        ASSERT_NE(lastCell, nullptr);
        // Entry 0 is left out because it differs between the cases: b when the grid was given in
        // full, nothing when the array ended earlier.
        for (int i = 1; i < vocabrix::PROXIMITY_CODE_POINT_LIMIT; ++i)
            EXPECT_EQ(lastCell[i], vocabrix::NO_CODE_POINT);
    }
}

TEST_F(ProximityProviderTest, UnusableDescriptionsFailWithARuntimeError) {
    struct Case {
        const char *what;
        std::string contents;
    };
    // Produces the file text instead of a document, so that contents which are not a JSON object,
    // or not JSON at all, can stand in the same table.
    auto changed = [](void (*change)(Json::Value &)) {
        Json::Value d = smallDescription();
        change(d);
        return text(d);
    };
    // These cases mark the border with the test above. A number in place of a key array counts as
    // an empty array, but an object there is refused; a null element is accepted, but a string or
    // an array as an element is not.
    const std::vector<Case> cases = {
            {"grid width 0", changed([](Json::Value &d) { d["gridWidth"] = 0; })},
            {"grid height negative", changed([](Json::Value &d) { d["gridHeight"] = -2; })},
            {"no grid sizes", changed([](Json::Value &d) { d.removeMember("gridWidth"); })},
            {"most common key width 0", changed([](Json::Value &d) { d["mostCommonKeyWidth"] = 0; })},
            {"huge grid", changed([](Json::Value &d) {
                 // 2^20 * 2^20 is 2^40 cells, more than an int can count. The sizes have to be
                 // refused before memory is requested, because std::bad_alloc is not a
                 // std::runtime_error and would fail the case.
                 d["gridWidth"] = 1 << 20;
                 d["gridHeight"] = 1 << 20;
             })},
            {"keyboard width 0", changed([](Json::Value &d) { d["keyboardMinWidth"] = 0; })},
            {"grid width a string", changed([](Json::Value &d) { d["gridWidth"] = "32"; })},
            {"integer out of range", changed([](Json::Value &d) { d["keyCount"] = 1e12; })},
            {"locale an array", changed([](Json::Value &d) { d["locale"] = Json::Value(Json::arrayValue); })},
            {"key widths an object",
             changed([](Json::Value &d) { d["keyWidths"] = Json::Value(Json::objectValue); })},
            {"a string in a key array", changed([](Json::Value &d) { d["keyCharCodes"][0] = "a"; })},
            {"an array in a sweet-spot array",
             changed([](Json::Value &d) { d["sweetSpotRadii"][0] = Json::Value(Json::arrayValue); })},
            {"root is an array", "[1, 2, 3]"},
            {"root is a number", "42"},
            {"truncated", text(smallDescription()).substr(0, 40)},
            {"empty file", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeDescription("en_US_P_1.json", c.contents);
        // The expected type matters: exceptions thrown by jsoncpp itself derive from
        // std::exception, not from std::runtime_error, so one that escaped unconverted would fail
        // here.
        EXPECT_THROW(ProximityProvider("en", dir_.path()), std::runtime_error);
    }
}

// The key-geometry road: the first three rows of keys get the per-row sweet-spot correction.
TEST_F(ProximityProviderTest, KeyGeometryComputesSweetSpotsAndMapsBothCases) {
    copyDescriptions(dir_.path(), {"en_US_P_113.json", "en_US_P_81.json"});
    // Indexes 0 to 25 are letters, and 26 to 28 are the digits 1 to 3.
    constexpr int n = 29;
    std::vector<int> xs(n, 0), ys(n, 0), widths(n, 32), heights(n, 54), codes(n), shifted(n);
    for (int i = 0; i < n; ++i) {
        // Letters, then digits, whose two code points are equal.
        codes[i] = i < 26 ? 'a' + i : '1' + (i - 26);
        shifted[i] = i < 26 ? 'A' + i : codes[i];
    }
    codes[0] = 'q';
    shifted[0] = 'Q';
    // Index 16 held 'a' + 16 = 'q', the letter just given to key 0, so q would otherwise be listed
    // twice.
    codes[16] = 'z';  // keep the letters unique
    shifted[16] = 'Z';
    xs[10] = 16;
    ys[10] = 54;
    xs[26] = 100;
    ys[26] = 10;
    widths[26] = 40;
    heights[26] = 20;
    // The shifted code points come before the plain ones in this constructor, although the plain
    // ones are answered by the first model. Both are int pointers, so swapping them would still
    // compile and exchange the two cases.
    ProximityProvider provider("en", 320, 216, 32, 54, n, xs.data(), ys.data(), widths.data(), heights.data(),
                               shifted.data(), codes.data(), dir_.file("en_US_P_113.json"),
                               dir_.file("en_US_P_81.json"));
    ASSERT_EQ(provider.getProximityInfos().size(), 2u);
    ProximityInfo *first = provider.getProximityInfos()[0].get();
    ProximityInfo *second = provider.getProximityInfos()[1].get();

    struct Case {
        int key;
        float x, y, radius;
    };
    // Key 0 has its centre at (16, 27) and is moved by about (0.124, -0.031). Key 10 has its
    // centre at (32, 81) and is moved by about (-0.757, 2.061). Key 26 keeps its plain centre, 100
    // + 40 / 2 = 120 and 10 + 20 / 2 = 20, although its y lies within the height of the first row.
    for (const Case &c : std::vector<Case>{{0, 16.124f, 26.969f, 9.899f},
                                           {10, 31.243f, 83.061f, 9.604f},
                                           {26, 120.0f, 20.0f, 9.415f}}) {
        SCOPED_TRACE(c.key);
        const ProximityProvider::KeyCoordinate *point = provider.getKeyCoordinate(codes[c.key]);
        EXPECT_NEAR(point->x, c.x, 0.001);
        EXPECT_NEAR(point->y, c.y, 0.001);
        EXPECT_NEAR(first->getSweetSpotRadiiAt(c.key), c.radius, 0.001);
    }
    EXPECT_EQ(provider.getProximity('q'), first);
    EXPECT_EQ(provider.getProximity('Q'), second);
    // This compares pointers: both cases of a letter share one coordinate object.
    EXPECT_EQ(provider.getKeyCoordinate('Q'), provider.getKeyCoordinate('q'));
    EXPECT_EQ(provider.getProximity(codes[27]), second);  // equal code points: the shifted entry wins
    EXPECT_EQ(provider.getProximity(0x263A), first);
}

TEST_F(ProximityProviderTest, KeyGeometryRefusesWhatCannotMakeAKeyboard) {
    copyDescriptions(dir_.path(), {"en_US_P_113.json"});
    // On this road the sizes come from the arguments, so a description holding nothing but a grid
    // is enough.
    writeDescription("short.json", R"({"proximityCharsArray": [97, 98]})");
    writeDescription("bad.json", R"({"proximityCharsArray": {"a": 1}})");
    // Each int serves as an array of one key, which matches the key count of 1 used for the
    // accepted call.
    int x = 0, y = 0, w = 32, h = 54, code = 'a', upper = 'A';
    const std::string good = dir_.file("en_US_P_113.json");
    // A description with a short grid is padded, and one without a grid makes an empty grid.
    EXPECT_NO_THROW(ProximityProvider("en", 320, 216, 32, 54, 1, &x, &y, &w, &h, &upper, &code, good,
                                      dir_.file("short.json")));
    struct Case {
        const char *what;
        int keyCount;
        int width;
        std::string second;
    };
    // Each row spoils one argument and leaves the others usable, so the exception can be traced to
    // that argument.
    for (const Case &c : std::vector<Case>{{"no key", 0, 320, good},
                                           {"negative key count", -1, 320, good},
                                           {"keyboard width 0", 1, 0, good},
                                           {"missing description", 1, 320, dir_.file("none.json")},
                                           {"grid an object", 1, 320, dir_.file("bad.json")}}) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(ProximityProvider("en", c.width, 216, 32, 54, c.keyCount, &x, &y, &w, &h, &upper, &code,
                                       good, c.second),
                     std::runtime_error);
    }
}

TEST(ProximityProviderDistanceTest, SquaredDistanceToEdge) {
    struct Case {
        int x, y, left, top, width, height, expected;
    };
    // The rectangle of the first four rows spans x 10 to 20 and y 0 to 10. From (5, 5) the
    // distance is 5 across and 0 down, giving 25; from (25, 14) it is 5 and 4, giving 25 + 16 =
    // 41; inside or on the edge it is 0. In the fifth row each difference is 2^32 - 1, whose
    // square overflows even a signed 64-bit integer, so the result is capped at INT_MAX.
    for (const Case &c : std::vector<Case>{{5, 5, 10, 0, 10, 10, 25},
                                           {12, 3, 10, 0, 10, 10, 0},
                                           {25, 14, 10, 0, 10, 10, 41},
                                           {10, 10, 10, 0, 10, 10, 0},
                                           {INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                                           {INT_MAX, 0, 0, 0, INT_MAX, 10, 0}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(ProximityProvider::squaredDistanceToEdge(c.x, c.y, c.left, c.top, c.width, c.height),
                  c.expected);
    }
}

TEST_F(ProximityProviderTest, DestructionSaysSoOnce) {
    copyDescriptions(dir_.path(), allDescriptions());
    // Capturing starts before the provider exists, and the inner scope destroys it before the
    // lines are taken. The exact comparison also means that loading two models adds no line of its
    // own.
    nuvaro_test::CapturedOutputLines lines;
    { ProximityProvider provider("en", dir_.path()); }
    EXPECT_EQ(lines.take(), "Destructor for ProximityProvider called\n");
}

}  // namespace
