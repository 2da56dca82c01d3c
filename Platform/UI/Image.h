#pragma once

// Images by name from a bundle. The image is a value holding where it came from and its size in points;
// nothing is decoded beyond the size fields of a PNG header.
//
// Lookup of `named(name, bundle)`: "<name>.png", then "<name>@2x.png" and "<name>@3x.png" (a scaled file
// gives its pixel size divided by that scale), then "<name>.pdf" (size unknown, zero). A name that is empty,
// absent or would leave the bundle gives none. A PNG whose header is short or damaged still gives an image,
// with zero size.
//
// Template pictures. A single-colour picture says so in its file, as a picture catalogue would: a PNG with a
// text chunk ("tEXt") before its image data whose keyword is "Rendering mode" and whose text is "template"
// (the 23 bytes `kTemplateChunkData`, keyword, NUL, text, with a correct CRC) comes with the rendering mode
// `AlwaysTemplate`, so that only its coverage is drawn, in the tint of the view that shows it; every other
// file comes with `Automatic` and is drawn in its own colours. The chunks are read through a bounded walk
// that stops at the image data, at the end of the file or after `kMaxChunksBeforeData` chunks; a chunk that
// is cut short, claims more than the file holds or fails its CRC marks nothing. `markPngAsTemplate` writes
// the chunk, right after the header chunk.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Graphics/Geometry.h"

namespace ui {

enum class ImageRenderingMode { Automatic = 0, AlwaysOriginal = 1, AlwaysTemplate = 2 };

// The data of the text chunk that marks a PNG as a template: keyword, NUL, text.
inline constexpr std::string_view kTemplateChunkData{"Rendering mode\0template", 23};
// How many chunks after the header chunk are looked at for that mark before giving up.
inline constexpr int kMaxChunksBeforeData = 64;

// `png` with the template chunk inserted right after its header chunk; none when `png` does not start with a
// PNG signature and a whole header chunk.
std::optional<std::string> markPngAsTemplate(std::string_view png);

class Image {
  public:
    Image(std::string name, std::filesystem::path path, cg::Size size, double scale,
          ImageRenderingMode mode = ImageRenderingMode::Automatic)
        : name_(std::move(name)), path_(std::move(path)), size_(size), scale_(scale), mode_(mode) {}

    static std::shared_ptr<Image> named(const std::string &name, const ns::Bundle &bundle);
    // The framework's bundle.
    static std::shared_ptr<Image> named(const std::string &name);
    // The host application's main bundle: the directory set by `setMainBundlePath` (none by default, so
    // that every lookup there finds nothing until a host or test sets it).
    static std::shared_ptr<Image> namedInMainBundle(const std::string &name);
    static void setMainBundlePath(const std::filesystem::path &directory);
    static std::filesystem::path mainBundlePath();

    const std::string &name() const { return name_; }
    const std::filesystem::path &path() const { return path_; }
    cg::Size size() const { return size_; }
    double scale() const { return scale_; }
    ImageRenderingMode renderingMode() const { return mode_; }
    std::shared_ptr<Image> withRenderingMode(ImageRenderingMode mode) const;

  private:
    std::string name_;
    std::filesystem::path path_;
    cg::Size size_;
    double scale_ = 1;
    ImageRenderingMode mode_ = ImageRenderingMode::Automatic;
};

}  // namespace ui
