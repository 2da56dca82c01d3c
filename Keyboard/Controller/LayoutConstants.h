#pragma once

// Every size the keyboard layout uses, in points: the edges around the keys, the gaps between rows and
// keys, the width of a shrunk keyboard on wide phones, the shares of the bottom row, the side keys of a row
// with sides and the pop-up.
//
// A size that depends on the keyboard's width is a value list with an ascending threshold list, one entry
// shorter; the value taken is the one at the number of thresholds the measured width reaches (a width
// equal to a threshold reaches it; a width that is not a number reaches none). A derived class may shorten
// a value list: the lookup then takes its last value, and an empty list gives 0.
//
// Every member is virtual and members reach each other through the object they are called on, so a
// derived metrics class that overrides one value or list changes every size computed from it. The layout
// holds one shared object of the class the input controller chose. No state: the device's idiom and the
// screen's width are read afresh on every call that needs them (main thread).

#include <cstdint>
#include <vector>

#include "Platform/Graphics/Geometry.h"

namespace nuvaro {

class LayoutConstants {
  public:
    using Values = std::vector<cg::Float>;

    LayoutConstants() = default;
    virtual ~LayoutConstants() = default;

    // Landscape when bounds width / bounds height reaches this.
    virtual cg::Float landscapeRatio() const { return 2.0; }
    virtual Values sideEdgesPortraitArray() const { return {3.0, 4.0}; }
    virtual Values sideEdgesPortraitWidthThreshholds() const { return {400.0}; }
    virtual cg::Float sideEdgesLandscape() const { return 3.0; }
    virtual Values topEdgePortraitArray() const { return {12.0, 8.0, 8.0}; }
    virtual Values topEdgePortraitWidthThreshholds() const { return {350.0, 400.0}; }
    virtual cg::Float topEdgeLandscape() const { return 6.0; }
    // The key area's width on a wide phone.
    virtual Values keyboardShrunkSizeArray() const { return {522.0, 524.0}; }
    virtual Values keyboardShrunkSizeWidthThreshholds() const { return {700.0}; }
    // The width from which a phone keyboard is shrunk.
    virtual cg::Float keyboardShrunkSizeBaseWidthThreshhold() const { return 600.0; }
    virtual Values rowGapPortraitArray() const { return {15.0, 11.0, 10.0}; }
    virtual Values rowGapPortraitThreshholds() const { return {350.0, 400.0}; }
    // A fixed portrait gap above the bottom row; not read (the layout takes the gap by the screen's width,
    // `lastRowGapForScreenWidth`).
    virtual cg::Float rowGapPortraitLastRowFixed() const { return 10.0; }
    // The threshold index at which `rowGapPortraitLastRow` switches to its screen-width rule.
    virtual std::intptr_t rowGapPortraitLastRowIndex() const { return 1; }
    virtual cg::Float rowGapLandscape() const { return 7.0; }
    virtual cg::Float keyGapPortraitNormal() const { return 6.0; }
    virtual cg::Float keyGapPortraitSmall() const { return 5.0; }
    // Not read.
    virtual cg::Float keyGapPortraitNormalThreshhold() const { return 350.0; }
    // The width from which a crowded portrait row keeps the normal gap.
    virtual cg::Float keyGapPortraitUncompressThreshhold() const { return 350.0; }
    virtual cg::Float keyGapLandscapeNormal() const { return 6.0; }
    virtual cg::Float keyGapLandscapeSmall() const { return 5.0; }
    // A row of this many keys or more counts as crowded.
    virtual std::intptr_t keyCompressedThreshhold() const { return 11; }
    // The side-key width of a row with sides: slope and offset, portrait and landscape.
    virtual cg::Float flexibleEndRowTotalWidthToKeyWidthMPortrait() const { return 1.0; }
    virtual cg::Float flexibleEndRowTotalWidthToKeyWidthCPortrait() const { return -14.0; }
    virtual cg::Float flexibleEndRowTotalWidthToKeyWidthMLandscape() const { return 0.9231; }
    virtual cg::Float flexibleEndRowTotalWidthToKeyWidthCLandscape() const { return -9.4615; }
    // The narrowest character area of a row with sides, in standard key widths.
    virtual cg::Float flexibleEndRowMinimumStandardCharacterWidth() const { return 7.0; }
    virtual cg::Float lastRowKeyGapPortrait() const { return 6.0; }
    virtual Values lastRowKeyGapLandscapeArray() const { return {8.0, 7.0, 5.0}; }
    virtual Values lastRowKeyGapLandscapeWidthThreshholds() const { return {500.0, 700.0}; }
    // Shares of the bottom row: the first two left keys, and the keys after the space bar.
    virtual cg::Float lastRowPortraitFirstTwoButtonAreaWidthToKeyboardAreaWidth() const { return 0.25; }
    virtual cg::Float lastRowLandscapeFirstTwoButtonAreaWidthToKeyboardAreaWidth() const { return 0.19; }
    virtual cg::Float lastRowPortraitLastButtonAreaWidthToKeyboardAreaWidth() const { return 0.24; }
    virtual cg::Float lastRowLandscapeLastButtonAreaWidthToKeyboardAreaWidth() const { return 0.19; }
    // The mic-button slot of the bottom row relative to a left key (both orientations).
    virtual cg::Float micButtonPortraitWidthRatioToOtherSpecialButtons() const { return 0.765; }
    // Between a key's top and its pop-up.
    virtual cg::Float popupGap() const { return 8.0; }
    // How much wider a pop-up is than its key.
    virtual cg::Float popupWidthIncrement() const { return 26.0; }
    // From a key's bottom to its pop-up's top, by the portrait screen width.
    virtual Values popupTotalHeightArray() const { return {102.0, 108.0}; }
    virtual Values popupTotalHeightDeviceWidthThreshholds() const { return {350.0}; }

    virtual cg::Float sideEdgesPortrait(cg::Float width) const;
    virtual cg::Float topEdgePortrait(cg::Float width) const;
    virtual cg::Float rowGapPortrait(cg::Float width) const;
    // At threshold index `rowGapPortraitLastRowIndex` the gap follows the main screen's width exactly
    // (320: 15, 375: 11, any other: 9.5) and the line "check width N" is written; not called by the layout.
    virtual cg::Float rowGapPortraitLastRow(cg::Float width) const;
    virtual cg::Float keyGapPortrait(cg::Float width, std::intptr_t rowCharacterCount) const;
    virtual cg::Float keyGapLandscape(cg::Float width, std::intptr_t rowCharacterCount) const;
    virtual cg::Float lastRowKeyGapLandscape(cg::Float width) const;
    // Never on a tablet.
    virtual bool keyboardIsShrunk(cg::Float width) const;
    virtual cg::Float keyboardShrunkSize(cg::Float width) const;
    virtual cg::Float popupTotalHeight(cg::Float deviceWidth) const;
    virtual cg::Float findThreshhold(const Values &elements, const Values &threshholds,
                                     cg::Float measurement) const;
    // The number of thresholds `measurement` reaches, counted from the last one down.
    virtual std::intptr_t findThreshholdIndex(const Values &threshholds, cg::Float measurement) const;
};

// The portrait gap above the bottom row by the main screen's width in points, compared exactly: 320
// gives 15, 375 gives 11, any other width 9.5. Writes the line "check width 320", "check width 375" or
// "check width 414" (for any other width) to standard output each time: a diagnostic nothing depends on.
cg::Float lastRowGapForScreenWidth();

// Whether the current device is a tablet, whose keyboard is laid out and sized apart from a phone's.
bool isTablet();

}  // namespace nuvaro
