// nuvaro_snapshot: draws a scene to a PNG file.
//
//   nuvaro_snapshot [OPTIONS] OUT.png
//
// The options and scenes are listed by `--help` (SnapshotOptions.cpp holds the table). Exits 0 on success, 1
// when the scene cannot be made or the file cannot be written, 2 on a wrong argument.

#include <cstdio>
#include <string>
#include <vector>

#include "Platform/Render/Renderer.h"
#include "tools/snapshot/Scenes.h"
#include "tools/snapshot/SnapshotOptions.h"

int main(int argc, char **argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    for (const std::string &argument : arguments) {
        if (argument == "-h" || argument == "--help") {
            std::printf("%s", nuvaro_snapshot::usageText().c_str());
            return 0;
        }
    }
    nuvaro_snapshot::SnapshotOptions options;
    if (const auto problem = nuvaro_snapshot::parseOptions(arguments, options)) {
        std::fprintf(stderr, "nuvaro_snapshot: %s\n%s", problem->c_str(),
                     nuvaro_snapshot::usageText().c_str());
        return 2;
    }
    const nuvaro_snapshot::Scene scene = nuvaro_snapshot::makeScene(options);
    if (!scene.root) {
        std::fprintf(stderr, "nuvaro_snapshot: %s\n", scene.error.c_str());
        return 1;
    }
    std::string error;
    if (!render::writeSnapshot(*scene.root, options.scale, options.output, &error, scene.background)) {
        std::fprintf(stderr, "nuvaro_snapshot: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", options.output.c_str());
    return 0;
}
