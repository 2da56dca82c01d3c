#pragma once

// The keyboard's pictures, drawn by the project itself: simple line drawings in a dark grey on a clear
// ground, so that they read on light keys. The single-colour ones are written as templates (Image.h), so
// that a key, the bar or the emoji keyboard draws them in its own text colour; the emoji key's face keeps
// its own colours. `nuvaro_pictures` writes them into `resources/` (the framework's bundle) and
// `resources/host/` (the host application's bundle, where the keyboard looks up "closekeyboard"); a test
// draws them again and compares.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/Context.h"

namespace nuvaro_pictures {

// Every picture is written at this scale, as "<name>@2x.png".
inline constexpr double kScale = 2;

struct Picture {
    std::string name;
    // Below the resource directory: "" for the framework's bundle, "host" for the host application's.
    std::string directory;
    cg::Size size;  // in points
    // Drawn in the tint of the view that shows it: the file carries the template mark.
    bool isTemplate;
    // None: a clear picture.
    std::function<void(cg::Context &)> draw;
};

const std::vector<Picture> &pictures();

// The file of `picture` below the resource directory `resources`.
std::filesystem::path pathOf(const Picture &picture, const std::filesystem::path &resources);

// Draws `picture` into a PNG at `path`; false with a reason in `error` on failure.
bool writePicture(const Picture &picture, const std::filesystem::path &path, std::string *error);

}  // namespace nuvaro_pictures
