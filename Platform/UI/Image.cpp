#include "Platform/UI/Image.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <optional>

namespace ui {
namespace {

std::mutex mainBundleMutex;
std::filesystem::path &mainBundleDirectory() {
    static std::filesystem::path directory;
    return directory;
}

// Width and height from a PNG's signature and IHDR chunk; none when the file is too short or not a PNG.
std::optional<cg::Size> pngPixelSize(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> header{};
    if (!in.read(reinterpret_cast<char *>(header.data()), static_cast<std::streamsize>(header.size()))) {
        return std::nullopt;
    }
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (std::size_t i = 0; i < kSignature.size(); ++i) {
        if (header[i] != kSignature[i]) {
            return std::nullopt;
        }
    }
    if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') {
        return std::nullopt;
    }
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
               (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
    };
    return cg::Size{static_cast<double>(be32(16)), static_cast<double>(be32(20))};
}

}  // namespace

std::shared_ptr<Image> Image::named(const std::string &name, const ns::Bundle &bundle) {
    if (name.empty()) {
        return nullptr;
    }
    struct Candidate {
        std::string suffix;
        std::string extension;
        double scale;
    };
    static const std::array<Candidate, 4> kCandidates{
            {{"", "png", 1}, {"@2x", "png", 2}, {"@3x", "png", 3}, {"", "pdf", 1}}};
    for (const Candidate &candidate : kCandidates) {
        auto path = bundle.pathForResource(name + candidate.suffix, candidate.extension);
        if (!path || !std::filesystem::is_regular_file(*path)) {
            continue;
        }
        cg::Size size{};
        if (candidate.extension == "png") {
            if (auto pixels = pngPixelSize(*path)) {
                size = cg::Size{pixels->width / candidate.scale, pixels->height / candidate.scale};
            }
        }
        return std::make_shared<Image>(name, *path, size, candidate.scale);
    }
    return nullptr;
}

std::shared_ptr<Image> Image::named(const std::string &name) {
    return named(name, ns::Bundle::frameworkBundle());
}

std::shared_ptr<Image> Image::namedInMainBundle(const std::string &name) {
    std::filesystem::path directory;
    {
        std::lock_guard lock(mainBundleMutex);
        directory = mainBundleDirectory();
    }
    if (directory.empty()) {
        return nullptr;
    }
    return named(name, ns::Bundle(directory));
}

void Image::setMainBundlePath(const std::filesystem::path &directory) {
    std::lock_guard lock(mainBundleMutex);
    mainBundleDirectory() = directory;
}

std::filesystem::path Image::mainBundlePath() {
    std::lock_guard lock(mainBundleMutex);
    return mainBundleDirectory();
}

std::shared_ptr<Image> Image::withRenderingMode(ImageRenderingMode mode) const {
    auto copy = std::make_shared<Image>(*this);
    copy->mode_ = mode;
    return copy;
}

}  // namespace ui
