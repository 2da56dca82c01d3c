// Small keyboards for the proximity model's tests, described key by key.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "libDict/defines.h"
#include "libDict/suggest/core/layout/proximity_info.h"

namespace vocabrix::layout_test {

// x and y are the left and top edges, so the key spans x to x + width and y to y + height. The
// sweet spot fields have an effect only if the keyboard sets withSweetSpots.
struct TestKey {
    int code;
    int x;
    int y;
    int width;
    int height;
    float sweetSpotX = 0.0f;
    float sweetSpotY = 0.0f;
    float sweetSpotRadius = 0.0f;
};

// Fill in the fields, then call build(). The grid sizes start at 1 because the cell sizes divide
// by them; they must not be set to 0.
struct TestKeyboard {
    std::string locale;
    int width = 0;
    int height = 0;
    int gridWidth = 1;
    int gridHeight = 1;
    int mostCommonKeyWidth = 1;
    int mostCommonKeyHeight = 1;
    std::vector<TestKey> keys;
    // 16 code points per cell, row by row; generated from the keys when empty.
    std::vector<int> proximity;
    // When false, build() passes null for all three sweet spot arrays and ignores the values in
    // the keys.
    bool withSweetSpots = false;

    // Rounds up so that the cells cover the whole width: 1000 units in 32 columns give (1000 + 31)
    // / 32 = 32, and 32 × 32 = 1024. Rounding down to 31 would leave the last 8 units outside the
    // grid.
    int cellWidth() const { return (width + gridWidth - 1) / gridWidth; }
    int cellHeight() const { return (height + gridHeight - 1) / gridHeight; }

    // Each cell lists the keys within a most common key width of it, nearest first.
    std::vector<int> generatedProximity() const {
        // Slots that no key fills keep NO_CODE_POINT. The cast makes the multiplication run in
        // size_t.
        std::vector<int> grid(static_cast<std::size_t>(gridWidth) * gridHeight * PROXIMITY_CODE_POINT_LIMIT,
                              NO_CODE_POINT);
        for (int row = 0; row < gridHeight; ++row) {
            for (int column = 0; column < gridWidth; ++column) {
                const int left = column * cellWidth();
                const int top = row * cellHeight();
                std::vector<std::pair<long long, int>> near;
                for (const TestKey &key : keys) {
                    // The gap between the cell and the key along one axis, or 0 where they
                    // overlap. With a cell from 0 to 32, a key at x = 100 has a gap of 68. The 0LL
                    // terms make all three values long long, as the initializer list needs one
                    // type.
                    const long long dx = std::max(
                            {0LL, 0LL + key.x - (left + cellWidth()), 0LL + left - (key.x + key.width)});
                    const long long dy = std::max(
                            {0LL, 0LL + key.y - (top + cellHeight()), 0LL + top - (key.y + key.height)});
                    // Compares squares and so needs no root. The test is strict: with a key width
                    // of 100, a gap of 68 is near (4624 < 10000), while a gap of exactly 100 is
                    // not.
                    if (dx * dx + dy * dy < 1LL * mostCommonKeyWidth * mostCommonKeyWidth) {
                        near.emplace_back(dx * dx + dy * dy, key.code);
                    }
                }
                // The stable sort keeps keys at equal distance in the order of the key list, so
                // the grid is the same on each run.
                std::stable_sort(near.begin(), near.end(),
                                 [](const auto &a, const auto &b) { return a.first < b.first; });
                const int base = (row * gridWidth + column) * PROXIMITY_CODE_POINT_LIMIT;
                // If more keys are near than a cell has slots, the farthest ones are dropped,
                // since the list is sorted by now.
                for (int i = 0; i < static_cast<int>(near.size()) && i < PROXIMITY_CODE_POINT_LIMIT; ++i) {
                    grid[base + i] = near[i].second;
                }
            }
        }
        return grid;
    }

    // Turns the list of keys into the parallel arrays the constructor takes, in which index i is
    // the same key throughout. A hand-written proximity grid is used as it stands; its size is not
    // checked here.
    std::unique_ptr<ProximityInfo> build() const {
        const std::vector<int> grid = proximity.empty() ? generatedProximity() : proximity;
        std::vector<int> xs, ys, widths, heights, codes;
        std::vector<float> sweetXs, sweetYs, radii;
        for (const TestKey &key : keys) {
            xs.push_back(key.x);
            ys.push_back(key.y);
            widths.push_back(key.width);
            heights.push_back(key.height);
            codes.push_back(key.code);
            sweetXs.push_back(key.sweetSpotX);
            sweetYs.push_back(key.sweetSpotY);
            radii.push_back(key.sweetSpotRadius);
        }
        // The arrays behind these pointers are locals of build(), so the pointers are valid only
        // until it returns.
        return std::make_unique<ProximityInfo>(
                locale.c_str(), width, height, gridWidth, gridHeight, mostCommonKeyWidth, mostCommonKeyHeight,
                grid.data(), static_cast<int>(grid.size()), static_cast<int>(keys.size()), xs.data(),
                ys.data(), widths.data(), heights.data(), codes.data(),
                withSweetSpots ? sweetXs.data() : nullptr, withSweetSpots ? sweetYs.data() : nullptr,
                withSweetSpots ? radii.data() : nullptr);
    }
};

// Three 100-unit keys "a", "e", "d" in a 400 × 100 keyboard of four 100-unit cells. Cell 1 also
// lists a control code, cell 2 a hyphen that has no key, and cell 3 (no key) thirteen keyless
// code points.
inline TestKeyboard rowKeyboard(const std::string &locale) {
    TestKeyboard keyboard;
    keyboard.locale = locale;
    keyboard.width = 400;
    keyboard.height = 100;
    keyboard.gridWidth = 4;
    keyboard.gridHeight = 1;
    keyboard.mostCommonKeyWidth = 100;
    keyboard.mostCommonKeyHeight = 100;
    keyboard.keys = {{'a', 0, 0, 100, 100}, {'e', 100, 0, 100, 100}, {'d', 200, 0, 100, 100}};
    const std::vector<std::vector<int>> cells = {
            {'a', 'e', 'd'},
            {'e', 'a', 'd', 10},
            {'d', 'e', 'a', '-'},
            {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '!', '#', '$'},
    };
    for (const std::vector<int> &cell : cells) {
        std::vector<int> entries = cell;
        // Pads each cell to the full slot count, so that cell n starts at n ×
        // PROXIMITY_CODE_POINT_LIMIT. A cell longer than the limit would be cut off.
        entries.resize(PROXIMITY_CODE_POINT_LIMIT, NO_CODE_POINT);
        keyboard.proximity.insert(keyboard.proximity.end(), entries.begin(), entries.end());
    }
    return keyboard;
}

// Three rows of 100 × 100 letter keys and a space bar in a 1000 × 400 keyboard with a 32 × 16 grid.
inline TestKeyboard letterKeyboard() {
    TestKeyboard keyboard;
    keyboard.locale = "en_US";
    keyboard.width = 1000;
    keyboard.height = 400;
    keyboard.gridWidth = 32;
    keyboard.gridHeight = 16;
    keyboard.mostCommonKeyWidth = 100;
    keyboard.mostCommonKeyHeight = 100;
    const std::string rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    // The left edge of each row, staggered by part of a key: 'a' starts at x = 50 and 'z' at x =
    // 150.
    const int offsets[] = {0, 50, 150};
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < static_cast<int>(rows[row].size()); ++i) {
            // For example, 's' is the second key of row 1, so it lies at x = 50 + 100 = 150, y =
            // 100.
            keyboard.keys.push_back({rows[row][i], offsets[row] + i * 100, row * 100, 100, 100});
        }
    }
    // The space bar fills x from 200 to 800 in the fourth row. The proximity list stays empty, so
    // build() generates the grid from these keys.
    keyboard.keys.push_back({' ', 200, 300, 600, 100});
    return keyboard;
}

}  // namespace vocabrix::layout_test
