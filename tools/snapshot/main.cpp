// nuvaro_snapshot: draws a scene to a PNG file.
//
//   nuvaro_snapshot [OPTIONS] OUT.png
//   nuvaro_snapshot --all DIR [--lang en|ar] [--scale S]
//
// The options and scenes are listed by `--help` (SnapshotOptions.cpp holds the table). Standard output holds
// what was written alone (the path, or the files --all wrote): the keyboard's own log lines are dropped.
// Exits 0 on success, 1 when a scene cannot be made or a file cannot be written (the answer too), 2 on a
// wrong argument (also a --all directory that is a file).

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "Platform/Render/Renderer.h"
#include "tools/snapshot/AllPictures.h"
#include "tools/snapshot/Scenes.h"
#include "tools/snapshot/SnapshotOptions.h"
#include "tools/typist/StandardOutputAside.h"

namespace {

int writeAll(const nuvaro_snapshot::SnapshotOptions &options, FILE *out) {
    const std::filesystem::path directory = options.allDirectory;
    std::error_code code;
    if (std::filesystem::exists(directory, code) && !std::filesystem::is_directory(directory, code)) {
        std::fprintf(stderr, "nuvaro_snapshot: %s is not a directory\n", directory.c_str());
        return 2;
    }
    std::filesystem::create_directories(directory, code);
    if (code) {
        std::fprintf(stderr, "nuvaro_snapshot: cannot make the directory %s: %s\n", directory.c_str(),
                     code.message().c_str());
        return 1;
    }
    std::string error;
    const auto written = nuvaro_snapshot::writeAllPictures(options, directory, error);
    if (!written) {
        std::fprintf(stderr, "nuvaro_snapshot: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(out, "wrote %d files to %s\n", *written, directory.c_str());
    return 0;
}

// Draws the scene the options ask for and names what was written on `out`; every view is gone when it
// returns.
int draw(const nuvaro_snapshot::SnapshotOptions &options, FILE *out) {
    if (options.scene == "all") {
        return writeAll(options, out);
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
    std::fprintf(out, "%s\n", options.output.c_str());
    return 0;
}

}  // namespace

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
    return nuvaro_typist::answerAlone("nuvaro_snapshot",
                                      [&options](FILE *out) { return draw(options, out); });
}
