// The page layout's key frames: the page's measures from the holding view's bounds, and the row shape each
// row is sorted into, whose row layout (KeyboardLayoutRows.cpp) then places its keys.

#include "Keyboard/Controller/KeyboardLayout.h"

#include <algorithm>

namespace nuvaro {

namespace {

// The key at `index` of the row, or null when the row has no such position.
const Key *at(const KeyboardLayout::Row &row, std::size_t index) {
    return index < row.size() ? row[index].get() : nullptr;
}

bool isCharacterAt(const KeyboardLayout::Row &row, std::size_t index) {
    const Key *key = at(row, index);
    return key && key->isCharacter();
}

bool isNotCharacterAt(const KeyboardLayout::Row &row, std::size_t index) {
    const Key *key = at(row, index);
    return key && !key->isCharacter();
}

bool isLandscapeSpecificAt(const KeyboardLayout::Row &row, std::size_t index) {
    const Key *key = at(row, index);
    return key && key->isLandscapeSpecific();
}

bool hasSpace(const KeyboardLayout::Row &row) {
    return std::any_of(row.begin(), row.end(),
                       [](const KeyboardLayout::KeyRef &key) { return key->isSpace(); });
}

void fileFrame(KeyboardLayout::KeyFrames &frames, const KeyboardLayout::KeyRef &key, const cg::Rect &frame) {
    const auto same = std::find_if(frames.begin(), frames.end(),
                                   [&](const auto &entry) { return *entry.first == *key; });
    if (same != frames.end()) {
        same->second = frame;
        return;
    }
    frames.emplace_back(key, frame);
}

}  // namespace

std::optional<KeyboardLayout::KeyFrames> KeyboardLayout::generateKeyFrames(const Keyboard &keyboard,
                                                                           const cg::Rect &bounds,
                                                                           std::intptr_t page) {
    const cg::Float width = bounds.size.width;
    const cg::Float height = bounds.size.height;
    if (height == 0 || width == 0) {
        return std::nullopt;
    }
    KeyFrames map;
    const LayoutConstants &lc = *layoutConstants;
    const bool landscape = width / height >= lc.landscapeRatio();
    const cg::Float baseEdge = landscape ? lc.sideEdgesLandscape() : lc.sideEdgesPortrait(width);
    const cg::Float bottomEdge = baseEdge;
    const cg::Float area = width - 2 * baseEdge;
    const cg::Float sideEdge = baseEdge + (area - lc.keyboardShrunkSize(area)) / 2;
    const cg::Float topEdge = landscape ? lc.topEdgeLandscape() : lc.topEdgePortrait(width);
    const cg::Float rowGap = landscape ? lc.rowGapLandscape() : lc.rowGapPortrait(width);
    const cg::Float portraitLastRowGap = lastRowGapForScreenWidth();
    const cg::Float lastRowGap = landscape ? rowGap : portraitLastRowGap;
    const cg::Float leftShare = landscape ? lc.lastRowLandscapeFirstTwoButtonAreaWidthToKeyboardAreaWidth()
                                          : lc.lastRowPortraitFirstTwoButtonAreaWidthToKeyboardAreaWidth();
    const cg::Float rightShare = landscape ? lc.lastRowLandscapeLastButtonAreaWidthToKeyboardAreaWidth()
                                           : lc.lastRowPortraitLastButtonAreaWidthToKeyboardAreaWidth();
    const cg::Float lastRowKeyGap = landscape ? lc.lastRowKeyGapLandscape(width) : lc.lastRowKeyGapPortrait();

    if (page < 0 || static_cast<std::size_t>(page) >= keyboard.pages.size() ||
        !keyboard.pages[static_cast<std::size_t>(page)]) {
        return map;
    }
    const auto &rows = keyboard.pages[static_cast<std::size_t>(page)]->rows;
    const auto rowCount = static_cast<std::intptr_t>(rows.size());
    std::intptr_t longest = 0;
    for (const auto &row : rows) {
        longest = std::max(longest, static_cast<std::intptr_t>(row.size()));
    }
    if (page >= 100) {
        longest -= 2;
    }
    const auto r = static_cast<cg::Float>(rowCount);
    const auto k = static_cast<cg::Float>(longest);
    const cg::Float totalRowGap = (r - 2) * rowGap + lastRowGap;
    const cg::Float keyGap =
            landscape ? lc.keyGapLandscape(width, longest) : lc.keyGapPortrait(width, longest);
    const cg::Float keyHeight = rounded((height - (bottomEdge + topEdge + totalRowGap)) / r);
    const cg::Float keyWidth = rounded((width - (2 * sideEdge + keyGap * (k - 1))) / k);

    for (std::intptr_t index = 0; index < rowCount; ++index) {
        const Row &row = rows[static_cast<std::size_t>(index)];
        const auto i = static_cast<cg::Float>(index);
        const cg::Float gapsAbove = index == rowCount - 1 ? totalRowGap : i * rowGap;
        const cg::Rect frame = cg::makeRect(rounded(sideEdge), rounded(topEdge + i * keyHeight + gapsAbove),
                                            rounded(width - 2 * sideEdge), rounded(keyHeight));
        std::vector<cg::Rect> frames;
        if (characterRowHeuristic(row)) {
            frames = layoutCharacterRow(row, keyWidth, keyGap, frame);
        } else if (doubleSidedRowHeuristic(row) || specialRowWithoutSpaceHeuristic(row)) {
            frames = layoutCharacterWithSidesRow(row, frame, landscape, keyWidth, keyGap);
        } else if (landscapeCharacterRowBoolean(row)) {
            frames = layoutCharacterRowForLandscape(row, keyWidth, keyGap, frame);
        } else if (landscapeDoubleSidedRowBoolean(row) || landscapeSpecialRowWithoutSpaceBoolean(row)) {
            frames = layoutCharacterWithSidesRowForLandscape(row, frame, landscape, keyWidth, keyGap);
        } else if (landscapeSpecialKeysRowBoolean(row)) {
            frames = layoutSpecialKeysRowForLandscape(row, keyWidth, lastRowKeyGap, leftShare, rightShare,
                                                      lc.micButtonPortraitWidthRatioToOtherSpecialButtons(),
                                                      landscape, frame);
        } else {
            frames = layoutSpecialKeysRow(row, keyWidth, lastRowKeyGap, leftShare, rightShare,
                                          lc.micButtonPortraitWidthRatioToOtherSpecialButtons(), landscape,
                                          frame);
        }
        // A layout that gives fewer frames than keys leaves the rest of the row unplaced.
        for (std::size_t key = 0; key < std::min(row.size(), frames.size()); ++key) {
            fileFrame(map, row[key], frames[key]);
        }
    }
    return map;
}

bool KeyboardLayout::characterRowHeuristic(const Row &row) const {
    return isCharacterAt(row, 0);
}

bool KeyboardLayout::doubleSidedRowHeuristic(const Row &row) const {
    return row.size() >= 3 && !row[0]->isCharacter() && row[1]->isCharacter() &&
           !row[0]->isLandscapeSpecific();
}

bool KeyboardLayout::specialRowWithoutSpaceHeuristic(const Row &row) const {
    return row.size() >= 3 && !row[0]->isCharacter() && !hasSpace(row) && !row[0]->isLandscapeSpecific();
}

bool KeyboardLayout::landscapeCharacterRowBoolean(const Row &row) const {
    return isLandscapeSpecificAt(row, 0) && isCharacterAt(row, 1);
}

bool KeyboardLayout::landscapeDoubleSidedRowBoolean(const Row &row) const {
    return isLandscapeSpecificAt(row, 0) && isNotCharacterAt(row, 1) && isCharacterAt(row, 2);
}

bool KeyboardLayout::landscapeSpecialRowWithoutSpaceBoolean(const Row &row) const {
    return row.size() >= 3 && !row[1]->isCharacter() && !hasSpace(row) && row[0]->isLandscapeSpecific();
}

bool KeyboardLayout::landscapeSpecialKeysRowBoolean(const Row &row) const {
    return row.size() >= 3 && row[0]->isLandscapeSpecific() && row[1]->isSpecial() && row[2]->isSpecial();
}

}  // namespace nuvaro
