/*
 * The resource directory is chosen anew at each frameworkBundle() call: the override first, then a
 * non-empty environment variable, then the built-in path. Lookups join a checked file name to that
 * directory, and bundles already handed out keep the path they were made with.
 */
#include "Platform/Foundation/Bundle.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#ifndef NUVARO_DEFAULT_RESOURCES_DIR
#define NUVARO_DEFAULT_RESOURCES_DIR "resources"
#endif

namespace ns {

namespace {
std::mutex bundleMutex;
std::filesystem::path overridePath;

bool isPlainName(const std::string &text) {
    if (text.empty() || text == "." || text == "..") return false;
    // A null character would cut the path short when it reaches the system, so "a\0b" would find
    // "a".
    return text.find('/') == std::string::npos && text.find('\0') == std::string::npos;
}
}  // namespace

Bundle Bundle::frameworkBundle() {
    {
        std::lock_guard<std::mutex> lock(bundleMutex);
        if (!overridePath.empty()) return Bundle(overridePath);
    }
    const char *fromEnvironment = std::getenv("NUVARO_RESOURCES_DIR");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') return Bundle(fromEnvironment);
    return Bundle(NUVARO_DEFAULT_RESOURCES_DIR);
}

void Bundle::setFrameworkBundlePath(const std::filesystem::path &directory) {
    std::lock_guard<std::mutex> lock(bundleMutex);
    overridePath = directory;
}

std::optional<std::filesystem::path> Bundle::pathForResource(const std::string &name,
                                                             const std::string &extension) const {
    std::string ext = extension;
    // Only one dot is dropped: "words" with ".txt" gives "words.txt", while ".." becomes "." and
    // is refused below.
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
    const std::string fileName = ext.empty() ? name : name + "." + ext;
    if (!isPlainName(name) || (!ext.empty() && !isPlainName(ext)) || !isPlainName(fileName))
        return std::nullopt;
    std::filesystem::path path = directory_ / fileName;
    std::error_code error;
    if (!std::filesystem::exists(path, error) || error) return std::nullopt;
    return path;
}

}  // namespace ns
