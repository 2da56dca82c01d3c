#pragma once

// Draws a view tree into a canvas or a PNG file.
//
// The root view's bounds fill the canvas. Every view that is not hidden (and whose alpha is above 0) is
// drawn, parents before children, as its layer would be composited:
//   1. the layer's shadow, when the layer has a shadow path, a shadow colour and a shadow opacity above 0:
//      the path's filled shape as a mask, blurred by a Gaussian of standard deviation half the shadow
//      radius, moved by the shadow offset (a positive height moves it down), in the shadow colour at the
//      shadow opacity;
//   2. the background colour, with the layer's corner radius;
//   3. the content: a shape layer's path (filled with the non-zero rule unless the path asks for even-odd,
//      then stroked with the layer's line settings); the view's own `draw(bounds)`, with the drawing
//      context current, translated to the view's coordinates and clipped to its bounds; a label's text
//      (Text.h: one line, centred vertically, shrunk to fit and truncated as the label says); an image
//      view's image (the highlighted one while highlighted), placed by the content mode and, when it is a
//      template image, painted in the tint colour of the view or its nearest ancestor that has one (the
//      platform's default blue when none does), a third darker when it is the image of a highlighted
//      button that adjusts its image when highlighted; a text view's text, wrapped (Text.h) inside its
//      container insets and line padding, scrolled with the content offset, in its text colour (black when
//      none); a switch as the platform draws it (a rounded track 51 by 31 points at the top left of the
//      bounds, filled with the on tint when on and outlined in light grey when off, a white thumb at the
//      end of the value, the whole at half opacity while disabled);
//   4. the layers added to the view's layer and the subviews, together in order of z-position, the layers
//      before the subviews among equal z-positions and each group in its own order otherwise; added layers
//      are drawn the same way with their own sublayers.
// A layer's or view's opacity applies to all of this as a group. `clipsToBounds` or `masksToBounds` clips
// step 4 (and a shape layer's content) to the rounded bounds. Hidden layers and hidden views are skipped
// with everything below them.
//
// Images are read from PNG files only (an image that is missing, damaged or not a PNG draws nothing).
// Geometry that is not finite or lies beyond a million points is not drawn.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Graphics/Color.h"
#include "Platform/Render/Canvas.h"
#include "Platform/UI/View.h"

namespace render {

// The tint of template images when no view on the way to the root has a tint colour.
ui::Color defaultTintColor();

// Draws `root` and everything below it into `canvas`, the root's bounds at the canvas's origin.
void drawViewTree(ui::View &root, Canvas &canvas);

// A canvas the size of the root's bounds at `scale`, cleared to `background`, with the tree drawn in it;
// an invalid canvas when that size or scale is unusable.
std::unique_ptr<Canvas> snapshot(ui::View &root, double scale,
                                 std::optional<ui::Color> background = std::nullopt);

// `snapshot` written to a PNG file. On failure returns false and, when `error` is given, says why.
bool writeSnapshot(ui::View &root, double scale, const std::filesystem::path &path,
                   std::string *error = nullptr, std::optional<ui::Color> background = std::nullopt);

}  // namespace render
