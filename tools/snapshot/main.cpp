// nuvaro_snapshot: draws the test scene to a PNG file.
//
//   nuvaro_snapshot OUT.png [--scale S]
//
// S is the number of pixels per point (default 2; more than 0 and at most 8). Exits 0 on success, 1 when
// the file cannot be written, 2 on a wrong argument.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Platform/Render/Renderer.h"
#include "tools/snapshot/TestScene.h"

namespace {

int usage(const char *message) {
    std::fprintf(
            stderr,
            "nuvaro_snapshot: %s\nUsage: nuvaro_snapshot OUT.png [--scale S]  (S from 0 to 8, default 2)\n",
            message);
    return 2;
}

}  // namespace

int main(int argc, char **argv) {
    std::string out;
    double scale = 2;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--scale") {
            if (i + 1 >= argc) {
                return usage("--scale needs a value");
            }
            const std::string value = argv[++i];
            char *end = nullptr;
            scale = std::strtod(value.c_str(), &end);
            if (value.empty() || end != value.c_str() + value.size() || !std::isfinite(scale) || scale <= 0 ||
                scale > 8) {
                return usage(("not a usable scale: " + value).c_str());
            }
        } else if (arg == "-h" || arg == "--help") {
            usage("draws the test scene to a PNG file");
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            return usage(("unknown option: " + arg).c_str());
        } else if (out.empty()) {
            out = arg;
        } else {
            return usage("give one output path");
        }
    }
    if (out.empty()) {
        return usage("missing the output path");
    }
    auto scene = nuvaro_snapshot::makeTestScene();
    std::string error;
    if (!render::writeSnapshot(*scene, scale, out, &error, ui::Color::whiteColor())) {
        std::fprintf(stderr, "nuvaro_snapshot: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", out.c_str());
    return 0;
}
