/*
 * Turns a measured width into a layout size, mostly by table lookup. The width-based getters hand
 * a value list and a threshold list to findThreshhold, which takes a position from
 * findThreshholdIndex and clamps it to the values. Key gaps compare against single limits instead,
 * and the shrunk-keyboard pair asks isTablet first. Nothing is kept between calls, so they can
 * come in any order.
 */
#include "Keyboard/Controller/LayoutConstants.h"

#include <algorithm>

#include "Platform/Foundation/Log.h"
#include "Platform/UIKit/Device.h"

namespace nuvaro {

bool isTablet() {
    return ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad;
}

cg::Float lastRowGapForScreenWidth() {
    const cg::Float width = ui::Screen::main().bounds().size.width;
    // Both whole numbers are exact in floating point, so equality works here; a width of 376
    // matches neither test and ends at 9.5.
    if (width == 320) {
        ns::logLine("check width 320");
        return 15.0;
    }
    if (width == 375) {
        ns::logLine("check width 375");
        return 11.0;
    }
    ns::logLine("check width 414");
    return 9.5;
}

std::intptr_t LayoutConstants::findThreshholdIndex(const Values &threshholds, cg::Float measurement) const {
    // The counter stays one above the entry it tests, so the unsigned value stops at 0 without
    // wrapping. With {350, 400} and 375, 400 fails, 350 passes and the result is 1. The thresholds
    // must ascend, since the first hit from the top ends the search.
    for (std::size_t i = threshholds.size(); i > 0; --i) {
        if (measurement >= threshholds[i - 1]) {
            return static_cast<std::intptr_t>(i);
        }
    }
    return 0;
}

cg::Float LayoutConstants::findThreshhold(const Values &elements, const Values &threshholds,
                                          cg::Float measurement) const {
    // Must come before the clamp: size() - 1 on an empty list would wrap to a huge index.
    if (elements.empty()) {
        return 0;
    }
    const auto index = static_cast<std::size_t>(findThreshholdIndex(threshholds, measurement));
    // For {12, 8, 8} at width 414 the index is 2, giving 8; a list shortened to {12} clamps it to
    // 0, giving 12.
    return elements[std::min(index, elements.size() - 1)];
}

cg::Float LayoutConstants::sideEdgesPortrait(cg::Float width) const {
    return findThreshhold(sideEdgesPortraitArray(), sideEdgesPortraitWidthThreshholds(), width);
}

cg::Float LayoutConstants::topEdgePortrait(cg::Float width) const {
    return findThreshhold(topEdgePortraitArray(), topEdgePortraitWidthThreshholds(), width);
}

cg::Float LayoutConstants::rowGapPortrait(cg::Float width) const {
    return findThreshhold(rowGapPortraitArray(), rowGapPortraitThreshholds(), width);
}

cg::Float LayoutConstants::rowGapPortraitLastRow(cg::Float width) const {
    const std::intptr_t index = findThreshholdIndex(rowGapPortraitThreshholds(), width);
    // With the default lists, index 1 means a width from 350 to just under 400; 320 falls through
    // to 15 and 414 to 10.
    if (index == rowGapPortraitLastRowIndex()) {
        return lastRowGapForScreenWidth();
    }
    return findThreshhold(rowGapPortraitArray(), rowGapPortraitThreshholds(), width);
}

cg::Float LayoutConstants::keyGapPortrait(cg::Float width, std::intptr_t rowCharacterCount) const {
    // Both conditions must hold: by default 11 keys at width 320 get 5, while 10 keys at 320 or 11
    // keys at 350 get 6.
    if (rowCharacterCount >= keyCompressedThreshhold() && width < keyGapPortraitUncompressThreshhold()) {
        return keyGapPortraitSmall();
    }
    return keyGapPortraitNormal();
}

cg::Float LayoutConstants::keyGapLandscape(cg::Float width, std::intptr_t rowCharacterCount) const {
    const bool crowded = rowCharacterCount >= keyCompressedThreshhold();
    const bool shrunk = keyboardIsShrunk(width);
    // Either condition is enough: 10 keys at width 667 on a phone still get the small gap. On a
    // tablet only the key count decides.
    return crowded || shrunk ? keyGapLandscapeSmall() : keyGapLandscapeNormal();
}

cg::Float LayoutConstants::lastRowKeyGapLandscape(cg::Float width) const {
    return findThreshhold(lastRowKeyGapLandscapeArray(), lastRowKeyGapLandscapeWidthThreshholds(), width);
}

bool LayoutConstants::keyboardIsShrunk(cg::Float width) const {
    if (isTablet()) {
        return false;
    }
    return width >= keyboardShrunkSizeBaseWidthThreshhold();
}

cg::Float LayoutConstants::keyboardShrunkSize(cg::Float width) const {
    if (isTablet()) {
        return width;
    }
    // Repeats the test of keyboardIsShrunk instead of calling it, so a derived class that
    // overrides that method alone leaves this width unchanged. By default 568 stays 568, 667 gives
    // 522 and 736 gives 524.
    if (width >= keyboardShrunkSizeBaseWidthThreshhold()) {
        return findThreshhold(keyboardShrunkSizeArray(), keyboardShrunkSizeWidthThreshholds(), width);
    }
    return width;
}

cg::Float LayoutConstants::popupTotalHeight(cg::Float deviceWidth) const {
    return findThreshhold(popupTotalHeightArray(), popupTotalHeightDeviceWidthThreshholds(), deviceWidth);
}

}  // namespace nuvaro
