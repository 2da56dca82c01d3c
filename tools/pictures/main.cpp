// nuvaro_pictures: draws the keyboard's pictures into a resource directory.
//
//   nuvaro_pictures RESOURCES_DIR
//
// Writes every picture of Pictures.h below RESOURCES_DIR (making the `host` directory when needed) and
// names each file it writes. Exits 0 on success, 1 when a file cannot be written, 2 on a wrong argument.

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/pictures/Pictures.h"

int main(int argc, char **argv) {
    if (argc != 2 || std::string(argv[1]).empty() || argv[1][0] == '-') {
        std::fprintf(stderr, "Usage: nuvaro_pictures RESOURCES_DIR\n");
        return 2;
    }
    const std::filesystem::path resources = argv[1];
    if (!std::filesystem::is_directory(resources)) {
        std::fprintf(stderr, "nuvaro_pictures: %s is not a directory\n", resources.c_str());
        return 2;
    }
    for (const nuvaro_pictures::Picture &picture : nuvaro_pictures::pictures()) {
        const std::filesystem::path path = nuvaro_pictures::pathOf(picture, resources);
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
        std::string error;
        if (!nuvaro_pictures::writePicture(picture, path, &error)) {
            std::fprintf(stderr, "nuvaro_pictures: %s\n", error.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
