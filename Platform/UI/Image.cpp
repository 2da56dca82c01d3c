/*
 * Finds an image file in a bundle, reads its size and template mark from the leading bytes of a
 * PNG, and can write that mark into PNG data. A lookup tries a fixed list of file names; the first
 * regular file found goes through readPngFacts(), which hands the open stream on to
 * hasTemplateChunk() at the first chunk after the header. The writer and the reader share the
 * chunk data and the CRC function, so both must change together. The one piece of shared state is
 * the main bundle directory, guarded by a mutex.
 */
#include "Platform/UI/Image.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>

namespace ui {
namespace {

std::mutex mainBundleMutex;
// Returns a reference to the shared path, so a caller must hold mainBundleMutex for as long as it
// reads or writes through it.
std::filesystem::path &mainBundleDirectory() {
    static std::filesystem::path directory;
    return directory;
}

constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The signature, then the header chunk: length 13, "IHDR", 13 bytes of data, CRC.
constexpr std::size_t kHeaderChunkEnd = 8 + 4 + 4 + 13 + 4;
// A chunk's length field may not exceed this (PNG's own limit).
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;

// Reads four bytes, highest first, as PNG stores its numbers: 00 00 01 02 gives 258. The caller
// makes sure that four bytes are there.
std::uint32_t be32(const unsigned char *at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) |
           std::uint32_t{at[3]};
}

// The CRC-32 that PNG puts after each chunk, over its type and data.
std::uint32_t pngCrc(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        // The cast to unsigned keeps a byte above 0x7F from being sign-extended, which would flip
        // the upper 24 bits of the CRC too.
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) {
            // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
            // polynomial is applied just when the bit shifted out is 1.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

struct PngFacts {
    std::optional<cg::Size> pixels;  // none when the header is short or not a PNG's
    bool isTemplate = false;
};

// Walks the chunks after the header chunk up to the image data, looking for the template mark. Every read is
// checked; a short read or a length past the file ends the walk with what was found so far.
bool hasTemplateChunk(std::ifstream &in) {
    std::string wanted = "tEXt";
    wanted.append(kTemplateChunkData);
    for (int chunk = 0; chunk < kMaxChunksBeforeData; ++chunk) {
        std::array<unsigned char, 8> head{};
        if (!in.read(reinterpret_cast<char *>(head.data()), static_cast<std::streamsize>(head.size()))) {
            return false;
        }
        const std::uint32_t length = be32(head.data());
        const std::string_view type(reinterpret_cast<const char *>(head.data() + 4), 4);
        if (length > kMaxChunkLength || type == "IDAT" || type == "IEND") {
            return false;
        }
        // The length is compared before anything is allocated, so the buffer is always 4 + 23 + 4
        // = 31 bytes, whatever length the file claims.
        if (type == "tEXt" && length == kTemplateChunkData.size()) {
            std::string body(4 + length + 4, '\0');
            // The type was already read with the chunk's head; copying it in front of the data
            // gives one run of bytes for both the comparison and the CRC.
            std::memcpy(body.data(), head.data() + 4, 4);
            if (!in.read(body.data() + 4, static_cast<std::streamsize>(length + 4))) {
                return false;
            }
            const auto *crc = reinterpret_cast<const unsigned char *>(body.data() + 4 + length);
            const std::string_view typeAndData(body.data(), 4 + length);
            if (typeAndData == wanted && be32(crc) == pngCrc(typeAndData)) {
                return true;
            }
            // The read above has already passed this chunk's data and CRC, so a seek here would
            // skip into the next chunk.
            continue;
        }
        // The extra 4 bytes are the CRC. A seek beyond the end of a file can succeed; the read of
        // the next head then fails and ends the walk.
        if (!in.seekg(static_cast<std::streamoff>(length) + 4, std::ios::cur)) {
            return false;
        }
    }
    return false;
}

// Width and height from a PNG's signature and header chunk, and whether it is marked as a template.
PngFacts readPngFacts(const std::filesystem::path &path) {
    PngFacts facts;
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, kHeaderChunkEnd> header{};
    in.read(reinterpret_cast<char *>(header.data()), static_cast<std::streamsize>(header.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    // The size fields end at byte 24: 8 of signature, 4 of length, 4 of type, then 4 each of width
    // and height. A file cut off after them still gives its size. One that cannot be opened reads
    // 0 bytes and returns the empty facts.
    if (got < 24 || !std::equal(kSignature.begin(), kSignature.end(), header.begin()) ||
        std::string_view(reinterpret_cast<const char *>(header.data() + 12), 4) != "IHDR") {
        return facts;
    }
    facts.pixels = cg::Size{static_cast<double>(be32(header.data() + 16)),
                            static_cast<double>(be32(header.data() + 20))};
    // The walk needs the whole 33-byte header and a declared length of 13; otherwise the stream
    // would not stand at the start of a chunk.
    if (got == header.size() && be32(header.data() + 8) == 13) {
        facts.isTemplate = hasTemplateChunk(in);
    }
    return facts;
}

}  // namespace

std::optional<std::string> markPngAsTemplate(std::string_view png) {
    const auto *bytes = reinterpret_cast<const unsigned char *>(png.data());
    if (png.size() < kHeaderChunkEnd || !std::equal(kSignature.begin(), kSignature.end(), bytes) ||
        be32(bytes + 8) != 13 || png.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    std::string chunk;
    const auto putBe32 = [&chunk](std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            chunk.push_back(static_cast<char>((value >> shift) & 0xFF));
        }
    };
    putBe32(static_cast<std::uint32_t>(kTemplateChunkData.size()));
    chunk += "tEXt";
    chunk.append(kTemplateChunkData);
    // The CRC leaves out the length field, hence the skip of the first 4 bytes.
    putBe32(pngCrc(std::string_view(chunk).substr(4)));
    // The new chunk goes in at byte 33 and adds 35 bytes: length 4, type 4, data 23 and CRC 4. The
    // bytes on either side are copied unchanged.
    std::string marked(png.substr(0, kHeaderChunkEnd));
    marked += chunk;
    marked.append(png.substr(kHeaderChunkEnd));
    return marked;
}

std::shared_ptr<Image> Image::named(const std::string &name, const ns::Bundle &bundle) {
    if (name.empty()) {
        return nullptr;
    }
    struct Candidate {
        std::string suffix;
        std::string extension;
        double scale;
    };
    // The order is the priority: with both a plain and an "@2x" file present, the plain one is
    // taken, whatever the screen's scale.
    static const std::array<Candidate, 4> kCandidates{
            {{"", "png", 1}, {"@2x", "png", 2}, {"@3x", "png", 3}, {"", "pdf", 1}}};
    for (const Candidate &candidate : kCandidates) {
        auto path = bundle.pathForResource(name + candidate.suffix, candidate.extension);
        if (!path || !std::filesystem::is_regular_file(*path)) {
            continue;
        }
        cg::Size size{};
        ImageRenderingMode mode = ImageRenderingMode::Automatic;
        if (candidate.extension == "png") {
            const PngFacts facts = readPngFacts(*path);
            if (facts.pixels) {
                // Pixels become points: a file 120 pixels wide with the suffix "@2x" gives a width
                // of 60.
                size = cg::Size{facts.pixels->width / candidate.scale,
                                facts.pixels->height / candidate.scale};
            }
            if (facts.isTemplate) {
                mode = ImageRenderingMode::AlwaysTemplate;
            }
        }
        // Each successful lookup makes a new Image and reads the file again; nothing is cached
        // here.
        return std::make_shared<Image>(name, *path, size, candidate.scale, mode);
    }
    return nullptr;
}

std::shared_ptr<Image> Image::named(const std::string &name) {
    return named(name, ns::Bundle::frameworkBundle());
}

std::shared_ptr<Image> Image::namedInMainBundle(const std::string &name) {
    std::filesystem::path directory;
    {
        // The path is copied under the lock and the lock is released before the lookup, so file
        // access does not hold up other users of the directory.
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
    // The change is made on a copy, so holders of the original image keep its mode.
    auto copy = std::make_shared<Image>(*this);
    copy->mode_ = mode;
    return copy;
}

}  // namespace ui
