#pragma once

// Images by name from a bundle. The image is a value holding where it came from and its size in points;
// nothing is decoded beyond the size fields of a PNG header.
//
// Lookup of `named(name, bundle)`: "<name>.png", then "<name>@2x.png" and "<name>@3x.png" (a scaled file
// gives its pixel size divided by that scale), then "<name>.pdf" (size unknown, zero). A name that is empty,
// absent or would leave the bundle gives none. A PNG whose header is short or damaged still gives an image,
// with zero size.

#include <filesystem>
#include <memory>
#include <string>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Graphics/Geometry.h"

namespace ui {

enum class ImageRenderingMode { Automatic = 0, AlwaysOriginal = 1, AlwaysTemplate = 2 };

class Image {
  public:
    Image(std::string name, std::filesystem::path path, cg::Size size, double scale)
        : name_(std::move(name)), path_(std::move(path)), size_(size), scale_(scale) {}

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
