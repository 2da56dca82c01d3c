// The page layout's row layouts: the frames of the keys of one row of each shape (character rows, rows with
// side keys, bottom rows), each with its landscape twin, whose rows carry an end key at each end.

#include "Keyboard/Controller/KeyboardLayout.h"

#include <algorithm>
#include <cmath>

#include "Platform/UIKit/Device.h"

namespace nuvaro {

namespace {

using Type = Key::KeyType;

// The groups of a bottom row: the keys before its first space bar, and the keys after it that are not
// space bars themselves.
struct BottomRowGroups {
    std::size_t left = 0;
    std::size_t right = 0;
};

BottomRowGroups bottomRowGroups(const KeyboardLayout::Row &row) {
    BottomRowGroups groups;
    bool afterSpace = false;
    for (const auto &key : row) {
        if (key->type == Type::Space) {
            afterSpace = true;
        } else if (afterSpace) {
            ++groups.right;
        } else {
            ++groups.left;
        }
    }
    return groups;
}

}  // namespace

cg::Rect KeyboardLayout::endKeyFrame(bool left, const cg::Rect &rowFrame) const {
    const cg::Float x =
            left ? kEdgeMargin : ui::Screen::main().bounds().size.width - otherTypeKeyWidth - kEdgeMargin;
    return cg::makeRect(x, rowFrame.origin.y, otherTypeKeyWidth, rowFrame.size.height);
}

std::vector<cg::Rect> KeyboardLayout::layoutCharacterRow(const Row &row, cg::Float keyWidth,
                                                         cg::Float gapWidth, const cg::Rect &frame) {
    return characterRowFrames(row, keyWidth, gapWidth, frame, false);
}

std::vector<cg::Rect> KeyboardLayout::layoutCharacterRowForLandscape(const Row &row, cg::Float keyWidth,
                                                                     cg::Float gapWidth,
                                                                     const cg::Rect &frame) {
    return characterRowFrames(row, keyWidth, gapWidth, frame, true);
}

std::vector<cg::Rect> KeyboardLayout::layoutCharacterWithSidesRow(const Row &row, const cg::Rect &frame,
                                                                  bool isLandscape, cg::Float keyWidth,
                                                                  cg::Float keyGap) {
    return sidedRowFrames(row, frame, isLandscape, keyWidth, keyGap, false);
}

std::vector<cg::Rect> KeyboardLayout::layoutCharacterWithSidesRowForLandscape(
        const Row &row, const cg::Rect &frame, bool isLandscape, cg::Float keyWidth, cg::Float keyGap) {
    return sidedRowFrames(row, frame, isLandscape, keyWidth, keyGap, true);
}

std::vector<cg::Rect> KeyboardLayout::layoutSpecialKeysRow(const Row &row, cg::Float, cg::Float gapWidth,
                                                           cg::Float leftSideRatio, cg::Float rightSideRatio,
                                                           cg::Float micButtonRatio, bool isLandscape,
                                                           const cg::Rect &frame) {
    return bottomRowFrames(row, gapWidth, leftSideRatio, rightSideRatio, micButtonRatio, isLandscape, frame,
                           false);
}

std::vector<cg::Rect> KeyboardLayout::layoutSpecialKeysRowForLandscape(
        const Row &row, cg::Float, cg::Float gapWidth, cg::Float leftSideRatio, cg::Float rightSideRatio,
        cg::Float micButtonRatio, bool isLandscape, const cg::Rect &frame) {
    return bottomRowFrames(row, gapWidth, leftSideRatio, rightSideRatio, micButtonRatio, isLandscape, frame,
                           true);
}

// The shared steps of each row layout and its landscape twin. A framed row carries an end key at each end,
// placed by the screen (`endKeyFrame`) and left out of the row's arithmetic.

cg::Rect KeyboardLayout::keyFrame(cg::Float x, cg::Float width, const cg::Rect &row) const {
    return cg::makeRect(rounded(x), row.origin.y, width, row.size.height);
}

std::vector<cg::Rect> KeyboardLayout::characterRowFrames(const Row &row, cg::Float keyWidth,
                                                         cg::Float gapWidth, const cg::Rect &frame,
                                                         bool framed) {
    const std::size_t n = row.size();
    const cg::Float middle = static_cast<cg::Float>(n) - (framed ? 2 : 0);
    const cg::Float total = middle * keyWidth + (middle - 1) * gapWidth;
    cg::Float gap = gapWidth;
    cg::Float side = (frame.size.width - total) / 2.0;
    if (side < 0) {
        side = 0;
        // A single key has no gap to narrow.
        if (middle - 1 != 0) {
            gap = (frame.size.width - middle * keyWidth) / (middle - 1);
        }
    }
    cg::Float cursor = frame.origin.x + side;
    if (framed && otherTypeKeyWidth == 0) {
        // An end key spans from the screen's margin to one gap before the first middle key.
        const cg::Float width = (cursor - kEdgeMargin) - gap;
        if (std::isfinite(width)) {
            otherTypeKeyWidth = width;
        }
    }
    const cg::Float right = frame.origin.x + frame.size.width;
    std::vector<cg::Rect> frames;
    for (std::size_t i = 0; i < n; ++i) {
        if (framed && (i == 0 || i == n - 1)) {
            frames.push_back(endKeyFrame(i == 0, frame));
            continue;
        }
        const cg::Float x = rounded(cursor);
        frames.push_back(x + keyWidth > right ? keyFrame(right - keyWidth, keyWidth, frame)
                                              : cg::makeRect(x, frame.origin.y, keyWidth, frame.size.height));
        cursor = keyWidth + gap + cursor;
    }
    return frames;
}

std::vector<cg::Rect> KeyboardLayout::sidedRowFrames(const Row &row, const cg::Rect &frame, bool isLandscape,
                                                     cg::Float keyWidth, cg::Float keyGap, bool framed) {
    const std::size_t n = row.size();
    const std::size_t end = framed ? 1 : 0;
    const cg::Float characters = static_cast<cg::Float>(n) - 2 - 2 * static_cast<cg::Float>(end);

    // The character area: what the page's key width needs, or at least the minimum number of standard keys
    // of a reference row of this frame.
    const LayoutConstants &lc = *layoutConstants;
    const std::intptr_t reference = lc.keyCompressedThreshhold() - 1;
    const auto m = static_cast<cg::Float>(reference);
    const cg::Float w = frame.size.width;
    const cg::Float referenceGap =
            isLandscape ? lc.keyGapLandscape(w, reference) : lc.keyGapPortrait(w, reference);
    const cg::Float edge = isLandscape ? lc.sideEdgesLandscape() : lc.sideEdgesPortrait(w);
    const cg::Float standard = (w - edge - referenceGap * (m - 1) - edge) / m;
    const cg::Float minimumKeys = lc.flexibleEndRowMinimumStandardCharacterWidth();
    const cg::Float minimumArea = standard * minimumKeys + referenceGap * (minimumKeys - 1.0);
    const cg::Float pageArea = characters * keyWidth + (characters - 1) * keyGap;
    const bool minimumApplies = minimumArea > pageArea;
    const cg::Float area = minimumApplies ? minimumArea : pageArea;
    const cg::Float areaGap = minimumApplies ? referenceGap : keyGap;
    const cg::Float characterWidth = (area - (characters - 1) * areaGap) / characters;
    const cg::Float space = (w - area) / 2.0;
    const cg::Float slope = isLandscape ? lc.flexibleEndRowTotalWidthToKeyWidthMLandscape()
                                        : lc.flexibleEndRowTotalWidthToKeyWidthMPortrait();
    const cg::Float offset = isLandscape ? lc.flexibleEndRowTotalWidthToKeyWidthCLandscape()
                                         : lc.flexibleEndRowTotalWidthToKeyWidthCPortrait();
    // Never narrower than a standard key.
    const cg::Float sideWidth = rounded(std::max(space * slope + offset, keyWidth));
    const cg::Float sideGap = space - sideWidth;

    // The character keys advance by the page's gap, whichever gap sized the area.
    cg::Float cursor = frame.origin.x;
    std::vector<cg::Rect> frames;
    for (std::size_t i = 0; i < n; ++i) {
        if (framed && i == 0) {
            // The left end key.
            frames.push_back(endKeyFrame(true, frame));
        } else if (i == end) {
            // The left side key, then the side gap.
            frames.push_back(keyFrame(cursor, sideWidth, frame));
            cursor = sideWidth + sideGap + cursor;
        } else if (framed && i == n - 1) {
            // The right end key.
            frames.push_back(endKeyFrame(false, frame));
        } else if (i == n - 1 - end) {
            // The right side key, after the side gap.
            cursor = sideGap + cursor;
            frames.push_back(keyFrame(cursor, sideWidth, frame));
            cursor = cursor + sideWidth;
        } else {
            // A character key; the last one is followed by the side gap alone.
            frames.push_back(keyFrame(cursor, characterWidth, frame));
            cursor = i == n - 2 - end ? cursor + characterWidth : cursor + characterWidth + keyGap;
        }
    }
    return frames;
}

std::vector<cg::Rect> KeyboardLayout::bottomRowFrames(const Row &row, cg::Float gap, cg::Float leftSideRatio,
                                                      cg::Float rightSideRatio, cg::Float micButtonRatio,
                                                      bool isLandscape, const cg::Rect &frame, bool framed) {
    // A framed row counts its end keys in its groups; they take no share of the group areas.
    const std::size_t end = framed ? 1 : 0;
    const BottomRowGroups groups = bottomRowGroups(row);
    const bool hasMicSlot = groups.left == 3 + end;
    cg::Float leftArea = frame.size.width * leftSideRatio;
    const cg::Float rightArea = frame.size.width * rightSideRatio;
    const cg::Float leftWidth = rounded((leftArea - gap * 1.0) / 2.0);
    // Without a right-group key the right width is never used, so it is not computed.
    cg::Float rightWidth = 0;
    if (groups.right > end) {
        const auto keys = static_cast<cg::Float>(groups.right - end);
        rightWidth = rounded((rightArea - gap * (keys - 1)) / keys);
    }
    const cg::Float micWidth = isLandscape ? leftWidth : leftWidth * micButtonRatio;
    if (hasMicSlot) {
        leftArea = leftArea + gap + micWidth;
    }
    const cg::Float spaceWidth = rounded(frame.size.width - leftArea - rightArea - gap * 2.0);

    cg::Float cursor = frame.origin.x;
    bool rightGroup = false;
    std::vector<cg::Rect> frames;
    const auto place = [&](cg::Float width) {
        frames.push_back(keyFrame(cursor, width, frame));
        cursor = width + gap + cursor;
    };
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (row[i]->type == Type::Space) {
            // The space bar; the keys after it form the right group.
            place(spaceWidth);
            rightGroup = true;
        } else if (framed && i == (rightGroup ? row.size() - 1 : 0)) {
            // The left end key (the row's first key) or the right end key (its last, after the space bar).
            frames.push_back(endKeyFrame(!rightGroup, frame));
        } else if (rightGroup) {
            // A key of the right group.
            place(rightWidth);
        } else {
            // A key of the left group; with a mic-button slot (three keys before the space bar) the third
            // takes the slot's width. In the landscape twin it keeps the left width; only the area counts
            // the slot.
            place(hasMicSlot && !framed && i == 2 ? micWidth : leftWidth);
        }
    }
    return frames;
}

}  // namespace nuvaro
